// The four valve-event diagrams of one cylinder drawn by the diagram windows' own code, as PNG
// bytes, for the HTML design report. Built only with the Qt programs (gui_diagram_images.cpp).
#pragma once

#include <array>
#include <string>

#include "model/workspace.h"

namespace gearsim::cli {

// Sine, oval, steam and port diagram of cylinder 0..2 at the default positions (mid gear and the
// two normal full-gear positions), drawn on a copy of the workspace. A GuiApp must live.
std::array<std::string, 4> DrawDiagramPngs(const Workspace& ws, int cylinder);

}  // namespace gearsim::cli
