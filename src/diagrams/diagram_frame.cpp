// The diagram frame shared by the four valve-event diagrams.
#include "diagrams/diagram_frame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/text_format.h"
#include "render/dynamic_panel.h"

namespace gearsim {

namespace {

constexpr double kPixelsPerScale = 375;  // pixels per VerticalScale units of travel
constexpr int kAxisCentre = 215;
constexpr float kMidGearBand = 0.05f;
constexpr int kTextHeight = 13;  // line height of the 8-point window font
// The scale after "Scale =" takes up to ten characters: a gigantic scale is shown in exponent
// form there rather than as a row of digits across the curves.
constexpr int kScaleTextRoom = 10;

struct ThresholdRow {
  const char* label;
  bool rear;
  int labelDy;  // label y = line y + labelDy (216 or 199 against the axis centre)
};
// clang-format off
constexpr std::array<ThresholdRow, 6> kThresholdRows{{
    {"Front Steam Port Open", false, -16},
    {"Front Steam Port Max", false, 1},
    {"Front Exhaust Port Open", false, 1},
    {"Rear Steam Port Open", true, 1},
    {"Rear Steam Port Max", true, -16},
    {"Rear Exhaust Port Open", true, -16},
}};
// clang-format on

// The mid-gear block: label places and value places.
struct BlockLabel {
  const char* text;
  int y;
};
constexpr std::array<BlockLabel, 5> kBlockLabels{
    {{"Lead", 153}, {"Lap", 182}, {"ExCl", 211}, {"Lap", 253}, {"Lead", 282}}};
constexpr std::array<int, 6> kBlockValueY{166, 195, 224, 237, 266, 295};

}  // namespace

void SolveOnly(GearCore& core) { core.gear->SolveGear(core); }

void SolveWithValves(GearCore& core) {
  core.gear->SolveGear(core);
  core.gear->ComputeValveEvents(core);
}

DiagramFrame::DiagramFrame(const Workspace& live, Canvas& canvas, TextScale scale)
    : live_(live), core_(live), canvas_(canvas), scale_(scale) {
  SolveWithValves(core_);
  canvas_.SetPenColor(colors::kBlack);
  canvas_.SetPenWidth(1);
  canvas_.SetPenStyle(PenStyle::Solid);
  // The diagram windows' own font.
  canvas_.SetFontName("MS Sans Serif");
  canvas_.SetFontSize(8);
  // The graph's texts are pinned to its pixels, which the large font does not move: they keep
  // the plain letters, so that a label stays clear of its axis and of the number beside it.
  // Texts that the large font moves (the position list, the panel) are drawn in its letters.
  canvas_.SetFontScale(1, 1);
  canvas_.SetFontColor(colors::kBlack);
  canvas_.SetFontBold(false);
}

DiagramFrame::~DiagramFrame() {
  // Every drawing ends with the dynamic-variables panel and the undo line.
  canvas_.SetFontScale(scale_.sx, scale_.sy);
  DrawDynamicPanel(canvas_, live_.dynamic, DynamicPanelPlace::Diagram, scale_.sx, scale_.sy);
}

int DiagramFrame::Sx(double x) const { return RoundToScreen(x * scale_.sx); }

void DiagramFrame::Line(int x1, int y1, int x2, int y2) {
  canvas_.MoveTo(x1, y1);
  canvas_.LineTo(x2, y2);
}

void DiagramFrame::Text(int x, int y, std::string_view text) { canvas_.TextOut(x, y, text); }

void DiagramFrame::BoldText(int x, int y, std::string_view text) {
  canvas_.SetFontBold(true);
  canvas_.TextOut(x, y, text);
  canvas_.SetFontBold(false);
}

void DiagramFrame::OpaqueText(int x, int y, std::string_view text) {
  canvas_.FillRect(x, y, x + canvas_.TextWidth(text), y + kTextHeight, colors::kWhite);
  canvas_.TextOut(x, y, text);
}

void DiagramFrame::ScaledText(int x, int y, std::string_view text) {
  canvas_.SetFontScale(scale_.sx, scale_.sy);
  canvas_.TextOut(x, y, text);
  canvas_.SetFontScale(1, 1);
}

void DiagramFrame::PositionListHeader() {
  ScaledText(Sx(518), 0, "Reverse Arm Positions");
  ScaledText(Sx(520), 13, "Center");
  ScaledText(Sx(580), 13, FormatFixedFit(core_.run.RevArmCentre, 6, 3, 7));
}

void DiagramFrame::PositionRow(int k) {
  const float p = Position(k);
  const int y = RoundToScreen(static_cast<float>(k) * scale_.sy * 12.0) + 12;
  const std::string number = FormatFixedFit(k, 5, 0, 6);
  const std::string_view word = DirectionWord(core_, p);
  ScaledText(Sx(545), y, number);
  ScaledText(Sx(580), y, FormatFixedFit(p, 6, 3, 7));
  // The direction word ends at least a space before the number's first digit, however wide the
  // face draws its letters: "Fwd" and "2" never run into one another.
  canvas_.SetFontScale(scale_.sx, scale_.sy);
  const int digitX = Sx(545) + canvas_.TextWidth(number.substr(0, number.find_first_not_of(' ')));
  const int wordX = std::min(Sx(533), digitX - canvas_.TextWidth(" ") - canvas_.TextWidth(word));
  canvas_.SetFontScale(1, 1);
  ScaledText(wordX, y, word);
  drawn_.lastPosition = p;
}

int DiagramFrame::TravelY(double t) const {
  return RoundToScreen(kAxisCentre - t * kPixelsPerScale / live_.diagrams.VerticalScale);
}

int DiagramFrame::RearY(double t) const {
  return RoundToScreen(kAxisCentre + t * kPixelsPerScale / live_.diagrams.VerticalScale);
}

void DiagramFrame::ValveTravelAxis(int labelX) {
  const float s = live_.diagrams.VerticalScale;
  // h bounds both tick loops; a scale too large to draw gives no ticks rather than a long loop.
  const int h = std::abs(RoundToScreen(4.0 * s)) > 100000 ? 0 : RoundToScreen(4.0 * s);
  const bool every = s <= 3.75f;
  for (int l = -5 * h; l <= 5 * h; ++l) {
    if (l % 5 != 0 && !every) continue;
    const int y = RoundToScreen(l * 7.5 / s + kAxisCentre);
    Line(39, y, 44, y);
  }
  for (int m = -h; m <= h; ++m) {
    if (m % 5 != 0 && !every) continue;
    const int y = RoundToScreen(m * 37.5 / s + kAxisCentre);
    Line(36, y, 44, y);
    Text(labelX, RoundToScreen(210 - m * 37.5 / s), FormatFixedFit(m * 0.1, 1, 1, 2));
  }
  Text(9, 18, "Scale =");
  Text(50, 18, FormatFixedFit(s, 3, 1, kScaleTextRoom));
  Text(9, 32, "Units Travel");
  Text(9, 46, "Front");
  Text(9, 374, "Rear");
}

void DiagramFrame::Thresholds(const ThresholdLabelPlaces& places) {
  const GearOutputs& o = core_.out;
  const std::array<float, 6> travel{o.FrontSteamTravel, o.FrontFullTravel, o.FrontExhaustTravel,
                                    o.RearSteamTravel,  o.RearFullTravel,  o.RearExhaustTravel};
  canvas_.SetFontColor(colors::kBlack);
  for (std::size_t i = 0; i < kThresholdRows.size(); ++i) {
    const ThresholdRow& row = kThresholdRows[i];
    const int y = row.rear ? RearY(travel[i]) : TravelY(travel[i]);
    canvas_.SetPenColor(row.rear ? colors::kRed : colors::kLime);
    Line(15, y, places.lineEnd, y);
    // Labels are placed from the unrounded line height, as 199 or 216 against the axis centre.
    const double k = kPixelsPerScale / live_.diagrams.VerticalScale;
    const double base = kAxisCentre + row.labelDy;
    const int ly = RoundToScreen(row.rear ? base + travel[i] * k : base - travel[i] * k);
    Text(places.x[i], ly, row.label);
  }
  canvas_.SetPenColor(colors::kBlack);
}

void DiagramFrame::MidGearBlock(float maxDrive, float minDrive) {
  const GearOutputs& o = core_.out;
  const bool frontFirst = core_.gear->Presentation().diagrams.leadBlockFrontFirst;
  const float upperLead =
      frontFirst ? o.SelFrontSteamBase + maxDrive : o.SelRearSteamBase + maxDrive;
  const float upperLap = frontFirst ? o.FrontSteamLap : o.RearSteamLap;
  const float lowerLap = frontFirst ? o.RearSteamLap : o.FrontSteamLap;
  const float lowerLead =
      frontFirst ? o.SelRearSteamBase - minDrive : o.SelFrontSteamBase - minDrive;
  const std::array<float, 6> values{
      upperLead, upperLap, o.FrontExhaustClearance, o.RearExhaustClearance, lowerLap, lowerLead};
  for (const BlockLabel& l : kBlockLabels) Text(595, l.y, l.text);
  for (std::size_t i = 0; i < values.size(); ++i)
    // A gigantic figure is shown in exponent form rather than over its neighbours.
    OpaqueText(592, kBlockValueY[i], FormatFixedFit(values[i], 6, 3, 7));
}

int DiagramFrame::PositionsToDraw() const {
  return std::clamp(live_.diagrams.PositionCount, 0,
                    static_cast<int>(core_.run.RevArmSet.size()) - 1);
}

float DiagramFrame::Position(int k) const {
  return core_.run.RevArmSet[static_cast<std::size_t>(std::clamp(k, 0, 9))];
}

bool DiagramFrame::NearMidGear(float p) const {
  const float c = core_.run.RevArmCentre;
  return c - kMidGearBand < p && p < c + kMidGearBand;
}

}  // namespace gearsim
