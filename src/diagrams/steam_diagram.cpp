// The steam diagram: an indicator diagram simulated per cylinder end from the port openings,
// pressure against piston travel, front end green and rear end red, with the cut-off of each end
// listed and marked.
#include <algorithm>
#include <array>
#include <cmath>

#include "diagrams/diagram_frame.h"
#include "diagrams/diagrams.h"
#include "diagrams/steam_phase.h"
#include "model/presentation.h"
#include "model/text_format.h"

namespace gearsim {

namespace {

constexpr float kDecayFloor = 5;
constexpr float kAdmissionCap = 303;
constexpr float kMinAdmissionOpening = 0.005f;
constexpr int kSteps = 150;
constexpr int kSettlingSteps = 60;  // lines are drawn only after 240 degrees of settling

// The per-end constants of the pressure operations: the front end measures from X = 0, the rear
// from X = 640.
struct EndRules {
  float compressionA, compressionSign, compressionB;  // c = (A + sign X') / (B + sign X)
  float admissionBase, admissionSign;                 // divisor base + sign X
  float expansionBase, expansionSign;                 // (base + sign X') / (base + sign X)
};
constexpr EndRules kFrontRules{0, 1, 1, 45, 1, 100, 1};
constexpr EndRules kRearRules{640, -1, 641, 685, -1, 740, -1};

void ExhaustDecay(SteamEndState& s) {
  s.Pressure = std::max(s.Pressure - s.ReleasePressure / 15, kDecayFloor);
}
void Compression(const EndRules& r, SteamEndState& s, float x, float xp) {
  const float c =
      (r.compressionA + r.compressionSign * xp) / (r.compressionB + r.compressionSign * x) + 0.3f;
  s.Pressure += c * c * c * c;
}
void Admission(const EndRules& r, SteamEndState& s, float x, float& steam) {
  steam = std::max(steam, kMinAdmissionOpening);
  s.Pressure = std::min(s.Pressure + steam * 100000 / (r.admissionBase + r.admissionSign * x),
                        kAdmissionCap);
}
void Expansion(const EndRules& r, SteamEndState& s, float x, float xp) {
  s.Pressure = (r.expansionBase + r.expansionSign * xp) * s.Pressure /
               (r.expansionBase + r.expansionSign * x) * 0.96f;
}

int PressureY(double p) { return RoundToScreen(343 - 0.9 * p); }
double PistonXExact(double x) { return 584 - 0.84375 * x; }
int PistonX(double x) { return RoundToScreen(PistonXExact(x)); }

// Where each end writes its cut-off list and marks, and its colours.
struct EndLayout {
  Rgb pen;
  int captionX;  // "%CutOff" at (captionX, 231)
  int numberX, valueX;
  double markBase;  // mark at (round(markBase - 0.84 X'), markY)
  int markY;
};
constexpr EndLayout kFrontLayout{colors::kGreen, 587, 588, 600, 568, 122};
constexpr EndLayout kRearLayout{colors::kRed, 2, 3, 15, 600, 135};

struct Letter {
  const char* text;
  int x, y;
};
// The pressure axis caption: an arrow and two words written downwards.
// clang-format off
constexpr std::array<Letter, 20> kPressureCaption{{
    {"/", 24, 77},   {"\\", 29, 77},  {"|", 28, 81},   {"|", 28, 94},   {"C", 20, 108},
    {"Y", 20, 123},  {"L", 20, 136},  {"I", 22, 149},  {"N", 20, 162},  {"D", 20, 175},
    {"E", 20, 188},  {"R", 20, 201},  {"P", 32, 108},  {"R", 32, 123},  {"E", 32, 136},
    {"S", 32, 149},  {"S", 32, 162},  {"U", 32, 175},  {"R", 32, 188},  {"E", 32, 201},
}};
// clang-format on

}  // namespace

void SteamPhaseStep(CylinderEnd end, SteamEndState& s, float x, float xPrevious, float& steam,
                    float exhaust) {
  const EndRules& r = end == CylinderEnd::Front ? kFrontRules : kRearRules;
  switch (s.Phase) {
    case '1':
      if (exhaust > 0) {
        ExhaustDecay(s);
      } else {
        Compression(r, s, x, xPrevious);
        s.Phase = '2';
      }
      break;
    case '2': {
      if (steam > 0) {
        Admission(r, s, x, steam);
        s.Phase = '3';
      } else {
        Compression(r, s, x, xPrevious);
      }
      // The piston moving away from this end's dead centre ends the compression.
      const bool leaving = end == CylinderEnd::Front ? xPrevious < x : xPrevious > x;
      if (leaving) s.Phase = '3';
      break;
    }
    case '3':
      if (steam > 0) {
        Admission(r, s, x, steam);
      } else {
        Expansion(r, s, x, xPrevious);
        s.Phase = '4';
      }
      if (s.MarkArmed == '2') s.MarkArmed = '1';
      break;
    case '4':
      if (exhaust > 0) {
        s.ReleasePressure = s.Pressure;
        ExhaustDecay(s);
        s.Phase = '1';
      } else {
        Expansion(r, s, x, xPrevious);
      }
      if (steam > 0) s.Phase = '3';
      break;
    default: break;
  }
}

namespace {

// The steam diagram's turn per step for a position: forward (+4) on the side the gear runs
// forward with its reverse arm oriented as it is, backward otherwise.
float TurnPerStep(const GearCore& ws, float p) {
  const bool atOrAbove = p >= ws.run.RevArmCentre;
  switch (Orientation(ws)) {
    case RevArmOrientation::Same: return atOrAbove ? 4.0f : -4.0f;
    case RevArmOrientation::Opposite: return atOrAbove ? -4.0f : 4.0f;
    case RevArmOrientation::Neither: break;
  }
  return -4.0f;
}

struct EndTrace {
  CylinderEnd end;
  const EndLayout* layout;
  SteamEndState* state;
  float* previousPressure;
  float* previousSteam;
  float steam;
};

}  // namespace

float SteamTurnPerStep(const GearCore& ws, float position) { return TurnPerStep(ws, position); }

DiagramDrawn DrawSteamDiagram(const Workspace& live, Canvas& canvas, TextScale scale) {
  DiagramFrame f(live, canvas, scale);
  GearCore& ws = f.core();
  const int cyl = std::max(0, CylinderOf(ws.run.SelectedCylinder));
  SteamEndState front{0, 0, '1', '1'};
  SteamEndState rear{0, 0, '3', '1'};
  float previousFrontPressure = 0, previousRearPressure = 0;
  float previousX = 0;
  float previousFrontSteam = 0, previousRearSteam = 0;
  int positionsCounter = 0;
  ws.run.DriverAngle = 96;
  canvas.SetPenColor(colors::kBlack);

  DrawPercentGrid(f, 70, 350, 348);
  for (const Letter& l : kPressureCaption) f.Text(l.x, l.y, l.text);
  f.Text(136, 364, kPercentTitles[static_cast<std::size_t>(cyl)]);
  f.Text(386, 364, "Forward End --->");
  f.Line(45, 343, 585, 343);
  f.PositionListHeader();

  for (int q = 1; q <= f.PositionsToDraw(); ++q) {
    const float p = f.Position(q);
    ws.run.RevArmPos = p;
    ++positionsCounter;
    if (front.MarkArmed == '2') front.MarkArmed = '1';
    if (rear.MarkArmed == '2') rear.MarkArmed = '1';
    f.PositionRow(q);
    const float turn = TurnPerStep(ws, p);
    for (int step = 1; step <= kSteps; ++step) {
      ws.run.DriverAngle = WrapAngle(ws.run.DriverAngle + turn);
      SolveWithValves(ws);
      ValveRecord& v = ws.valves.cyl[kSelCyl];
      const float x = v.PistonPos;
      SteamPhaseStep(CylinderEnd::Front, front, x, previousX, v.FrontSteam, v.FrontExhaust);
      SteamPhaseStep(CylinderEnd::Rear, rear, x, previousX, v.RearSteam, v.RearExhaust);

      if (previousFrontPressure != 0) {
        // clang-format off
        const std::array<EndTrace, 2> ends{{
            {CylinderEnd::Front, &kFrontLayout, &front, &previousFrontPressure,
             &previousFrontSteam, v.FrontSteam},
            {CylinderEnd::Rear, &kRearLayout, &rear, &previousRearPressure, &previousRearSteam,
             v.RearSteam},
        }};
        // clang-format on
        for (const EndTrace& e : ends) {
          const EndLayout& lay = *e.layout;
          SteamEndState& s = *e.state;
          const float pp = *e.previousPressure;
          const float sp = *e.previousSteam;
          canvas.SetPenColor(lay.pen);
          if (sp > 0 && e.steam <= 0) {
            // Cut-off between the samples: interpolate where the opening crossed zero.
            const float frac = sp / (sp - e.steam);
            if (step > kSettlingSteps)
              f.Line(PistonX(previousX), PressureY(pp),
                     RoundToScreen(PistonXExact(previousX) + 0.84375 * (previousX - x) * frac),
                     PressureY(pp));
            previousX = previousX + (x - previousX) * frac;
            s.Pressure = s.Pressure - frac * (s.Pressure - pp);
            canvas.SetFontColor(lay.pen);
            f.Text(lay.captionX, 231, "%CutOff");
            canvas.SetFontColor(colors::kBlack);
            f.OpaqueText(lay.numberX, 13 * q + 233, FormatFixedFit(q, 1, 0, 2));
            const double percent = PercentOfStroke(previousX, e.end != CylinderEnd::Front);
            f.OpaqueText(lay.valueX, 13 * q + 233, FormatFixedFit(percent, 4, 1, 5));
          }
          if (step > kSettlingSteps)
            f.Line(PistonX(previousX), PressureY(pp), PistonX(x), PressureY(s.Pressure));
          if (s.Phase == '4' && s.Pressure > 150 && s.Pressure < 250 && s.MarkArmed == '1') {
            s.MarkArmed = '2';
            f.BoldText(RoundToScreen(lay.markBase - 0.84 * previousX), lay.markY,
                       FormatFixedFit(positionsCounter, 1, 0, 2));
          }
        }
      }
      previousX = x;
      previousFrontPressure = front.Pressure;
      previousRearPressure = rear.Pressure;
      previousFrontSteam = v.FrontSteam;
      previousRearSteam = v.RearSteam;
    }
  }
  return f.Drawn();
}

}  // namespace gearsim
