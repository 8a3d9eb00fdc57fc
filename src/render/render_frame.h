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

// One frame of the tick after the solve and mapping: AdvanceFrame, RenderFrame, FinishFrame.
// ws is the workspace that moved belongs to (FrameStateOf(ws)); only moved is written.
void RunFrame(const Workspace& ws, const FrameState& moved, Canvas& canvas, FrameCaptions& captions,
              const FrameServices& services = {});

// The state the frame moves on before it is drawn: the steam display's phases and exhaust beats
// (while it is on), the reverse arm's position in the pivots the drawing tables mark, and while
// the screen data is shown the error indicator (its picture, its sound) and the cut-off memory.
// Sounds go to services.sound (none: silent).
void AdvanceFrame(const Workspace& ws, const FrameState& moved, const FrameServices& services);

// Draws the frame on a fresh, white canvas (the caller provides it cleared) and fills the
// captions; it changes nothing of the workspace. Steam dots come from services.dotRandom (none:
// seeded from the clock).
void RenderFrame(const Workspace& ws, Canvas& canvas, FrameCaptions& captions,
                 const FrameServices& services = {});

// The state the frame moves on after it is drawn: the dimension graphic's frame count, blink
// and view.
void FinishFrame(const Workspace& ws, const FrameState& moved);

}  // namespace gearsim
