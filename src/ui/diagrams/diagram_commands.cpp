// Wiring of the diagram commands into the main window.
#include "ui/diagrams/diagram_commands.h"

#include "ui/diagrams/diagram_window.h"
#include "ui/main/main_form.h"

namespace gearsim {

namespace {

struct DiagramCommand {
  MainCommand command;
  DiagramKind kind;
};
// SineDiagClick, OvalDiagClick, SteamDiagClick and FourEventsClick.
// clang-format off
constexpr DiagramCommand kDiagramCommands[] = {
    {MainCommand::SineDiagram, DiagramKind::Sine},
    {MainCommand::OvalDiagram, DiagramKind::Oval},
    {MainCommand::SteamDiagram, DiagramKind::Steam},
    {MainCommand::PortOpenClose, DiagramKind::Port},
};
// clang-format on

}  // namespace

DiagramWindows& WireDiagramCommands(TMainForm& form, Workspace& ws) {
  auto* windows = new DiagramWindows(
      ws,
      [&form](bool running) {
        if (running) {
          form.Start();
        } else {
          form.Stop();
        }
      },
      &form);
  windows->setObjectName("DiagramWindows");
  for (const DiagramCommand& c : kDiagramCommands) {
    const DiagramKind kind = c.kind;
    form.WireCommand(c.command, [windows, kind, &form] {
      // The timer stops while the window is open, so its caption is the last frame's.
      const FrameCaptions& captions = form.Captions();
      const std::string* caption[] = {&captions.sine, &captions.oval, &captions.steam,
                                      &captions.port};
      const std::string& text = *caption[static_cast<std::size_t>(kind)];
      if (!text.empty()) windows->Window(kind)->setWindowTitle(QString::fromStdString(text));
      windows->Open(kind);
    });
  }
  return *windows;
}

}  // namespace gearsim
