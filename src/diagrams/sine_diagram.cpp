// The sine diagram: valve travel of the selected cylinder against crank angle over 67 points
// 8 degrees apart, over the port threshold lines, with the mid-gear lead and lap block.
#include <algorithm>

#include "diagrams/diagram_frame.h"
#include "diagrams/diagrams.h"
#include "model/text_format.h"

namespace gearsim {

namespace {

// Plots valve travel at one pixel per degree of driver angle. DrawSineDiagram draws the gear's
// angle scales for the selected cylinder, the travel axis and the threshold lines, then sweeps the
// driver once per arm position, solving at each step and joining neighbouring samples. The arm
// position and angle reach the solver through the frame's core, so they are written before each
// solve.
constexpr ThresholdLabelPlaces kSineLabels{{60, 60, 230, 230, 230, 60}, 583};

void DrawAngleScale(DiagramFrame& f, const SineAngleScale& scale) {
  Canvas& c = f.canvas();
  const double term =
      scale.term.id != 0 ? scale.term.sign * GetDimension(f.core(), scale.term.id) : 0;
  // Rounded once, so all ticks and labels share a whole-pixel origin and keep even spacing.
  const int o = RoundToScreen(term + scale.offsetConstant);
  const Rgb color = scale.blue ? colors::kBlue : colors::kBlack;
  c.SetPenColor(color);
  c.SetFontColor(color);
  for (int r = 1; r <= 9; ++r) {
    // Short ticks stand 10 pixels apart and tall ones 90, which is 10 and 90 degrees on the
    // curve's scale.
    for (int j = scale.minorFrom; j <= scale.minorTo; ++j) {
      const int x = o + 10 * j;
      f.Line(x, 32 * r + 53, x, 32 * r + 57);
    }
    for (int n = 1; n <= 6; ++n) {
      const int x = o + scale.majorShift + 90 * n;
      f.Line(x, 32 * r + 50, x, 32 * r + 60);
    }
  }
  for (const SineAngleLabel& l : scale.labels) f.Text(o + l.dx, scale.labelY, l.text);
  f.Text(scale.titleX, scale.titleY, scale.title);
  // Back to black, so a blue scale does not colour what follows.
  c.SetPenColor(colors::kBlack);
  c.SetFontColor(colors::kBlack);
}

}  // namespace

DiagramDrawn DrawSineDiagram(const Workspace& live, Canvas& canvas, TextScale scale) {
  DiagramFrame f(live, canvas, scale);
  GearCore& ws = f.core();
  const int cyl = std::max(0, CylinderOf(ws.run.SelectedCylinder));
  // Unused scale slots are null and are skipped.
  for (const SineAngleScale* s : ws.gear->Presentation().diagrams.sineScales[cyl])
    if (s != nullptr) DrawAngleScale(f, *s);

  f.ValveTravelAxis(14);
  f.PositionListHeader();
  f.Thresholds(kSineLabels);

  canvas.SetPenColor(colors::kBlack);
  for (int q = 1; q <= f.PositionsToDraw(); ++q) {
    const float p = f.Position(q);
    ws.run.RevArmPos = p;
    f.PositionRow(q);
    const bool mid = f.NearMidGear(p);
    float maxDrive = 0, minDrive = 1000;
    float previous = 0;
    for (int i = 7; i <= 73; ++i) {
      // The abscissa 8 * i + 2 is this angle before wrapping, less 270: step 11 is 360 degrees at
      // x 90. Steps 7 to 73 cover 528 degrees, nearly one and a half turns.
      ws.run.DriverAngle = WrapAngle(static_cast<float>(8 * i + 272));
      SolveOnly(ws);
      const float t = ws.out.SelValveTravel;
      if (mid) {
        maxDrive = std::max(maxDrive, ws.out.SelValveDrivePos);
        minDrive = std::min(minDrive, ws.out.SelValveDrivePos);
      }
      if (i > 7) {
        // Writes the position number once, left of the curve's start at x 58 and level with its
        // first point.
        if (i == 8) f.BoldText(45, f.TravelY(previous), FormatFixedFit(q, 2, 0, 3));
        f.Line(8 * (i - 1) + 2, f.TravelY(previous), 8 * i + 2, f.TravelY(t));
      }
      previous = t;
    }
    if (mid) f.MidGearBlock(maxDrive, minDrive);
  }
  return f.Drawn();
}

}  // namespace gearsim
