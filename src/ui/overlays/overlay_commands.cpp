// Wiring of the reference points, the lines and circles window, pivot data mode, the pivot data
// table and the main window's mouse handler.
#include "ui/overlays/overlay_commands.h"

#include <QMouseEvent>
#include <QPushButton>
#include <memory>

#include "controls/lines_overlay.h"
#include "controls/measuring_controls.h"
#include "ui/main/main_form.h"
#include "ui/overlays/data_table.h"
#include "ui/overlays/draw_lines.h"
#include "ui/overlays/ref_points_dialog.h"
#include "ui/sound/qt_sound_port.h"

namespace gearsim {

namespace {

using C = StripControl;

// Keeps the rules object alive as long as the main window.
class MeasuringHolder final : public QObject {
 public:
  // As a child of the main window the holder is deleted with it, and the rules object goes with
  // the holder.
  MeasuringHolder(Workspace& ws, ControlStrip& strip, MeasuringControls::Hooks hooks,
                  QObject* parent)
      : QObject(parent), controls(std::make_unique<MeasuringControls>(ws, strip, hooks)) {}
  std::unique_ptr<MeasuringControls> controls;
};

// Any button other than right and middle counts as left.
MouseButton ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Left;
  }
}

}  // namespace

// The order of creation matters: the hook captures the lines window, the rules object takes the
// hooks, and the reference points dialog takes the rules object.
OverlayWindows WireOverlayCommands(TMainForm& form, Workspace& ws) {
  auto* lines = new TDrawLines(ws, form.Sound(), &form);
  MeasuringControls::Hooks hooks;
  // A pick completed on the drawing: the lines window opens again and takes the anchors.
  hooks.openLinesWindow = [lines] { lines->exec(); };
  auto* holder = new MeasuringHolder(ws, form.Controls().strip, hooks, &form);
  // The handlers below capture this plain pointer, which stays valid as long as the holder lives.
  MeasuringControls* m = holder->controls.get();
  auto* refPoints = new TRefPnts(*m, ws.display, &form);
  auto* dataTable = new TDataTable(ws, &form);

  form.WireCommand(MainCommand::ReferPoints, [m] { m->ReferPointsClick(); });
  form.WireCommand(MainCommand::SetRefPoints, [refPoints] { refPoints->exec(); });
  // The menu rule runs before the window opens, so its changes to the workspace are in place when
  // the window activates and shows its state.
  form.WireCommand(MainCommand::DrawLinesCircles, [&form, &ws, lines] {
    LinesMenuClick(ws, form.Sound());
    lines->exec();
  });
  form.WireCommand(MainCommand::PivotData, [m] { m->SetPivotDataClick(); });

  // std::function gives handlers with different captures one type, so they can stand in one table.
  struct ButtonRule {
    StripControl button;
    std::function<void()> click;
  };
  const ButtonRule buttons[] = {
      {C::RefPt1, [m] { m->RefPtClick(1); }},
      {C::RefPt2, [m] { m->RefPtClick(2); }},
      {C::RefPt1Zero, [m] { m->RefPtZeroClick(1); }},
      {C::RefPt2Zero, [m] { m->RefPtZeroClick(2); }},
      {C::DataTableBut, [dataTable] { dataTable->exec(); }},
  };
  for (const ButtonRule& b : buttons) {
    // With the main window as context object, the connection ends when that window is destroyed.
    QObject::connect(form.Button(b.button), &QPushButton::clicked, &form, b.click);
  }

  form.Controls().display.AddScreenDataOffHandler([m] { m->ScreenDataOff(); });
  form.SetMouseHandler([m](QMouseEvent* event) {
    // The event gives fractional coordinates; the rules take whole pixels, so the position is
    // rounded first.
    const QPoint p = event->position().toPoint();
    m->FormMouseDown(ButtonOf(event->button()), p.x(), p.y());
  });
  // Passes the caption on to the data table's title, and sets it only when the text differs.
  form.AddCaptionsHandler([dataTable](const FrameCaptions& captions) {
    const QString title = QString::fromStdString(captions.dataTable);
    if (dataTable->windowTitle() != title) dataTable->setWindowTitle(title);
  });
  // The pointers are for access only; the main window keeps ownership.
  return {m, refPoints, lines, dataTable};
}

}  // namespace gearsim
