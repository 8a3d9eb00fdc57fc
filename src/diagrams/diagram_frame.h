// The frame the valve-event diagrams share: the copy of the gear core a drawing sweeps on, the
// position list at the top right, the valve-travel axis, the port
// threshold lines and the mid-gear lead, lap and exhaust-clearance block.
#pragma once

#include <array>
#include <string_view>

#include "diagrams/diagrams.h"
#include "diagrams/rev_arm_set.h"
#include "model/angles.h"
#include "model/canvas.h"
#include "model/workspace.h"

namespace gearsim {

// Captions of the cylinder titles under the percent scales, by cylinder R, C, L.
// clang-format off
inline constexpr std::array<std::string_view, 3> kPercentTitles{
    "Right Cylinder Percent Piston Travel", "Center Cylinder Percent Piston Travel",
    "Left Cylinder Percent Piston Travel"};

// Label places of the six threshold lines, in the order front steam open, front steam max,
// front exhaust open, rear steam open, rear steam max, rear exhaust open.
struct ThresholdLabelPlaces {
  std::array<int, 6> x;
  int lineEnd;  // the lines run from x = 15 to here
};
// clang-format on

class DiagramFrame {
 public:
  // Copies the live workspace's gear core and refreshes the copy's outputs at the live state,
  // so that thresholds read before the first sweep belong to the selected cylinder. A drawing
  // sweeps only the copy, core(): the live gear's pivots, outputs, chain markers and search
  // state stay as the animation left them, and nothing of the live workspace is written.
  DiagramFrame(const Workspace& live, Canvas& canvas, TextScale scale);
  // Draws the dynamic-variables panel that ends every drawing.
  ~DiagramFrame();
  DiagramFrame(const DiagramFrame&) = delete;
  DiagramFrame& operator=(const DiagramFrame&) = delete;

  // The gear core the drawing sweeps on, and the live workspace's diagram settings.
  GearCore& core() { return core_; }
  const GearCore& core() const { return core_; }
  const DiagramState& diagrams() const { return live_.diagrams; }
  DiagramDrawn Drawn() const { return drawn_; }
  Canvas& canvas() { return canvas_; }
  int Sx(double x) const;

  void Line(int x1, int y1, int x2, int y2);
  void Text(int x, int y, std::string_view text);
  // A text at a position the large font moves, in the large font's letters.
  void ScaledText(int x, int y, std::string_view text);
  void BoldText(int x, int y, std::string_view text);
  // Text on a white background, for the readings that a later one overwrites in place (the
  // cut-off rows, the mid-gear block): the last one written is the one that shows.
  void OpaqueText(int x, int y, std::string_view text);
  void Pen(Rgb color) { canvas_.SetPenColor(color); }
  void Font(Rgb color) { canvas_.SetFontColor(color); }

  // "Reverse Arm Positions", "Center" and RevArmCentre.
  void PositionListHeader();
  // Row k of the position list, drawn just before position k's curve; also records the
  // position as the last one drawn.
  void PositionRow(int k);

  // The vertical valve-travel axis of the sine and oval diagrams with its captions; labels at
  // x = labelX.
  void ValveTravelAxis(int labelX);
  // Screen height of a front valve travel and of a rear threshold.
  int TravelY(double t) const;
  int RearY(double t) const;
  // The six threshold lines (lime front, red rear) with their labels.
  void Thresholds(const ThresholdLabelPlaces& places);
  // The lead, lap and exhaust-clearance block from the largest and smallest valve drive
  // positions of a mid-gear sweep.
  void MidGearBlock(float maxDrive, float minDrive);

  // The positions to draw, 1..PositionCount of RevArmSet, bounded by the set's size.
  int PositionsToDraw() const;
  float Position(int k) const;
  // True when a position lies strictly within 0.05 of RevArmCentre.
  bool NearMidGear(float p) const;

 private:
  const Workspace& live_;
  GearCore core_;  // the copy the drawing sweeps on
  DiagramDrawn drawn_;
  Canvas& canvas_;
  TextScale scale_;
};

// The percent grid of the oval and steam diagrams: nine rows of ticks, the two vertical edges
// from y = top down to 346, the percent labels on the line labelY and "0" at (577, zeroY).
void DrawPercentGrid(DiagramFrame& f, int top, int labelY, int zeroY);

// Crank angle of cylinder 0..2 (R, C, L) at a driver angle, from the gear's crank terms.
float CrankAngleOf(const GearCore& core, int cylinder, float driverAngle);

// Runs the gear solver, and with valves also the valve model, at the workspace's state.
void SolveOnly(GearCore& core);
void SolveWithValves(GearCore& core);

}  // namespace gearsim
