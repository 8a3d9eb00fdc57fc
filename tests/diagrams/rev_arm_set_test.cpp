// The reverse-arm position set and the positions dialog: storing fields, the key filter, the
// terminating zero and the direction words of both gears.
#include "diagrams/rev_arm_set.h"

#include <gtest/gtest.h>

#include "fake_gear.h"
#include "gears/gear_catalog.h"
#include "support/recording_canvas.h"

namespace gearsim {
namespace {

using testing::FakeGear;
using testing::RecordingCanvas;

struct Fixture {
  FakeGear gear;
  Workspace ws{gear};
  Fixture() {
    StartUp(ws);  // centre 1.0, Max 0.5
  }
};

struct StoreCase {
  int field;
  const char* text;
  float expected;
};

TEST(RevArmSet, StoringAFieldClampsAndFloors) {
  // clang-format off
  const StoreCase cases[] = {
      {3, "5", 1.5f},       {3, "-5", 0.5f},    {3, "1.2", 1.2f}, {3, "0", 0.0f},
      {1, "0", 0.5f},       // 0 becomes 0.001, which the range clamp lifts to centre - Max
      {1, "", 0.5f},        // an empty field reads 0
      {9, "1.25abc", 1.25f},
  };
  // clang-format on
  for (const StoreCase& c : cases) {
    Fixture f;
    StorePositionField(f.ws, f.ws.diagrams, c.field, c.text);
    EXPECT_FLOAT_EQ(f.ws.run.RevArmSet[c.field], c.expected) << c.field << " " << c.text;
  }
  Fixture f;
  f.ws.run.RevArmCentre = 0;  // with the range around 0, 0.001 itself survives
  StorePositionField(f.ws, f.ws.diagrams, 1, "0");
  EXPECT_FLOAT_EQ(f.ws.run.RevArmSet[1], 0.001f);
  StorePositionField(f.ws, f.ws.diagrams, 10, "0.05");
  EXPECT_FLOAT_EQ(f.ws.diagrams.VerticalScale, 0.1f);
  StorePositionField(f.ws, f.ws.diagrams, 10, "4");
  EXPECT_FLOAT_EQ(f.ws.diagrams.VerticalScale, 4.0f);
}

TEST(RevArmSet, KeyFilter) {
  struct KeyCase {
    const char* text;
    char key;
    bool accepted;
  };
  // clang-format off
  const KeyCase cases[] = {
      {"", '5', true},   {"1.5", '.', false}, {"-1", '-', false}, {"1", '-', true},
      {"1", '.', true},  {"1.", 'a', false},  {"1", '\b', true},  {"", ' ', false},
      {"", 'e', false},  {"", '+', false},
  };
  // clang-format on
  for (const KeyCase& c : cases)
    EXPECT_EQ(AcceptFieldKey(c.text, c.key), c.accepted) << c.text << " + " << c.key;
}

TEST(RevArmSet, ZeroTerminatesTheListAtTheNextDrawing) {
  Fixture f;
  for (int k = 1; k <= 9; ++k) f.ws.run.RevArmSet[k] = 1.0f + 0.01f * static_cast<float>(k);
  f.ws.run.RevArmSet[3] = 0;
  RecordingCanvas canvas;
  SettlePositions(f.ws.run, f.ws.diagrams);
  const PositionsDialogView view = DrawPositionsDialog(f.ws, f.ws.diagrams, canvas, {});
  EXPECT_EQ(f.ws.diagrams.PositionCount, 2);
  for (int k = 4; k <= 9; ++k) {
    EXPECT_EQ(f.ws.run.RevArmSet[k], 0) << k;
    EXPECT_FALSE(view.fieldVisible[k]) << k;
  }
  EXPECT_TRUE(view.fieldVisible[3]);
  EXPECT_EQ(view.fieldText[2], "1.020");
  // Labels for positions 2 and 3 only, besides position 1's.
  int labels = 0;
  for (const auto& t : canvas.Texts())
    if (t.text.rfind("Rev Arm Position  ", 0) == 0) ++labels;
  EXPECT_EQ(labels, 3);

  // A zero first position keeps the previous count.
  f.ws.run.RevArmSet[1] = 0;
  SettlePositions(f.ws.run, f.ws.diagrams);
  DrawPositionsDialog(f.ws, f.ws.diagrams, canvas, {});
  EXPECT_EQ(f.ws.diagrams.PositionCount, 2);
  EXPECT_EQ(f.ws.run.RevArmSet[2], 0);
}

TEST(RevArmSet, HeaderOrderFollowsTheOrientation) {
  Fixture f;
  RecordingCanvas canvas;
  SettlePositions(f.ws.run, f.ws.diagrams);
  DrawPositionsDialog(f.ws, f.ws.diagrams, canvas, {});
  EXPECT_EQ(canvas.Texts()[0].text, "Max 1.500");  // Opposite: Max first
  EXPECT_EQ(canvas.Texts()[3].text, "Fwd 0.600");
  f.gear.presentation().diagrams.Orientation = [](const GearCore&) {
    return RevArmOrientation::Same;
  };
  canvas.Clear();
  SettlePositions(f.ws.run, f.ws.diagrams);
  DrawPositionsDialog(f.ws, f.ws.diagrams, canvas, {.sx = 2, .sy = 1});
  EXPECT_EQ(canvas.Texts()[0].text, "Min 0.500");
  EXPECT_EQ(canvas.Texts()[3].text, "Fwd 1.400");
  EXPECT_EQ(canvas.Texts()[3].args[0], 410);  // 205 * sx
}

TEST(RevArmSet, DirectionWordsOfBothPrograms) {
  for (const char* key : {"corvane", "halvorn"}) {
    auto gear = MakeGear(key);
    Workspace ws(*gear);
    StartUp(ws);
    const float c = ws.run.RevArmCentre;
    const bool halvorn = std::string_view(key) == "halvorn";
    EXPECT_EQ(DirectionWord(ws, c), "Cen") << key;
    EXPECT_EQ(DirectionWord(ws, c + 0.1f), halvorn ? "Fwd" : "Rev") << key;
    EXPECT_EQ(DirectionWord(ws, c - 0.1f), halvorn ? "Rev" : "Fwd") << key;
    // Mid gear fills positions 1..3 with the centre and the two normal full-gear positions,
    // and the dialog names them in the gear's own sense.
    EXPECT_EQ(DirectionWord(ws, ws.run.RevArmSet[2]), "Fwd") << key;
  }
}

}  // namespace
}  // namespace gearsim
