// The lines and circles window's rules: the worked examples, the pick exchange with the drawing,
// refusals, the current entry and the refresh of the rows from entries a data file may hold.
#include "controls/lines_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "gears/chain/chain_ids.h"
#include "gears/gear_catalog.h"
#include "io/data_set.h"
#include "model/overlay_codes.h"
#include "model/workspace.h"
#include "support/recording_sound_port.h"

namespace gearsim {
namespace {

using testing::RecordingSoundPort;
using testing::SoundCall;

struct Lines {
  Lines() : gear(MakeGear("corvane")), ws(std::make_unique<Workspace>(*gear)) {
    StartUp(*ws);
    SolveAndMap(*ws);
  }
  void Points(float h1, float v1, float h2, float v2) {
    ws->pivots.H[kRefPoint1] = h1;
    ws->pivots.V[kRefPoint1] = v1;
    ws->pivots.H[kRefPoint2] = h2;
    ws->pivots.V[kRefPoint2] = v2;
  }
  // One entry drawn through the window: opened, its type, colour and reference chosen, then
  // "Draw/Close".
  void Draw(int type, int colour, int reference) {
    LinesActivate(*ws);
    LinesTypeChosen(*ws, type, sound);
    LinesColourChosen(*ws, colour, sound);
    LinesReferenceChosen(*ws, reference, sound);
    LinesDrawCloseClick(*ws, sound);
  }
  const LinesRow& Row(int k) const { return ws->lines.rows[static_cast<std::size_t>(k - 1)]; }
  int Beeps() const { return sound.Count(SoundCall::Beep); }

  std::unique_ptr<GearModel> gear;
  std::unique_ptr<Workspace> ws;
  RecordingSoundPort sound;
};

constexpr int kLine = 0, kCircle = 1;
constexpr int kBlack = 0, kRed = 1;

TEST(LinesWindow, AbsoluteLineAndCircleFromTheWorkedExamples) {
  Lines l;
  l.Points(1, 2, 4, 6);
  LinesActivate(*l.ws);
  EXPECT_EQ(LinesTypeChosen(*l.ws, kLine, l.sound), LinesVerdict::KeepOpen);
  LinesColourChosen(*l.ws, kBlack, l.sound);
  EXPECT_EQ(LinesReferenceChosen(*l.ws, 0, l.sound), LinesVerdict::KeepOpen);
  EXPECT_TRUE(l.ws->lines.DrawCloseEnabled);
  LinesDrawCloseClick(*l.ws, l.sound);
  const OverlayEntry& line = l.ws->overlay.Entry(1);
  EXPECT_EQ(line.Kind, 0);
  EXPECT_EQ(line.Colour, 0);
  EXPECT_EQ(line.Reference, 0);
  EXPECT_EQ(line.Point1Horz, 1);
  EXPECT_EQ(line.Point2Vert, 6);
  EXPECT_EQ(l.Row(1).fields,
            (std::array<std::string, 4>{"  2.000", "  1.000", "  6.000", "  4.000"}));
  EXPECT_EQ(l.Row(1).type, "Line");
  EXPECT_EQ(l.Row(1).colour, "Black");
  EXPECT_EQ(l.Row(1).reference, "0 , 0");
  EXPECT_EQ(l.ws->overlay.CurrentEntry, 2);
  EXPECT_FALSE(l.ws->lines.DrawCloseEnabled);

  l.Draw(kCircle, kRed, 0);
  const OverlayEntry& circle = l.ws->overlay.Entry(2);
  EXPECT_EQ(circle.Kind, 1);
  EXPECT_EQ(circle.Colour, 255);
  EXPECT_EQ(circle.Point1Horz, 1);
  EXPECT_EQ(circle.Point1Vert, 2);
  EXPECT_EQ(circle.Point2Horz, 5);  // the radius
  EXPECT_EQ(l.Row(2).fields, (std::array<std::string, 4>{"  2.000", "  1.000", "", "  5.000"}));
  EXPECT_EQ(l.Beeps(), 0);
}

// A row shows a number cut to ten characters. A gigantic one (a reference point at the largest
// float) would be cut to other digits and read back as that other number: it shows in exponent
// form instead, and the entry keeps about the value it had. Long ordinary figures still lose
// only decimals.
TEST(LinesWindow, GiganticPointsShowAndStoreTheNumberTheyAre) {
  Lines l;
  constexpr float kHuge = 3.4028235e38f;
  l.Points(-kHuge, kHuge, 1234567.875f, -1e10f);
  l.Draw(kLine, kBlack, 0);
  EXPECT_EQ(l.Row(1).fields,
            (std::array<std::string, 4>{"3.4028e+38", "-3.403e+38", "-1.000e+10", "1234567.87"}));
  // Where a row's text is read back into the entry, it is about the point, not "3402823466".
  const OverlayEntry& line = l.ws->overlay.Entry(1);
  const std::pair<float, float> stored[] = {{line.Point1Vert, kHuge},
                                            {line.Point1Horz, -kHuge},
                                            {line.Point2Vert, -1e10f},
                                            {line.Point2Horz, 1234567.875f}};
  for (const auto& [value, point] : stored)
    EXPECT_NEAR(value / point, 1, 1e-4) << value << " for " << point;
}

TEST(LinesWindow, APivotPickClosesTheWindowAndTheReopeningTakesTheAnchor) {
  Lines l;
  PivotTable& t = l.ws->pivots;
  l.ws->overlay.CurrentEntry = 5;
  // Reference point 1 near the crank pin, point 2 somewhere else.
  using chain::kRightCrankPin;
  l.Points(t.H[kRightCrankPin] + 0.01f, t.V[kRightCrankPin], t.H[kRightCrankPin] + 3,
           t.V[kRightCrankPin] + 1);
  LinesActivate(*l.ws);
  LinesTypeChosen(*l.ws, kLine, l.sound);
  LinesColourChosen(*l.ws, kRed, l.sound);
  EXPECT_EQ(LinesReferenceChosen(*l.ws, 1, l.sound), LinesVerdict::CloseWindow);
  EXPECT_TRUE(l.ws->lines.PickPivotPending);
  EXPECT_EQ(l.ws->overlay.CurrentEntry, 4);  // the reopening brings it back
  EXPECT_EQ(l.Row(5).reference, "Pivot1");
  // The pick moved reference point 1 onto the pivot; the window opens again.
  LinesActivate(*l.ws);
  EXPECT_EQ(l.ws->overlay.CurrentEntry, 5);
  const OverlayEntry& e = l.ws->overlay.Entry(5);
  EXPECT_EQ(e.RefPivot1Index, kRightCrankPin);
  EXPECT_EQ(e.RefPivot1Horz, t.H[kRightCrankPin]);
  LinesDrawCloseClick(*l.ws, l.sound);
  EXPECT_FALSE(l.ws->lines.PickPivotPending);
  // Both points are now offsets from the pivot, as shown (to three decimals).
  EXPECT_NEAR(e.Point1Horz, 0.01, 1e-6);
  EXPECT_NEAR(e.Point2Horz, 3, 1e-6);
  EXPECT_NEAR(e.Point2Vert, 1, 1e-6);
  EXPECT_EQ(l.Row(5).fields[1], "  0.010");
  EXPECT_EQ(l.ws->overlay.CurrentEntry, 6);
}

TEST(LinesWindow, TwoPivotLineAnchorsEachEndToItsOwnPivot) {
  Lines l;
  PivotTable& t = l.ws->pivots;
  using chain::kRightCrankPin, chain::kRightCrosshead;
  l.Points(t.H[kRightCrankPin], t.V[kRightCrankPin], t.H[kRightCrosshead], t.V[kRightCrosshead]);
  LinesActivate(*l.ws);
  LinesTypeChosen(*l.ws, kLine, l.sound);
  LinesColourChosen(*l.ws, kRed, l.sound);
  EXPECT_EQ(LinesReferenceChosen(*l.ws, 3, l.sound), LinesVerdict::CloseWindow);
  EXPECT_EQ(l.Row(1).reference, "Piv1/P2");
  LinesActivate(*l.ws);
  LinesDrawCloseClick(*l.ws, l.sound);
  const OverlayEntry& e = l.ws->overlay.Entry(1);
  EXPECT_EQ(e.RefPivot1Index, kRightCrankPin);
  EXPECT_EQ(e.RefPivot2Index, kRightCrosshead);
  EXPECT_EQ(e.Point1Horz, 0);
  EXPECT_EQ(e.Point2Horz, 0);
}

TEST(LinesWindow, RefusalsBeepAndUndoTheChoice) {
  Lines l;
  // Both points at the origin: a type beeps and closes the window.
  EXPECT_EQ(LinesTypeChosen(*l.ws, kLine, l.sound), LinesVerdict::CloseWindow);
  EXPECT_EQ(l.ws->lines.TypeChoice, kNoChoice);
  EXPECT_EQ(l.Beeps(), 1);
  LinesMenuClick(*l.ws, l.sound);  // the menu beeps too, and opens the window anyway
  EXPECT_EQ(l.Beeps(), 2);
  l.Points(1, 1, 2, 2);
  // A colour before a type, a reference before a colour.
  LinesColourChosen(*l.ws, kRed, l.sound);
  EXPECT_EQ(l.ws->lines.ColourChoice, kNoChoice);
  LinesTypeChosen(*l.ws, kCircle, l.sound);
  LinesReferenceChosen(*l.ws, 0, l.sound);
  EXPECT_EQ(l.ws->lines.ReferenceChoice, kNoChoice);
  EXPECT_EQ(l.Beeps(), 4);
  // A circle on two points is refused and the entry cleared.
  LinesColourChosen(*l.ws, kRed, l.sound);
  EXPECT_EQ(LinesReferenceChosen(*l.ws, 2, l.sound), LinesVerdict::KeepOpen);
  EXPECT_EQ(l.Beeps(), 5);
  EXPECT_EQ(l.ws->overlay.Entry(1).Kind, kOverlayUndefined);
  EXPECT_EQ(l.Row(1).type, "");
  EXPECT_FALSE(l.ws->lines.PickPivotPending);
}

TEST(LinesWindow, DrawCloseOnTheLastEntryBeepsAndStays) {
  Lines l;
  l.Points(1, 2, 4, 6);
  LinesRowClick(*l.ws, 20);
  LinesTypeChosen(*l.ws, kLine, l.sound);
  LinesColourChosen(*l.ws, kBlack, l.sound);
  LinesReferenceChosen(*l.ws, 0, l.sound);
  LinesDrawCloseClick(*l.ws, l.sound);
  EXPECT_EQ(l.ws->overlay.CurrentEntry, 20);
  EXPECT_EQ(l.Beeps(), 1);
  EXPECT_EQ(l.ws->overlay.Entry(20).Kind, 0);
}

TEST(LinesWindow, ClearLineBlanksOnlyTheCurrentRow) {
  Lines l;
  l.Points(1, 2, 4, 6);
  for (int k : {1, 2}) {
    LinesTypeChosen(*l.ws, kLine, l.sound);
    LinesColourChosen(*l.ws, kBlack, l.sound);
    LinesReferenceChosen(*l.ws, 0, l.sound);
    LinesDrawCloseClick(*l.ws, l.sound);
    EXPECT_EQ(l.ws->overlay.CurrentEntry, k + 1);
  }
  l.ws->overlay.Entry(1).RefPivot1Index = chain::kRightRockerLower;
  LinesRowClick(*l.ws, 1);
  LinesClearLineClick(*l.ws);
  EXPECT_EQ(l.Row(1).type, "");
  EXPECT_EQ(l.Row(1).fields, (std::array<std::string, 4>{}));
  EXPECT_EQ(l.ws->overlay.Entry(1).Kind, kOverlayUndefined);
  EXPECT_EQ(l.ws->overlay.Entry(1).Point2Vert, 0);
  EXPECT_EQ(l.ws->overlay.Entry(1).RefPivot1Index, chain::kRightRockerLower);  // the anchor stays
  EXPECT_EQ(l.Row(2).type, "Line");
  EXPECT_EQ(l.Row(2).fields[0], "  2.000");
}

TEST(LinesWindow, NumberFieldsFilterKeysAndStoreWhatIsTyped) {
  Lines l;
  l.ws->lines.rows[0].type = "Circle";
  EXPECT_FALSE(LinesFieldKeyAllowed(*l.ws, 1, 3, '5', ""));  // column 3 of a circle row
  EXPECT_TRUE(LinesFieldKeyAllowed(*l.ws, 1, 4, '5', ""));
  EXPECT_FALSE(LinesFieldKeyAllowed(*l.ws, 2, 1, '-', "-1"));
  EXPECT_FALSE(LinesFieldKeyAllowed(*l.ws, 2, 1, '.', "1.5"));
  EXPECT_FALSE(LinesFieldKeyAllowed(*l.ws, 2, 1, '\r', ""));
  EXPECT_FALSE(LinesFieldKeyAllowed(*l.ws, 21, 1, '1', ""));
  EXPECT_FALSE(LinesFieldKeyAllowed(*l.ws, 2, 5, '1', ""));
  LinesFieldExit(*l.ws, 7, 2, "12.5");
  EXPECT_EQ(l.ws->overlay.Entry(7).Point1Horz, 12.5f);
  EXPECT_EQ(l.Row(7).fields[1], "12.5");
  LinesFieldExit(*l.ws, 0, 2, "1");  // no such row: nothing
}

TEST(LinesWindow, CurrentEntryNeverLeavesTheRows) {
  Lines l;
  PivotTable& t = l.ws->pivots;
  l.Points(t.H[chain::kRightCrankPin], t.V[chain::kRightCrankPin], 3, 3);
  LinesRowClick(*l.ws, 20);
  LinesTypeChosen(*l.ws, kLine, l.sound);
  LinesColourChosen(*l.ws, kRed, l.sound);
  LinesReferenceChosen(*l.ws, 1, l.sound);
  // The window was closed by its frame with the choices standing: every reopening counts up.
  for (int i = 0; i < 5; ++i) LinesActivate(*l.ws);
  EXPECT_EQ(l.ws->overlay.CurrentEntry, 20);
  l.ws->overlay.CurrentEntry = -7;  // whatever it holds, the rows act on 1..20
  EXPECT_EQ(CurrentRow(l.ws->overlay), 1);
  LinesDrawCloseClick(*l.ws, l.sound);
  EXPECT_EQ(l.ws->overlay.CurrentEntry, 2);
}

// Entries as a data file may hold them, refreshed into the rows.
struct StoredEntry {
  const char* name;
  float kind, colour, reference, index1;
  const char* type;
  const char* colourText;
  const char* referenceText;
  bool fieldsShown;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
// clang-format off
const StoredEntry kStored[] = {
    {"Line",             0,    255,  0,    0,    "Line",   "Red",   "0 , 0",   true},
    {"Circle",           1,    8421504, 1, 2,    "Circle", "Gray",  "Pivot1",  true},
    {"Rounded",          0.6f, 254.6f, 2.5f, 3,  "Circle", "Red",   "Piv1/0,0", true},
    {"Undefined",        -1,   -1,   -1,   0,    "",       "",      "",        false},
    {"KindOutside",      7,    0,    0,    0,    "",       "Black", "0 , 0",   true},
    {"NaNCodes",         kNaN, kNaN, kNaN, 0,    "",       "",      "",        false},
    {"HugeCodes",        1e30f, 1e30f, 1e30f, 0, "",       "",      "",        true},
    {"ColourNotInTable", 0,    12345, 0,   0,    "Line",   "",      "0 , 0",   true},
    {"AnchorOutside",    0,    0,    1,    999,  "Line",   "Black", "NoPivot", true},
    {"AnchorNaN",        0,    0,    3,    kNaN, "Line",   "Black", "NoPivot", true},
};
// clang-format on

class StoredEntries : public ::testing::TestWithParam<StoredEntry> {};
INSTANTIATE_TEST_SUITE_P(Table, StoredEntries, ::testing::ValuesIn(kStored),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(StoredEntries, RefreshTheirRowsAsFarAsTheyAreCodes) {
  const StoredEntry& c = GetParam();
  Lines l;
  OverlayEntry& e = l.ws->overlay.Entry(3);
  e.Kind = c.kind;
  e.Colour = c.colour;
  e.Reference = c.reference;
  e.RefPivot1Index = c.index1;
  e.Point1Vert = 1.25f;
  LinesDataClick(*l.ws);
  EXPECT_EQ(l.Row(3).type, c.type);
  EXPECT_EQ(l.Row(3).colour, c.colourText);
  EXPECT_EQ(l.Row(3).reference, c.referenceText);
  EXPECT_EQ(l.Row(3).fields[0], c.fieldsShown ? "  1.250" : "");
  EXPECT_EQ(l.Row(4).type, "");  // other rows stay empty
}

TEST(LinesWindow, PenColoursOutsideTheRgbRangeAreBlack) {
  EXPECT_EQ(OverlayPenColour(255), colors::kRed);
  EXPECT_EQ(OverlayPenColour(16711680), colors::kBlue);
  EXPECT_EQ(OverlayPenColour(32768), colors::kGreen);
  for (float bad : {-1.0f, 16777216.0f, kNaN, 1e30f, -std::numeric_limits<float>::infinity()})
    EXPECT_EQ(OverlayPenColour(bad), colors::kBlack) << bad;
}

}  // namespace
}  // namespace gearsim

namespace gearsim {
namespace {

TEST(LinesWindow, OpeningADataFileRefreshesTheRowsAndKeepsTheReferencePoints) {
  Lines saved;
  saved.Points(1, 2, 4, 6);
  LinesTypeChosen(*saved.ws, kCircle, saved.sound);
  LinesColourChosen(*saved.ws, kRed, saved.sound);
  LinesReferenceChosen(*saved.ws, 0, saved.sound);
  LinesDrawCloseClick(*saved.ws, saved.sound);
  const DataFileImage image = CaptureDataFile(*saved.ws);

  Lines opened;
  opened.Points(7, 8, 9, 10);
  opened.ws->lines.rows[5].type = "Line";  // a row of an entry the file does not define
  // As the Open command does: the file opened, then the window's rows shown from it.
  OpenDataSet(*opened.ws, image, "/some/where/design.dco");
  ShowReplacedEntries(*opened.ws);
  EXPECT_EQ(opened.Row(1).type, "Circle");
  EXPECT_EQ(opened.Row(1).colour, "Red");
  EXPECT_EQ(opened.Row(1).fields,
            (std::array<std::string, 4>{"  2.000", "  1.000", "  6.000", "  5.000"}));
  EXPECT_EQ(opened.Row(6).type, "");
  EXPECT_EQ(opened.ws->pivots.H[kRefPoint1], 7);
  EXPECT_EQ(opened.ws->pivots.V[kRefPoint2], 10);
}

}  // namespace
}  // namespace gearsim
