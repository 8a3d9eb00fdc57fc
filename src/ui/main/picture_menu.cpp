// The main window's picture commands; see picture_menu.h.
#include "ui/main/picture_menu.h"

#include <algorithm>
#include <memory>

#include "render/render_frame.h"
#include "ui/canvas/picture_commands.h"
#include "ui/main/main_form.h"

namespace gearsim {

// A view of 1600 x 900 gives 1280 x 900, and a view of zero width still gives 1, so the area is
// never empty.
PictureArea ShownFrameArea(const TMainForm& form) {
  const QWidget* view = form.FrameWidget();
  return {std::clamp(view->width(), 1, kFrameWidth), std::clamp(view->height(), 1, kFrameHeight),
          kFrameWidth, kFrameHeight};
}

// The returned function shares ownership of both copies, so it stays valid after this call and
// shows the state at the time of the call. Running it again reuses the same workspace copy.
DrawOnCanvas RedrawFrame(const TMainForm& form, const Workspace& ws) {
  auto copy = std::make_shared<Workspace>(ws);
  auto captions = std::make_shared<FrameCaptions>(form.Captions());
  return
      [copy, captions](Canvas& canvas) { RenderFrame(*copy, canvas, *captions, FrameServices{}); };
}

// The handlers keep references, so form and ws must outlive the wiring; area and copies are taken
// at each click.
void WirePictureCommands(TMainForm& form, Workspace& ws) {
  form.WireCommand(MainCommand::ExportPicture, [&form, &ws] {
    ExportPictureClick(&form, QStringLiteral("Export Picture"), ShownFrameArea(form),
                       RedrawFrame(form, ws), form.Frame());
  });
  form.WireCommand(MainCommand::PrintPicture, [&form, &ws] {
    // Unlike the export, printing is handed no frame image and has only the redraw.
    PrintPictureClick(&form, ShownFrameArea(form), RedrawFrame(form, ws));
  });
}

}  // namespace gearsim
