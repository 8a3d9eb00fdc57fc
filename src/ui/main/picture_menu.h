// The main window's "Export Picture..." and "Print..." (File menu): the drawing as the window
// shows it, as a PNG of its pixels or an SVG or PDF drawn again in vector strokes.
#pragma once

#include "ui/canvas/picture_file.h"

namespace gearsim {

class TMainForm;
struct Workspace;

// The part of the frame the window shows: its drawing area, within the 1280 x 1024 frame.
PictureArea ShownFrameArea(const TMainForm& form);
// Draws the frame of the window's current state once more, on a copy of the workspace and
// silent, so that exporting disturbs neither the running gear nor its sound.
DrawOnCanvas RedrawFrame(const TMainForm& form, const Workspace& ws);

void WirePictureCommands(TMainForm& form, Workspace& ws);

}  // namespace gearsim
