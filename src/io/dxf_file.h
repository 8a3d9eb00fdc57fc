// A CAD drawing as the bytes of a DXF file (AutoCAD 2000 text, the version most CAD programs
// read), written through dxflib: a layer table with one coloured layer per part, then every
// line, circle, arc and point in the drawing's own units.
#pragma once

#include <string>

#include "model/cad_drawing.h"

namespace gearsim {

// Throws std::runtime_error with the reason when the bytes cannot be made.
std::string DxfBytes(const CadDrawing& drawing);

}  // namespace gearsim
