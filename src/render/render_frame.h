// Draws one complete frame of the main window for the current state of the workspace, in the
// fixed frame order: steam display, captions, the three gears, overlays, the screen data block
// and the dimension graphic. The window applies the captions and shows the canvas.
#pragma once

#include <string>

#include "model/canvas.h"
#include "model/workspace.h"
#include "render/frame_services.h"

namespace gearsim {

// The frame every tick draws, of which the main window shows its client area.
inline constexpr int kFrameWidth = 1280;
inline constexpr int kFrameHeight = 1024;

// The main window's client area at its start size: the part of the frame it shows.
inline constexpr int kMainClientWidth = 715;
inline constexpr int kMainClientHeight = 420;

// Captions of the six windows, rewritten on every frame. date and time are inputs: the caller
// fills them with the system's short date and long time texts before each frame (when both are
// empty a fallback from the standard library is used).
struct FrameCaptions {
  std::string date;
  std::string time;

  std::string main;
  std::string sine;
  std::string oval;
  std::string steam;
  std::string port;
  std::string dataTable;
};

// Draws the frame on a fresh, white canvas (the caller provides it cleared) and fills the
// captions. Updates the cut-off detection memory in ws.display; in the conjugated gear it also
// writes the reverse arm's model position into pivot 18 before that pivot is drawn. Sounds and
// steam dots come from the services the caller lends (none: silent, dots seeded from the clock).
void RenderFrame(Workspace& ws, Canvas& canvas, FrameCaptions& captions,
                 const FrameServices& services = {});

}  // namespace gearsim
