// The oval diagram: valve travel of the selected cylinder against percent piston travel over one
// backward revolution in 8-degree steps, so that each reverse-arm position closes an oval.
#include <algorithm>
#include <cmath>

#include "diagrams/diagram_frame.h"
#include "diagrams/diagrams.h"
#include "model/guards.h"
#include "model/text_format.h"

namespace gearsim {

namespace {

// Draws one closed curve for each reverse-arm position the frame offers. The grid, titles and
// threshold lines go down first; then, for each position, the arm position and driver angle are
// written into the frame's core, the gear is solved, and the new sample is joined to the one
// before. The crank angle from CrankAngleOf gives the abscissa and the solved valve travel the
// ordinate. Inputs and results share that one core, so set it before a solve and read it after.
constexpr ThresholdLabelPlaces kOvalLabels{{430, 430, 75, 75, 75, 430}, 584};

struct PercentLabel {
  const char* text;
  int x;
};
// From "90" on, a label starts 7 pixels left of its tick (91 for the tick at 98); "100" stays just
// inside the left edge at 44.
constexpr std::array<PercentLabel, 10> kPercentLabels{{{"100", 45},
                                                       {"90", 91},
                                                       {"80", 145},
                                                       {"70", 199},
                                                       {"60", 253},
                                                       {"50", 307},
                                                       {"40", 361},
                                                       {"30", 415},
                                                       {"20", 469},
                                                       {"10", 523}}};

// Where each cylinder's position number is written: the two step numbers of the pair.
constexpr std::array<std::array<int, 2>, 3> kNumberSteps{{{22, 46}, {16, 38}, {32, 52}}};

}  // namespace

// The percent grid shared with the steam diagram: nine rows of ticks, the two vertical edges
// from y = top, and the percent labels on the line labelY.
void DrawPercentGrid(DiagramFrame& f, int top, int labelY, int zeroY) {
  // The span from 44 to 584 is 540 pixels, so the short ticks every 27 mark 5 % and the tall ones
  // every 54 mark 10 %.
  for (int r = 1; r <= 9; ++r) {
    for (int j = 2; j <= 20; ++j) f.Line(27 * j + 17, 32 * r + 52, 27 * j + 17, 32 * r + 58);
    for (int n = 2; n <= 10; ++n) f.Line(54 * n - 10, 32 * r + 50, 54 * n - 10, 32 * r + 60);
  }
  f.Line(44, top, 44, 346);
  f.Line(584, top, 584, 346);
  for (const PercentLabel& l : kPercentLabels) f.Text(l.x, labelY, l.text);
  f.Text(577, zeroY, "0");
}

float CrankAngleOf(const GearCore& ws, int cylinder, float driverAngle) {
  double theta = driverAngle;
  const CylinderTerms& c =
      ws.gear->Cylinders()[static_cast<std::size_t>(std::clamp(cylinder, 0, 2))];
  // An id of 0 means the gear has no such term. The sum is not wrapped to one turn, which sine and
  // cosine do not mind.
  for (const DimTerm& t : {c.crank, c.cylinder})
    if (t.id != 0) theta += t.sign * GetDimension(ws, t.id);
  return static_cast<float>(theta);
}

DiagramDrawn DrawOvalDiagram(const Workspace& live, Canvas& canvas, TextScale scale) {
  DiagramFrame f(live, canvas, scale);
  GearCore& ws = f.core();
  // A negative cylinder index falls back to 0, because cyl indexes the tables below.
  const int cyl = std::max(0, CylinderOf(ws.run.SelectedCylinder));
  const DiagramPresentation& rules = ws.gear->Presentation().diagrams;

  DrawPercentGrid(f, 84, 353, 348);
  f.Text(166, 367, kPercentTitles[static_cast<std::size_t>(cyl)]);
  f.Text(386, 367, "Forward End --->");
  f.ValveTravelAxis(15);
  f.PositionListHeader();
  f.Thresholds(kOvalLabels);

  const double stroke = GetDimension(ws, rules.strokeId);
  const double rod = GetDimension(ws, rules.mainRodId);
  // Piston abscissa of a crank angle: 584.5 at 0 degrees (0 % travel), 43.5 at 180 (100 %).
  auto pistonX = [&](double phiDegrees) {
    // Slider-crank position divided by the crank radius. With stroke 28 and rod 126 at 90 degrees,
    // and the guards leaving the values alone, 8.944 + 0 - 9 = -0.056, which lands near 299 and
    // not at the middle 314: the rod's slant shifts it.
    const double d = DivGuard(ws.run, static_cast<float>(stroke));
    const double s = stroke / 2 * std::sin(Deg(phiDegrees));
    const double q = SqrtGuard(ws.run, static_cast<float>(rod * rod - s * s));
    return RoundToScreen((2 * std::sqrt(q) / d + std::cos(Deg(phiDegrees)) - 2 * rod / d) * 270.5 +
                         314);
  };

  canvas.SetPenColor(colors::kBlack);
  const auto& numberSteps = kNumberSteps[static_cast<std::size_t>(cyl)];
  for (int q = 1; q <= f.PositionsToDraw(); ++q) {
    const float p = f.Position(q);
    ws.run.RevArmPos = p;
    f.PositionRow(q);
    const bool mid = f.NearMidGear(p);
    float maxDrive = 0, minDrive = 1000;
    float previousT = 0, previousTheta = 0;
    // Step 7 is 32 degrees and step 52 is -328, the same angle one turn back, so the last line
    // ends where the first began.
    for (int i = 7; i <= 52; ++i) {
      ws.run.DriverAngle = WrapAngle(static_cast<float>(88 - 8 * i));
      const float theta = CrankAngleOf(ws, cyl, ws.run.DriverAngle);
      SolveOnly(ws);
      const float t = ws.out.SelValveTravel;
      if (mid) maxDrive = std::max(maxDrive, ws.out.SelValveDrivePos);
      minDrive = std::min(minDrive, ws.out.SelValveDrivePos);
      if (i > 7) {
        // Pixels per unit of travel: a VerticalScale of 5 gives 75, so a travel of 2 puts the
        // first number at 213 - 150 = 63.
        const double k = 375.0 / f.diagrams().VerticalScale;
        if (i == numberSteps[0])
          f.BoldText(300, RoundToScreen(213 - previousT * k), FormatFixedFit(q, 2, 0, 3));
        if (i == numberSteps[1])
          f.BoldText(334, RoundToScreen(204 - previousT * k), FormatFixedFit(q, 2, 0, 3));
        f.Line(pistonX(previousTheta), f.TravelY(previousT), pistonX(theta), f.TravelY(t));
      }
      previousT = t;
      previousTheta = theta;
    }
    // Drawn after the sweep, since the extremes are complete only then.
    if (mid) f.MidGearBlock(maxDrive, minDrive);
  }
  return f.Drawn();
}

}  // namespace gearsim
