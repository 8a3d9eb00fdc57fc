// The screen data panel and the cut-off rows, as tables of labels, rows and columns.
#include "render/screen_data.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "model/guards.h"
#include "model/presentation.h"
#include "model/text_format.h"

namespace gearsim {

namespace {

struct Label {
  std::string_view text;
  int x, y;
};

// clang-format off
constexpr Label kPanelLabels[] = {
    {"Pan Vert", 199, 25},
    {"Pan Horz", 199, 39},
    {"Zoom", 199, 53},
    {"Cylinder     Left     Center    Right ", 550, 25},
    {"Piston % ", 545, 37},
    {"ValveCen", 545, 49},
    {"ValveFSt", 545, 61},
    {"ValveFEx", 545, 73},
    {"ValveRSt", 545, 85},
    {"ValveREx", 545, 97},
    {"ExpLkAng", 545, 109},
};
// clang-format on

constexpr int kRunValuesX = 459;
// A value takes one character more than its nominal width before it switches to exponent form:
// ordinary figures keep their fixed form, a gigantic one stays inside its column.
constexpr int kColumnSlack = 1;

std::string Fit(double value, int width, int decimals) {
  return FormatFixedFit(value, width, decimals, width + kColumnSlack);
}

enum class CylValue { Piston, Travel, FrontSteam, FrontExhaust, RearSteam, RearExhaust, Link };

struct PanelRow {
  CylValue value;
  int y;
  int width, decimals;
};

// clang-format off
constexpr PanelRow kPanelRows[] = {
    {CylValue::Piston, 37, 6, 2},       {CylValue::Travel, 49, 7, 3},
    {CylValue::FrontSteam, 61, 7, 3},   {CylValue::FrontExhaust, 73, 7, 3},
    {CylValue::RearSteam, 85, 7, 3},    {CylValue::RearExhaust, 97, 7, 3},
    {CylValue::Link, 109, 7, 2},
};
// clang-format on

// Where a cylinder without a link of its own shows its placeholder instead of the angle.
constexpr std::string_view kNoLinkText = "------";
constexpr int kNoLinkShift = 8;

struct PanelColumn {
  int cylinder;
  int x;
  int cutOffX;
};

// Drawn right, centre, left: the order in which the cut-off readings are taken.
// clang-format off
constexpr PanelColumn kColumns[] = {
    {kRightCyl, 676, 684},
    {kCentCyl, 636, 643},
    {kLeftCyl, 596, 602},
};
// clang-format on

constexpr Label kCutOffLabels[] = {{"FrontCO% ", 545, 121}, {"RearCO% ", 545, 133}};
constexpr int kFrontCutOffY = 121;
constexpr int kRearCutOffY = 133;
// A reading stays for about this many degrees of crank rotation.
constexpr double kCutOffHoldDegrees = 400;
// Readings are not shown at steps this large or larger.
constexpr float kCutOffMaxStep = 23;
// The cut-off texts hold up to this many characters.
constexpr std::size_t kCutOffTextMax = 10;

std::string CutOffReading(double percent) {
  std::string text = Fit(percent, 5, 1);
  if (text.size() > kCutOffTextMax) text.resize(kCutOffTextMax);
  return text;
}

float ValveTravel(const GearOutputs& out, int cylinder) {
  switch (cylinder) {
    case kRightCyl: return out.RightValveTravel;
    case kCentCyl: return out.CentValveTravel;
    default: return out.LeftValveTravel;
  }
}

float LinkAngleRad(const GearOutputs& out, LinkAngleOf which) {
  switch (which) {
    case LinkAngleOf::Right: return out.RightLinkAngle;
    case LinkAngleOf::Cent: return out.CentLinkAngle;
    case LinkAngleOf::Left: return out.LeftLinkAngle;
    case LinkAngleOf::None: break;
  }
  return 0;
}

void Text(const DisplayState& display, Canvas& c, int x, int y, std::string_view text) {
  const ScreenPoint p = FontScaled(display, x, y);
  c.TextOut(p.x, p.y, text);
}

int HoldFrames(float stepAngle) {
  const double frames = std::nearbyint(kCutOffHoldDegrees / (0.1 + stepAngle));
  // A step that is not a number, or one near -0.1, must not give a wild frame count.
  if (!(frames >= 0)) return 0;
  return frames > 1e6 ? 1000000 : static_cast<int>(frames);
}

}  // namespace

ScreenPoint FontScaled(const DisplayState& display, int x, int y) {
  return {RoundToScreen(static_cast<double>(x) * display.FontScaleX),
          RoundToScreen(static_cast<double>(y) * display.FontScaleY)};
}

void DrawScreenData(const Workspace& ws, Canvas& c) {
  c.SetFontColor(colors::kBlack);
  for (const Label& l : kPanelLabels) Text(ws.display, c, l.x, l.y, l.text);

  const RunState& run = ws.run;
  Text(ws.display, c, kRunValuesX, 25, "Rev Arm " + Fit(run.RevArmPos, 6, 3) + "  ");
  Text(ws.display, c, kRunValuesX, 39, "Driv Ang " + Fit(run.DriverAngle, 6, 2) + "  ");
  Text(ws.display, c, kRunValuesX, 53, "Step Ang" + Fit(run.SelectedStep, 6, 2) + "  ");

  const FramePresentation& frame = ws.gear->Presentation().frame;
  for (const PanelColumn& col : kColumns) {
    const ValveRecord& v = ws.valves.cyl[static_cast<std::size_t>(col.cylinder)];
    const LinkAngleOf link = frame.panelLinkAngle[static_cast<std::size_t>(col.cylinder)];
    for (const PanelRow& row : kPanelRows) {
      double value = 0;
      switch (row.value) {
        case CylValue::Piston: value = PercentOfStroke(v.PistonPos, false) + 0.00001; break;
        case CylValue::Travel: value = ValveTravel(ws.out, col.cylinder); break;
        case CylValue::FrontSteam: value = v.FrontSteam; break;
        case CylValue::FrontExhaust: value = v.FrontExhaust; break;
        case CylValue::RearSteam: value = v.RearSteam; break;
        case CylValue::RearExhaust: value = v.RearExhaust; break;
        case CylValue::Link:
          if (link == LinkAngleOf::None) {
            Text(ws.display, c, col.x + kNoLinkShift, row.y, kNoLinkText);
            continue;
          }
          value = LinkAngleRad(ws.out, link) * 180.0 / kPi;
          break;
      }
      Text(ws.display, c, col.x, row.y, Fit(value, row.width, row.decimals));
    }
  }
}

void AdvanceCutOffs(DisplayState& d, const ValveEvents& valves, float step) {
  const bool shown = step != 0 && step < kCutOffMaxStep;
  for (const PanelColumn& col : kColumns) {
    const int cyl = col.cylinder;
    const ValveRecord& v = valves.cyl[static_cast<std::size_t>(cyl)];
    const std::size_t front = static_cast<std::size_t>(CutOffSlot(cyl, false));
    const std::size_t rear = static_cast<std::size_t>(CutOffSlot(cyl, true));
    const float p = v.PistonPos;
    float& pp = d.PrevPistonPos[static_cast<std::size_t>(cyl)];
    float& sp = d.PrevSteamOpening[front];
    float& srp = d.PrevSteamOpening[rear];

    // An opening positive at the previous frame and negative now closed in between; the piston
    // position at the closure is interpolated on the opening's straight line through zero.
    if (sp > 0 && v.FrontSteam < 0) {
      d.CutOffHold[front] = HoldFrames(step);
      pp = pp - (p - pp) * sp / (v.FrontSteam - sp);
      d.CutOffText[front] = CutOffReading(PercentOfStroke(pp, false));
    }
    d.CutOffShown[front] = shown && d.CutOffHold[front] > 0;
    if (d.CutOffShown[front]) --d.CutOffHold[front];
    // The rear end counts its stroke from the back; it interpolates from the position the
    // front step may already have moved.
    if (srp > 0 && v.RearSteam < 0) {
      d.CutOffHold[rear] = HoldFrames(step);
      pp = pp - (p - pp) * srp / (v.RearSteam - srp);
      d.CutOffText[rear] = CutOffReading(PercentOfStroke(pp, true));
    }
    d.CutOffShown[rear] = shown && d.CutOffHold[rear] > 0;
    if (d.CutOffShown[rear]) --d.CutOffHold[rear];
    pp = p;
    sp = v.FrontSteam;
    srp = v.RearSteam;
  }
}

void DrawCutOffs(const Workspace& ws, Canvas& c) {
  for (const Label& l : kCutOffLabels) Text(ws.display, c, l.x, l.y, l.text);
  const DisplayState& d = ws.display;
  for (const PanelColumn& col : kColumns) {
    for (const bool rear : {false, true}) {
      const std::size_t slot = static_cast<std::size_t>(CutOffSlot(col.cylinder, rear));
      if (d.CutOffShown[slot])
        Text(ws.display, c, col.cutOffX, rear ? kRearCutOffY : kFrontCutOffY, d.CutOffText[slot]);
    }
  }
}

}  // namespace gearsim
