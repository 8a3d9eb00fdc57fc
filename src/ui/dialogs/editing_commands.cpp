// Wiring of the dimension dialogs and the main window's dynamic-variable controls.
#include "ui/dialogs/editing_commands.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <array>

#include "ui/dialogs/dimension_dialog.h"
#include "ui/dialogs/dynamic_controls.h"
#include "ui/main/main_form.h"

namespace gearsim {

namespace {

constexpr std::array<StripControl, 4> kMainBars{StripControl::SBDynVar1, StripControl::SBDynVar2,
                                                StripControl::SBDynVar3, StripControl::SBDynVar4};
// The thin panels framing the bars follow the switch.
constexpr std::array<StripControl, 3> kMainPanels{StripControl::Panel7, StripControl::Panel8,
                                                  StripControl::Panel9};

struct DialogCommand {
  MainCommand command;
  DimensionDialogKind kind;
};
// FrameDimClick and CylDimClick.
// clang-format off
constexpr std::array<DialogCommand, 2> kDialogCommands{{
    {MainCommand::FrameDimensions, DimensionDialogKind::Frame},
    {MainCommand::CylinderDimensions, DimensionDialogKind::Cylinder},
}};
// clang-format on

}  // namespace

EditingWindows WireEditingCommands(TMainForm& form, Workspace& ws) {
  ControlStrip& strip = form.Controls().strip;

  std::array<QScrollBar*, 4> bars{};
  for (std::size_t i = 0; i < bars.size(); ++i) bars[i] = form.Bar(kMainBars[i]);
  DynamicControls::Hooks hooks;
  // The main window mirrors its control strip's state, so the computed view goes there; the
  // animation shows every change at its next tick, so nothing is drawn or synced here.
  hooks.apply = [&form, &ws](const DynamicControlsView& view) {
    ControlStrip& c = form.Controls().strip;
    for (std::size_t i = 0; i < kMainBars.size(); ++i) {
      c.SetVisible(kMainBars[i], view.barVisible[i]);
      c.SetEnabled(kMainBars[i], view.barEnabled[i]);
    }
    for (StripControl panel : kMainPanels) c.SetVisible(panel, ws.dynamic.DynamicVariablesOn);
    c.SetVisible(StripControl::UnDoDn, view.undoVisible);
    c.SetEnabled(StripControl::UnDoDn, view.undoEnabled);
  };
  auto* dynamic = new DynamicControls(ws, DynamicWindow::Main, bars,
                                      form.Button(StripControl::UnDoDn), false, hooks, &form);
  dynamic->SetFocusTarget(form.Bar(StripControl::SBRevArm));
  for (std::size_t i = 0; i < kMainBars.size(); ++i) {
    const StripControl bar = kMainBars[i];
    const int slot = static_cast<int>(i) + 1;
    strip.SetBarHandler(bar, [&strip, dynamic, bar, slot](int position) {
      // Setting the bar back to 0 runs this handler once more, with a zero step.
      if (dynamic->BarChange(slot, position)) strip.SetPosition(bar, 0);
    });
  }
  form.WireCommand(MainCommand::DynamicVari, [dynamic] { dynamic->SwitchClick(); });
  // Switching the screen data off switches the dynamic variables and the undo line off.
  form.Controls().display.AddScreenDataOffHandler([&ws, dynamic] {
    ws.dynamic.DynamicVariablesOn = false;
    ws.dynamic.UndoLineOn = false;
    dynamic->Sync();
  });

  // Every window's dynamic-variable controls follow the register and the stack once a frame,
  // whichever path changed them (a dialog's fields, a file open, an undo elsewhere).
  form.AddRefreshHandler([&form] {
    if (auto* hub = DynamicControlsHub::Of(&form)) hub->RefreshAll();
  });

  EditingWindows windows{nullptr, nullptr, dynamic};
  for (const DialogCommand& c : kDialogCommands) {
    auto* dialog = new TDimensionDialog(ws, c.kind, &form);
    QObject::connect(dialog, &TDimensionDialog::revArmRangeChanged, &form,
                     [&form](int min, int max) {
                       form.Controls().strip.SetRange(StripControl::SBRevArm, min, max);
                     });
    QObject::connect(dialog, &TDimensionDialog::closedAtMidGear, &form, [&form] {
      form.Controls().strip.SetPosition(StripControl::SBRevArm, 0);
      form.Controls().run.ClearCutOffs();
    });
    // The dialog's fields fill the register and the stack: every window's bars follow at the
    // next frame.
    form.WireCommand(c.command, [dialog] { dialog->exec(); });
    // A small button starts the dimension graphic; the main window closes the dialog at the
    // next frame and has it reopened when the graphic ends.
    QObject::connect(dialog, &TDimensionDialog::graphicRequested, &form,
                     [&ws](int id) { StartDimensionGraphic(ws.graphic, id); });
    (c.kind == DimensionDialogKind::Frame ? windows.frame : windows.cylinder) = dialog;
  }
  form.SetDimensionGraphicHandler([&form, windows](GraphicDialogRequest request, bool frame) {
    TDimensionDialog* dialog = frame ? windows.frame : windows.cylinder;
    if (request == GraphicDialogRequest::Close) {
      // Closed as by its window frame: typed values are kept, mid gear is not recomputed.
      if (dialog->isVisible()) dialog->close();
      return;
    }
    // The dialog runs its own event loop; it is opened after this tick has returned, so that
    // the animation keeps running behind it as it does behind any dimension dialog.
    const MainCommand command =
        frame ? MainCommand::FrameDimensions : MainCommand::CylinderDimensions;
    QTimer::singleShot(0, &form, [&form, command] { form.RunCommand(command); });
  });
  dynamic->Sync();
  return windows;
}

}  // namespace gearsim
