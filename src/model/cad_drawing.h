// A drawing in a gear's own units for a CAD program: lines, circles, arcs and points, each on a
// layer by the part it belongs to (one layer per cylinder's gear line). Built from the drawing
// tables by render/gear_cad.h, written as DXF by io/dxf_file.h.
#pragma once

#include <iterator>
#include <string_view>
#include <vector>

namespace gearsim {

enum class CadLayer {
  Gear,         // a gear drawn whatever the display switches say
  RightGear,    // the right cylinder's gear line
  CentreGear,   // the centre cylinder's gear line
  LeftGear,     // the left cylinder's gear line
  Frame,        // cylinders, ports and other fixed outlines
  FixedPivots,  // pivots fixed to the frame
};
inline constexpr int kCadLayerCount = 6;

struct CadLayerInfo {
  CadLayer layer;
  std::string_view name;
  int color;  // the CAD palette's colour index
};
inline constexpr CadLayerInfo kCadLayers[] = {
    {CadLayer::Gear, "GEAR", 7},
    {CadLayer::RightGear, "RIGHT_GEAR", 1},
    {CadLayer::CentreGear, "CENTRE_GEAR", 3},
    {CadLayer::LeftGear, "LEFT_GEAR", 5},
    {CadLayer::Frame, "FRAME", 8},
    {CadLayer::FixedPivots, "FIXED_PIVOTS", 2},
};
static_assert(std::size(kCadLayers) == kCadLayerCount);
static_assert(kCadLayers[static_cast<int>(CadLayer::FixedPivots)].layer == CadLayer::FixedPivots);

struct CadLine {
  CadLayer layer;
  double x1, y1, x2, y2;
};
struct CadCircle {
  CadLayer layer;
  double x, y, r;
};
// Counter-clockwise from startDeg to endDeg.
struct CadArc {
  CadLayer layer;
  double x, y, r, startDeg, endDeg;
};
struct CadPoint {
  CadLayer layer;
  double x, y;
};

// x is the gear's horizontal coordinate, y its vertical one (up), in the gear's units.
struct CadDrawing {
  std::vector<CadLine> lines;
  std::vector<CadCircle> circles;
  std::vector<CadArc> arcs;
  std::vector<CadPoint> points;
};

}  // namespace gearsim
