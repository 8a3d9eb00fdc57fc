// The reference points, pivot data mode and the main window's mouse handler, on both gears.
#include "controls/measuring_controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "controls/display_settings.h"
#include "controls/main_controls.h"
#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "model/presentation.h"

namespace gearsim {
namespace {

using C = StripControl;

// A program just started, its measuring rules wired as the window wires them.
struct Program {
  explicit Program(std::string_view key = "corvane")
      : gear(MakeGear(key)), ws(std::make_unique<Workspace>(*gear)), controls(*ws) {
    StartUp(*ws);
    controls.run.FormCreate();
    controls.run.FormActivate();
    SolveAndMap(*ws);
    MeasuringControls::Hooks hooks;
    hooks.openLinesWindow = [this] { ++linesOpened; };
    measuring = std::make_unique<MeasuringControls>(*ws, controls.strip, hooks);
    controls.display.AddScreenDataOffHandler([this] { measuring->ScreenDataOff(); });
  }
  float H(int p) const { return ws->pivots.H[static_cast<std::size_t>(p)]; }
  float V(int p) const { return ws->pivots.V[static_cast<std::size_t>(p)]; }
  bool Enabled(C c) const { return controls.strip.State(c).enabled; }
  bool Visible(C c) const { return controls.strip.State(c).visible; }

  std::unique_ptr<GearModel> gear;
  std::unique_ptr<Workspace> ws;
  MainControls controls;
  std::unique_ptr<MeasuringControls> measuring;
  int linesOpened = 0;
};

class BothGears : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Gears, BothGears, ::testing::Values("corvane", "halvorn"));

// Pivots both gears number alike: the right crank pin, and the end of the reverse arm (the
// chain gear's reverse arm end, the conjugated gear's reach rod end) whose X shows the arm.
constexpr int kCrankPin = chain::kRightCrankPin;
constexpr int kReverseArmMarker = chain::kReverseArmEnd;
static_assert(kCrankPin == conjugated::kRightCrankPin &&
              kReverseArmMarker == conjugated::kReachRodEnd);

// --- Nearest pivot ----------------------------------------------------------------------

TEST(NearestPivot, LowestIndexWinsATieAndTheReferencePointsAndFarPivotsNeverWin) {
  PivotTable t;
  t.count = 50;
  for (std::size_t i = 0; i < t.H.size(); ++i) t.H[i] = 1000;  // all far away
  t.H[5] = 1;
  t.H[7] = -1;          // the same sum as pivot 5 from (0, 0)
  t.H[kRefPoint1] = 0;  // exactly on the point: skipped
  t.H[kRefPoint2] = 0;
  t.H[30] = 0.5f;          // nearer, but outside 1..26
  t.V[3] = std::nanf("");  // a NaN pivot is never nearest
  EXPECT_EQ(NearestPivotAmong(t, 1, 26, 0, 0, -1), 5);
  EXPECT_EQ(NearestPivotAmong(t, 1, 49, 0, 0, -1), 30);
  // Nothing nearer than 10000: the previous result stays.
  EXPECT_EQ(NearestPivotAmong(t, 1, 26, 1e6, 1e6, 12), 12);
  // A range past the table is cut to it.
  EXPECT_EQ(NearestPivotAmong(t, 1, 5000, 0, 0, -1), 30);
}

TEST_P(BothGears, PivotPicksReachTheLastPickablePivotOnly) {
  Program p(GetParam());
  const int last = p.gear->Presentation().mainWindow.lastPickablePivot;
  ASSERT_GT(last, kRefPoint2);
  ASSERT_LT(last, p.ws->pivots.count);
  // Every pickable pivot can be picked by clicking exactly on it.
  for (int i = 1; i <= last; ++i) {
    if (i == kRefPoint1 || i == kRefPoint2) continue;
    const int got = NearestPivot(*p.gear, p.ws->pivots, p.ws->measure, p.H(i), p.V(i));
    // Several pivots may share a place; the lowest of them wins.
    EXPECT_EQ(p.H(got), p.H(i));
    EXPECT_EQ(p.V(got), p.V(i));
    EXPECT_LE(got, i);
  }
}

// --- The mouse handler --------------------------------------------------------------------

enum class Setup { Off, RefPts, PivotData, Armed1 };

struct Press {
  const char* name;
  Setup setup;
  MouseButton button;
  int x, y;
  bool point1Moves, point2Moves;
  int filledSlot;  // slot that takes a pivot, 0 = none
  int armedSlot;   // slot armed after the press, 0 = none
};

// clang-format off
const Press kPresses[] = {
    {"LeftBelowStripRightOfControls", Setup::RefPts,    MouseButton::Left,   300, 100, true,  false, 0, 0},
    {"LeftOnTheLeftStrip",            Setup::RefPts,    MouseButton::Left,   200, 100, false, false, 0, 0},
    {"LeftBelowTheWholeStrip",        Setup::RefPts,    MouseButton::Left,   100, 300, true,  false, 0, 0},
    {"RightPlacesPoint2",             Setup::RefPts,    MouseButton::Right,  300, 130, false, true,  0, 0},
    {"MiddlePlacesNothing",           Setup::RefPts,    MouseButton::Middle, 300, 130, false, false, 0, 0},
    {"RefPointsOffPlaceNothing",      Setup::Off,       MouseButton::Left,   300, 300, false, false, 0, 0},
    // The rows lie below the strip: a press on a row number also places point 1.
    {"RowNumberArmsItsSlot",          Setup::PivotData, MouseButton::Left,   10,  156, true,  false, 0, 1},
    {"RowSixArms",                    Setup::PivotData, MouseButton::Left,   10,  206, true,  false, 0, 6},
    {"BetweenRowsArmsNothing",        Setup::PivotData, MouseButton::Left,   10,  152, true,  false, 0, 0},
    {"RightOfTheNumbersArmsNothing",  Setup::PivotData, MouseButton::Left,   20,  156, true,  false, 0, 0},
    {"RightOnARowArmsNothing",        Setup::PivotData, MouseButton::Right,  10,  156, false, true,  0, 0},
    // An armed slot takes the pivot nearest any left press, which also moves point 1 there.
    {"ArmedPickFillsFromTheStrip",    Setup::Armed1,    MouseButton::Left,   30,  30,  true,  false, 1, 0},
    {"ArmedPickOnRowTwoArmsIt",       Setup::Armed1,    MouseButton::Left,   10,  166, true,  false, 1, 2},
    {"ArmedRightPickFillsNothing",    Setup::Armed1,    MouseButton::Right,  300, 300, false, true,  0, 1},
};
// clang-format on

class MousePresses : public ::testing::TestWithParam<Press> {};
INSTANTIATE_TEST_SUITE_P(Table, MousePresses, ::testing::ValuesIn(kPresses),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(MousePresses, RouteToPointsAndSlots) {
  const Press& c = GetParam();
  Program p;
  if (c.setup != Setup::Off) p.measuring->TurnRefPointsOn();
  if (c.setup == Setup::PivotData || c.setup == Setup::Armed1) p.measuring->SetPivotDataClick();
  if (c.setup == Setup::Armed1) p.measuring->FormMouseDown(MouseButton::Left, 10, 156);
  const float h1 = p.H(kRefPoint1), v1 = p.V(kRefPoint1);
  const float h2 = p.H(kRefPoint2), v2 = p.V(kRefPoint2);
  const float before = p.ws->pivotSlots.Slot(1).PivotIndex;

  p.measuring->FormMouseDown(c.button, c.x, c.y);

  const ModelPoint at = MapToModel(p.ws->view.current, c.x, c.y);
  if (c.point1Moves) {
    EXPECT_FLOAT_EQ(p.H(kRefPoint1), static_cast<float>(at.h));
    EXPECT_FLOAT_EQ(p.V(kRefPoint1), static_cast<float>(at.v));
  } else {
    EXPECT_EQ(p.H(kRefPoint1), h1);
    EXPECT_EQ(p.V(kRefPoint1), v1);
  }
  if (c.point2Moves) {
    EXPECT_FLOAT_EQ(p.H(kRefPoint2), static_cast<float>(at.h));
  } else {
    EXPECT_EQ(p.H(kRefPoint2), h2);
    EXPECT_EQ(p.V(kRefPoint2), v2);
  }
  if (c.filledSlot != 0) {
    EXPECT_EQ(p.ws->pivotSlots.Slot(c.filledSlot).PivotIndex,
              static_cast<float>(NearestPivot(*p.gear, p.ws->pivots, p.ws->measure, at.h, at.v)));
    EXPECT_EQ(p.ws->pivotSlots.Slot(c.filledSlot).Used, 1);
  } else {
    EXPECT_EQ(p.ws->pivotSlots.Slot(1).PivotIndex, before);
  }
  EXPECT_EQ(p.ws->measure.PivotPickArmed, c.armedSlot != 0);
  if (c.armedSlot != 0) {
    EXPECT_EQ(p.ws->measure.ArmedSlot, c.armedSlot);
    EXPECT_EQ(p.ws->pivotSlots.Slot(c.armedSlot).Used, 1);  // marked used when armed
  }
  // No lines window was waiting for a pick.
  EXPECT_EQ(p.linesOpened, 0);
}

TEST(MouseDown, AFarPickRepeatsThePreviousPivot) {
  Program p;
  p.measuring->SetPivotDataClick();
  const ScreenPoint crank = MapToScreen(p.ws->view.current, p.H(2), p.V(2));
  p.measuring->FormMouseDown(MouseButton::Left, 10, 156);
  p.measuring->FormMouseDown(MouseButton::Left, crank.x, crank.y);
  const float first = p.ws->pivotSlots.Slot(1).PivotIndex;
  // A tiny scale puts the next press tens of thousands of units from every pivot.
  p.ws->view.current.ViewScale = 0.01f;
  p.measuring->FormMouseDown(MouseButton::Left, 10, 166);
  p.measuring->FormMouseDown(MouseButton::Left, 700, 400);
  EXPECT_EQ(p.ws->pivotSlots.Slot(2).PivotIndex, first);
}

TEST(MouseDown, LinesPicksReopenTheWindowOnTheirOwnButtons) {
  Program p;
  p.measuring->TurnRefPointsOn();
  LinesWindowState& w = p.ws->lines;
  w.TypeChoice = 0;
  w.ColourChoice = 1;
  // Choices that no longer wait for a pick (after "Draw Close", "Close" or Escape) reopen
  // nothing.
  w.PickPivotPending = false;
  for (int ref : {0, 1, 2, 3}) {
    w.ReferenceChoice = ref;
    p.linesOpened = 0;
    p.measuring->FormMouseDown(MouseButton::Left, 300, 300);
    p.measuring->FormMouseDown(MouseButton::Right, 300, 300);
    EXPECT_EQ(p.linesOpened, 0) << ref;
  }
  w.PickPivotPending = true;
  // One-pivot references: every left press reopens, a right press does not.
  for (int ref : {1, 2}) {
    w.ReferenceChoice = ref;
    p.linesOpened = 0;
    p.measuring->FormMouseDown(MouseButton::Right, 300, 300);
    EXPECT_EQ(p.linesOpened, 0);
    p.measuring->FormMouseDown(MouseButton::Left, 10, 10);  // no area test for this step
    EXPECT_EQ(p.linesOpened, 1) << ref;
  }
  // Two pivots: a right press after a left one; the left press itself does not reopen.
  w.ReferenceChoice = 3;
  p.ws->measure.LeftPressed = false;
  p.linesOpened = 0;
  p.measuring->FormMouseDown(MouseButton::Right, 300, 300);
  EXPECT_EQ(p.linesOpened, 0);
  p.measuring->FormMouseDown(MouseButton::Left, 300, 300);
  EXPECT_EQ(p.linesOpened, 0);
  EXPECT_TRUE(p.ws->measure.LeftPressed);
  p.measuring->FormMouseDown(MouseButton::Right, 320, 300);
  EXPECT_EQ(p.linesOpened, 1);
  EXPECT_FALSE(p.ws->measure.LeftPressed);
  // Without a colour nothing is waiting for a pick.
  w.ColourChoice = kNoChoice;
  p.measuring->FormMouseDown(MouseButton::Left, 300, 300);
  p.measuring->FormMouseDown(MouseButton::Right, 300, 300);
  EXPECT_EQ(p.linesOpened, 1);
  // And with the reference points off, nothing at all.
  w.ColourChoice = 1;
  w.ReferenceChoice = 1;
  p.measuring->TurnRefPointsOff();
  p.measuring->FormMouseDown(MouseButton::Left, 300, 300);
  EXPECT_EQ(p.linesOpened, 1);
}

// --- Reference points -------------------------------------------------------------------

TEST(RefPoints, TogglesShowTheirControlsAndTheyAndPivotDataGoOffTogether) {
  Program p;
  EXPECT_FALSE(p.Visible(C::SBRef1Vert));
  EXPECT_FALSE(p.Enabled(C::RefPt1));
  p.measuring->SetPivotDataClick();  // pivot data needs the points: they come on with it
  EXPECT_TRUE(p.ws->measure.RefPtsOn);
  EXPECT_TRUE(p.Visible(C::DataTableBut));
  for (C c : {C::SBRef1Vert, C::SBRef1Horz, C::SBRef2Vert, C::SBRef2Horz, C::RefPt1Zero,
              C::RefPt2Zero, C::Panel5, C::Panel6, C::Panel11})
    EXPECT_TRUE(p.Visible(c));
  EXPECT_FALSE(p.Enabled(C::RefPt1Zero));  // shown, still disabled
  EXPECT_TRUE(p.Enabled(C::RefPt1));
  EXPECT_TRUE(p.controls.strip.Command(MainCommand::DrawLinesCircles).enabled);
  p.measuring->ReferPointsClick();
  EXPECT_FALSE(p.ws->measure.RefPtsOn);
  EXPECT_FALSE(p.ws->measure.PivotDataOn);
  EXPECT_FALSE(p.Visible(C::DataTableBut));
  EXPECT_FALSE(p.Visible(C::SBRef2Horz));
  EXPECT_FALSE(p.Enabled(C::RefPt2));
  EXPECT_FALSE(p.controls.strip.Command(MainCommand::DrawLinesCircles).enabled);
  // The screen data takes both with it.
  p.measuring->SetPivotDataClick();
  p.controls.display.SetScreenDataClick();
  EXPECT_FALSE(p.ws->measure.RefPtsOn);
  EXPECT_FALSE(p.ws->measure.PivotDataOn);
  p.controls.display.SetScreenDataClick();
  EXPECT_FALSE(p.Enabled(C::RefPt1));
}

// A bar event is the position the bar reaches; the bar springs back to 0 after each.
struct JogCase {
  const char* name;
  StripControl bar;
  std::vector<int> positions;
  double expected;  // change of the coordinate
};

// clang-format off
const JogCase kJogs[] = {
    {"ThreeRightArrows",     C::SBRef1Horz, {1, 1, 1},    0.003},
    {"LeftArrow",            C::SBRef1Vert, {-1},         -0.001},
    {"TrackRightOfThumb",    C::SBRef2Vert, {25},         0.025},
    {"TrackLeftOfThumb",     C::SBRef2Horz, {-25},        -0.025},
    {"DragOut",              C::SBRef1Horz, {40, 300},    0.04 + 0.3},
    {"DragBackTowardsCentre", C::SBRef1Horz, {300, 200},  0.3 - 0.2},
};
// clang-format on

class JogBars : public ::testing::TestWithParam<JogCase> {};
INSTANTIATE_TEST_SUITE_P(Table, JogBars, ::testing::ValuesIn(kJogs),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(JogBars, MoveTheirCoordinateAndSpringBack) {
  const JogCase& c = GetParam();
  Program p;
  p.measuring->TurnRefPointsOn();
  const int point = c.bar == C::SBRef1Vert || c.bar == C::SBRef1Horz ? kRefPoint1 : kRefPoint2;
  const bool vertical = c.bar == C::SBRef1Vert || c.bar == C::SBRef2Vert;
  for (int pos : c.positions) p.controls.strip.SetPosition(c.bar, pos);
  const float moved = vertical ? p.V(point) : p.H(point);
  EXPECT_NEAR(moved, c.expected, 1e-6);
  EXPECT_EQ(p.controls.strip.State(c.bar).position, 0);
  EXPECT_TRUE(p.Enabled(point == kRefPoint1 ? C::RefPt1Zero : C::RefPt2Zero));
}

TEST_P(BothGears, PanToAReferencePointCentresIt) {
  Program p(GetParam());
  p.measuring->TurnRefPointsOn();
  p.ws->pivots.H[kRefPoint1] = 7.25f;
  p.ws->pivots.V[kRefPoint1] = -1.5f;
  p.ws->pivots.H[kRefPoint2] = -3;
  p.ws->pivots.V[kRefPoint2] = 4;
  p.ws->view.current.ViewScale = 37;
  for (const bool large : {false, true}) {
    SetFontScale(p.ws->display, large);
    for (int k : {1, 2}) {
      p.measuring->RefPtClick(k);
      const int i = k == 1 ? kRefPoint1 : kRefPoint2;
      EXPECT_EQ(MapToScreen(ScreenView(*p.ws), p.H(i), p.V(i)), (ScreenPoint{320, 240}));
    }
  }
  EXPECT_TRUE(p.Enabled(C::NormVHZ));
}

// The large font's control strip is 27 rows taller (its lowest panel ends at 124 x 1.22): the
// gear is drawn and picked that much lower, so that the strip does not come over it.
TEST_P(BothGears, TheLargeFontDrawsAndPicksTheGearBelowItsTallerStrip) {
  Program p(GetParam());
  const ViewTransform view = p.ws->view.current;
  SetFontScale(p.ws->display, true);
  SolveAndMap(*p.ws);
  EXPECT_EQ(p.ws->view.current.ViewYOffset, view.ViewYOffset);  // the view itself is kept
  for (int i = 0; i < p.ws->pivots.count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const ScreenPoint small = MapToScreen(view, p.ws->pivots.H[k], p.ws->pivots.V[k]);
    EXPECT_EQ(p.ws->pivots.Y[k], small.y + 27) << i;
    if (i != kReverseArmMarker) {  // its X shows the reverse arm
      EXPECT_EQ(p.ws->pivots.X[k], small.x) << i;
    }
  }
  // A pick where the crank pivot is drawn takes it.
  p.measuring->SetPivotDataClick();
  p.measuring->FormMouseDown(MouseButton::Left, 10, RoundToScreen(156 * 1.22));
  p.measuring->FormMouseDown(MouseButton::Left, p.ws->pivots.X[kCrankPin],
                             p.ws->pivots.Y[kCrankPin]);
  EXPECT_EQ(p.ws->pivotSlots.Slot(1).PivotIndex, kCrankPin);
}

TEST(RefPoints, ZeroButtonAndDialog) {
  Program p;
  p.measuring->TurnRefPointsOn();
  p.measuring->FormMouseDown(MouseButton::Left, 300, 300);
  EXPECT_TRUE(p.Enabled(C::RefPt1Zero));
  p.measuring->RefPtZeroClick(1);
  EXPECT_EQ(p.H(kRefPoint1), 0);
  EXPECT_EQ(p.V(kRefPoint1), 0);
  EXPECT_FALSE(p.Enabled(C::RefPt1Zero));

  // The dialog shows V1, H1, V2, H2; "OK" with zeros turns the points on and leaves the "0"
  // buttons as they were.
  p.ws->pivots.H[kRefPoint2] = 12.3456f;
  p.ws->pivots.V[kRefPoint2] = -0.5f;
  EXPECT_EQ(p.measuring->RefPntsFieldTexts(),
            (std::array<std::string, 4>{"0.000", "0.000", "-0.500", "12.346"}));
  p.ws->pivots.V[kRefPoint1] = 3.4028235e38f;  // a gigantic point keeps to the ten characters
  EXPECT_EQ(p.measuring->RefPntsFieldTexts()[0], "3.4028e+38");
  p.ws->pivots.V[kRefPoint1] = 0;
  p.measuring->TurnRefPointsOff();
  p.measuring->RefPntsOkClick({"0", "0", "0", "0"});
  EXPECT_TRUE(p.ws->measure.RefPtsOn);
  EXPECT_FALSE(p.Enabled(C::RefPt1Zero));
  EXPECT_FALSE(p.Enabled(C::RefPt2Zero));
  p.measuring->RefPntsOkClick({"1.5", "2", "0", "0"});
  EXPECT_EQ(p.V(kRefPoint1), 1.5f);
  EXPECT_EQ(p.H(kRefPoint1), 2);
  EXPECT_TRUE(p.Enabled(C::RefPt1Zero));
  EXPECT_FALSE(p.Enabled(C::RefPt2Zero));
  // "Cancel" turns them off whatever they were, keeping the values; "Zero" zeroes both.
  p.measuring->RefPntsCancelClick();
  EXPECT_FALSE(p.ws->measure.RefPtsOn);
  p.measuring->RefPntsCancelClick();
  EXPECT_FALSE(p.ws->measure.RefPtsOn);
  EXPECT_EQ(p.H(kRefPoint1), 2);
  p.measuring->RefPntsZeroClick();
  EXPECT_EQ(p.H(kRefPoint1), 0);
  EXPECT_FALSE(p.Enabled(C::RefPt1Zero));
  // The key filter: digits, "-", "." once, backspace; Enter and letters are dropped.
  EXPECT_TRUE(MeasuringControls::RefPntsKeyAllowed('7', ""));
  EXPECT_TRUE(MeasuringControls::RefPntsKeyAllowed('-', "-1"));
  EXPECT_FALSE(MeasuringControls::RefPntsKeyAllowed('.', "1.5"));
  EXPECT_FALSE(MeasuringControls::RefPntsKeyAllowed('\r', ""));
  EXPECT_FALSE(MeasuringControls::RefPntsKeyAllowed('e', ""));
}

TEST(PivotData, SlotHitBoxesFollowTheLargeFont) {
  DisplayState d;
  EXPECT_EQ(PivotSlotHitBox(d, 1).top, 152);
  EXPECT_EQ(PivotSlotHitBox(d, 1).bottom, 161);
  EXPECT_EQ(PivotSlotHitBox(d, 6).top, 202);
  EXPECT_EQ(PivotSlotHitBox(d, 1).right, 20);
  d.FontScaleX = 1.27f;
  d.FontScaleY = 1.22f;
  EXPECT_EQ(PivotSlotHitBox(d, 2).top, 198);     // 1.22 * 162 = 197.64
  EXPECT_EQ(PivotSlotHitBox(d, 2).bottom, 209);  // 1.22 * 171 = 208.62
  EXPECT_EQ(PivotSlotHitBox(d, 2).right, 25);    // 1.27 * 20 = 25.4
}

}  // namespace
}  // namespace gearsim
