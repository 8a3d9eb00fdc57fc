// The dimension dialogs' field rules without a window: the grids of both gears, the key filter,
// the commit of gray and limit fields, the resets and "Close".
#include "controls/dimension_field_edit.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "model/dynamic_variables.h"
#include "model/presentation.h"
#include "model/workspace.h"
#include "support/gear_at_start.h"

namespace gearsim {
namespace {

// A gear at its start-up state together with what a dialog user does to it. Type sends each key
// through FilterFieldKey, which may set the edit mark in ws->dynamic, and then hands the finished
// text to CommitField, which writes the dimension and, for gray fields, the dynamic variables and
// the undo stack. Tests read those effects back from ws, so a test that needs untouched start-up
// values builds its own Program.
struct Program : testing::GearAtStart {
  using GearAtStart::GearAtStart;
  const DimensionDialogs& dialogs() const { return gear->Presentation().dimensionDialogs; }
  // Searches the frame grid, then the cylinder grid; cylinder ids start at 100, so one id cannot
  // match in both. An unknown id fails the test but still returns the first frame field, because a
  // reference has to be returned and the caller goes on running.
  const DimensionField& Field(int id) const {
    for (const auto* layout : {&dialogs().frame, &dialogs().cylinder})
      for (const DimensionField& f : layout->fields)
        if (f.id == id) return f;
    ADD_FAILURE() << "no field " << id;
    return dialogs().frame.fields[0];
  }
  // Types `text` key by key into field `id` (as the dialog's filter lets it through) and leaves
  // the field.
  CommitResult Type(int id, std::string_view keys, std::string text = {}) {
    // Each key is judged against the text left by the keys before it, and keys that are dropped or
    // move the focus leave that text as it is. Typing "1.37-5" therefore gives "1.375".
    for (char k : keys)
      if (FilterFieldKey(ws->dynamic, Field(id), k, text) == KeyVerdict::Accept) {
        // The filter accepts a backspace whatever the text holds, and pop_back on an empty string
        // is undefined, hence the check for empty.
        if (k == kBackspaceKey) {
          if (!text.empty()) text.pop_back();
        } else {
          text += k;
        }
      }
    // The commit runs even when no key was typed, as leaving a field does. A caller can pass only
    // `text` to commit a string that the key filter would not have let through.
    return CommitField(*ws, Field(id), text);
  }
};

// The grids are written against the gears' registries: every gray field must name a dimension
// the gear has, by the same variable name, and no two fields may share an id or a grid cell.
TEST(DimensionGrids, MatchTheRegistriesOfBothGears) {
  for (const char* key : {"corvane", "halvorn"}) {
    SCOPED_TRACE(key);
    Program p(key);
    // Counted over both dialogs, so each gear must have one norm field and one max field in total,
    // wherever they are placed.
    int limits = 0;
    for (bool cylinder : {false, true}) {
      const DimensionDialogLayout& layout = cylinder ? p.dialogs().cylinder : p.dialogs().frame;
      // Fresh sets for each dialog: a frame field and a cylinder field may occupy the same cell,
      // two fields of one dialog may not.
      std::set<int> ids;
      std::set<std::pair<int, int>> cells;
      for (const DimensionField& f : layout.fields) {
        SCOPED_TRACE(f.id);
        EXPECT_TRUE(ids.insert(f.id).second);
        EXPECT_TRUE(cells.insert({f.column, f.fieldRow}).second);
        EXPECT_GE(f.column, 1);
        EXPECT_LE(f.column, cylinder ? 2 : 3);
        // Columns count from 1 while fieldX is indexed from 0.
        EXPECT_GT(layout.fieldX[static_cast<std::size_t>(f.column - 1)], 0);
        // The cylinder dialog's number 30 has id 130, which keeps the two dialogs' ids apart in
        // the calls that take an id alone.
        EXPECT_EQ(f.id, cylinder ? 100 + f.number : f.number);
        // Null for an id that the gear's registry lacks, which is what a calculated field must
        // give.
        const DimensionInfo* d = LookUpDimension(*p.gear, f.id);
        switch (f.role) {
          case FieldRole::Recorded:
            // ASSERT rather than EXPECT, since the checks below dereference d.
            ASSERT_NE(d, nullptr);
            // The registry's name is the field's short label on the undo line.
            EXPECT_FALSE(d->variableName.empty());
            EXPECT_LE(d->variableName.size(), kMaxLabelLength);
            EXPECT_TRUE(IsDynamicId(*p.gear, f.id));
            break;
          case FieldRole::NormLimit:
            EXPECT_EQ(f.id, p.gear->RevArmToCentNormId());
            ++limits;
            break;
          case FieldRole::MaxLimit:
            EXPECT_EQ(f.id, p.gear->RevArmToCentMaxId());
            ++limits;
            break;
          case FieldRole::Calculated:
            // A calculated field has no stored dimension behind it, so it needs its own function
            // to supply the value and must not be selectable as a dynamic variable.
            EXPECT_EQ(d, nullptr);
            EXPECT_NE(f.calculated, nullptr);
            EXPECT_FALSE(IsDynamicId(*p.gear, f.id));
            break;
        }
      }
      // Every dimension of the registry has its field.
      for (const DimensionInfo& d :
           cylinder ? p.gear->CylinderDimensions() : p.gear->FrameDimensions())
        EXPECT_TRUE(ids.count(d.id)) << d.id;
    }
    EXPECT_EQ(limits, 2);
  }
}

// Fixed notation is cut from the right: 1234567.000 has eleven characters and loses its last zero.
TEST(FieldText, ThreeDecimalsCutToTenCharacters) {
  EXPECT_EQ(FieldText(72), "72.000");
  EXPECT_EQ(FieldText(0.5f), "0.500");
  EXPECT_EQ(FieldText(-2.3f), "-2.300");
  EXPECT_EQ(FieldText(1234567), "1234567.00");
  // A dimension typed as 1e42 is kept as the largest float: its first ten digits would read as
  // another number, so it shows in exponent form.
  EXPECT_EQ(FieldText(3.4028235e38f), "3.4028e+38");
  // The minus sign takes one of the ten characters, so the mantissa shows one decimal fewer than
  // for the positive value.
  EXPECT_EQ(FieldText(-3.4028235e38f), "-3.403e+38");
}

// One key pressed in a field that already holds `text`. The verdict is expected of gray and limit
// fields alike; marksTyped is expected of the gray field only.
struct KeyCase {
  char key;
  const char* text;
  KeyVerdict verdict;
  // Follows the key and not the verdict: a second point is dropped and Enter adds no text, yet
  // both mark the field as typed, while a letter does not.
  bool marksTyped;
};

class KeyFilter : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilter, GrayFieldsMarkEveryAcceptedKeyLimitFieldsNone) {
  const KeyCase c = GetParam();
  Program p("corvane");
  EXPECT_EQ(FilterFieldKey(p.ws->dynamic, p.Field(chain::kRadiusRod), c.key, c.text), c.verdict);
  EXPECT_EQ(p.ws->dynamic.EditModified, c.marksTyped);

  // The gray field may have left the mark set, which would hide whether the limit field sets it
  // too.
  p.ws->dynamic.EditModified = false;
  EXPECT_EQ(FilterFieldKey(p.ws->dynamic, p.Field(chain::kRevArmToCentMax), c.key, c.text),
            c.verdict);
  EXPECT_FALSE(p.ws->dynamic.EditModified);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilter,
    ::testing::Values(
        KeyCase{'7', "3.3", KeyVerdict::Accept, true}, KeyCase{'0', "", KeyVerdict::Accept, true},
        KeyCase{'.', "33", KeyVerdict::Accept, true}, KeyCase{'-', "", KeyVerdict::Accept, true},
        KeyCase{kBackspaceKey, "3.3", KeyVerdict::Accept, true},
        // A second point or minus is dropped, though the key was accepted.
        KeyCase{'.', "3.3", KeyVerdict::Drop, true}, KeyCase{'-', "-3", KeyVerdict::Drop, true},
        // A minus typed after the number would show "1.37-5" and store 1.37.
        KeyCase{'-', "1.37", KeyVerdict::Drop, true},
        KeyCase{kEnterKey, "3.3", KeyVerdict::MoveFocusToClose, true},
        KeyCase{'a', "3.3", KeyVerdict::Drop, false}, KeyCase{'e', "3", KeyVerdict::Drop, false},
        KeyCase{'+', "3", KeyVerdict::Drop, false}, KeyCase{' ', "3", KeyVerdict::Drop, false}));

// The last argument is the caret position. At 0 the minus goes in front of "3.3"; at 1, or at 99
// past the end, it would land behind a digit. A text that already has a minus refuses another even
// at 0. The parameterised cases pass no position and are judged as typing at the end.
TEST(KeyFilter, AMinusGoesInOnlyAtTheStart) {
  Program p("corvane");
  EXPECT_EQ(FilterFieldKey(p.ws->dynamic, p.Field(chain::kRadiusRod), '-', "3.3", 0),
            KeyVerdict::Accept);
  EXPECT_EQ(FilterFieldKey(p.ws->dynamic, p.Field(chain::kRadiusRod), '-', "3.3", 1),
            KeyVerdict::Drop);
  EXPECT_EQ(FilterFieldKey(p.ws->dynamic, p.Field(chain::kRadiusRod), '-', "-3.3", 0),
            KeyVerdict::Drop);
  EXPECT_EQ(FilterFieldKey(p.ws->dynamic, p.Field(chain::kRadiusRod), '-', "3.3", 99),
            KeyVerdict::Drop);
  p.Type(chain::kRadiusRod, "1.37-5");
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, chain::kRadiusRod), 1.375f);
}

// Even Enter is dropped here, whereas gray and limit fields answer it by moving the focus to
// "Close".
TEST(KeyFilter, CalculatedFieldsTakeNoKey) {
  Program p("halvorn");
  const DimensionField& f = p.Field(130);
  for (char k : {'1', '.', kBackspaceKey, kEnterKey})
    EXPECT_EQ(FilterFieldKey(p.ws->dynamic, f, k, "1.5"), KeyVerdict::Drop);
  EXPECT_FALSE(p.ws->dynamic.EditModified);
  const float before = FieldValue(*p.ws, f);
  // The text is ignored, because the field's value is worked out from other dimensions and there
  // is nowhere to store 99.
  CommitField(*p.ws, f, "99");
  EXPECT_EQ(FieldValue(*p.ws, f), before);
}

// The commit puts the dimension in slot 1 of the dynamic variables under its registry name, but
// with no key marked as typed there is no change to undo.
TEST(FieldCommit, LeavingWithoutTypingSelectsButRecordsNoUndo) {
  Program p("corvane");
  p.Type(chain::kRadiusRod, "", FieldText(GetDimension(*p.ws, chain::kRadiusRod)));
  EXPECT_EQ(p.ws->dynamic.DynamicVariables[1].VariableId, chain::kRadiusRod);
  EXPECT_EQ(p.ws->dynamic.DynamicVariables[1].label, "Radius Rod");
  EXPECT_EQ(p.ws->dynamic.UndoCount, 0);
}

// A value finer than the field's three decimals (from a data file, or the optimiser) survives a
// visit to its field, in the dimension and in the dynamic variable the visit selects; a typed
// text is stored as typed, and so are the limit fields.
TEST(FieldCommit, AVisitedFieldKeepsTheValueItsTextRounds) {
  Program p("halvorn");
  const int id = p.dialogs().frame.fields[0].id;
  // Shown as "-0.004". Storing that text back would shift the dimension by 0.00017 on a mere
  // visit.
  SetDimension(*p.ws, id, -0.00417f);
  const std::string shown = FieldText(-0.00417f);
  p.Type(id, "", shown);
  EXPECT_EQ(GetDimension(*p.ws, id), -0.00417f);
  EXPECT_EQ(p.ws->dynamic.DynamicVariables[1].value, -0.00417f);
  p.Type(id, "\b5", shown);  // "-0.005"
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, id), -0.005f);

  // Limit fields take another path through the commit, so the same rule is checked for them:
  // 0.40042 is shown as "0.400" and must stay 0.40042.
  const int norm = p.gear->RevArmToCentNormId();
  SetDimension(*p.ws, norm, 0.40042f);
  p.Type(norm, "", FieldText(0.40042f));
  EXPECT_EQ(GetDimension(*p.ws, norm), 0.40042f);
}

TEST(FieldCommit, ATypedChangeIsOneUndoEntry) {
  Program p("corvane");
  // Gives the undo record a known old value; setting the dimension directly adds no entry of its
  // own.
  SetDimension(*p.ws, chain::kDriverDia, 72);
  p.Type(chain::kDriverDia, "80");
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, chain::kDriverDia), 80);
  ASSERT_EQ(p.ws->dynamic.UndoCount, 1);
  // The stack is read from index 1, which holds the newest entry.
  const UndoRecord& r = p.ws->dynamic.UndoStack[1];
  EXPECT_EQ(r.VariableId, chain::kDriverDia);
  EXPECT_FLOAT_EQ(r.oldValue, 72);
  EXPECT_FLOAT_EQ(r.newValue, 80);
  EXPECT_EQ(r.label, "Driver Dia");
  // The commit must clear the mark, or the next field visited would record an undo without having
  // been typed in.
  EXPECT_FALSE(p.ws->dynamic.EditModified);
  EXPECT_FLOAT_EQ(p.ws->dynamic.DynamicVariables[1].value, 80);

  // The next field left untouched adds none.
  p.Type(chain::kStroke, "", FieldText(GetDimension(*p.ws, chain::kStroke)));
  EXPECT_EQ(p.ws->dynamic.UndoCount, 1);
  // The cylinder dialog records its own ids.
  p.Type(chain::kCylBoreLength, "\b\b\b4.5", "4.0");
  // The newer change has taken index 1, in the undo stack and in the dynamic variables alike.
  EXPECT_EQ(p.ws->dynamic.UndoStack[1].VariableId, chain::kCylBoreLength);
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, chain::kCylBoreLength), 4.5f);
  EXPECT_EQ(p.ws->dynamic.DynamicVariables[1].VariableId, chain::kCylBoreLength);
}

TEST(FieldCommit, MalformedOrEmptyTextStoresItsLeadingNumber) {
  Program p("halvorn");
  p.Type(conjugated::kMainRodLength, "", "");
  EXPECT_EQ(GetDimension(*p.ws, conjugated::kMainRodLength), 0);
  // Passed as finished text because the filter would drop this minus. Reading stops at the first
  // character that cannot continue the number, so 12 is stored.
  p.Type(conjugated::kMainRodLength, "", "12-5");
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, conjugated::kMainRodLength), 12);
}

// Some dimensions are a coordinate of a fixed pivot and live in the workspace's pivot table. A
// commit that wrote only the dimension list would leave the drawn and solved gear where it was.
TEST(FieldCommit, PivotStoredDimensionsLandInThePivotTable) {
  struct Case {
    const char* program;
    int id;
    int pivot;
    bool horizontal;
  };
  for (const Case& c :
       {Case{"corvane", chain::kExpanLinkPivVert, chain::kRightLinkPivot, false},
        Case{"corvane", chain::kExpanLinkPivHorz, chain::kRightLinkPivot, true},
        Case{"corvane", chain::kMidSprocketPivHorz, chain::kMidSprocket, true},
        Case{"corvane", chain::kCrankSprocketPivVert, chain::kCrankSprocket, false},
        Case{"corvane", chain::kPlungerGuideVert, chain::kRightPlungerFront, false},
        Case{"corvane", chain::kReverseArmPivHorz, chain::kReverseArmPivot, true},
        Case{"halvorn", conjugated::kLinkCentrePivVert, conjugated::kLinkPivot, false},
        Case{"halvorn", conjugated::kReverseArmPivHorz, conjugated::kReverseArmPivot, true},
        Case{"halvorn", conjugated::kLever12PivotHorz, conjugated::kLever12Pivot, true}}) {
    SCOPED_TRACE(std::string(c.program) + " " + std::to_string(c.id));
    Program p(c.program);
    // No key is typed, yet the value is stored, because the text differs from what the field would
    // show for the present value.
    p.Type(c.id, "", "7.125");
    const float stored = c.horizontal ? p.ws->pivots.H[c.pivot] : p.ws->pivots.V[c.pivot];
    EXPECT_FLOAT_EQ(stored, 7.125f);
  }
}

// The commit itself updates the offsets in the run state; no solve runs between typing and the
// check.
TEST(FieldCommit, GearOffsetsSetTheShownOffsets) {
  Program p("corvane");
  p.Type(chain::kCentGearVertOffset, "", "1.5");
  p.Type(chain::kLeftGearVertOffset, "", "-2");
  EXPECT_FLOAT_EQ(p.ws->run.CentGearShownOffset, 1.5f);
  EXPECT_FLOAT_EQ(p.ws->run.LeftGearShownOffset, -2);
}

TEST(LimitFields, NormAboveMaxPullsTheUsedPositionsIn) {
  Program p("corvane");
  auto& set = p.ws->run.RevArmSet;
  const float c = p.ws->run.RevArmCentre;
  // Two used positions are put outside the limit, one on either side, to show that both ends are
  // pulled in.
  set[4] = c + 2;
  set[5] = c - 2;
  const float max = GetDimension(*p.ws, chain::kRevArmToCentMax);
  const CommitResult r = p.Type(chain::kRevArmToCentNorm, std::to_string(max + 0.1f));
  // The scroll bar's range comes from the max limit, so a change of the norm leaves it alone.
  EXPECT_FALSE(r.revArmRangeChanged);
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, chain::kRevArmToCentNorm), max);
  EXPECT_FLOAT_EQ(set[4], c + max);
  EXPECT_FLOAT_EQ(set[5], c - max);
  EXPECT_FLOAT_EQ(set[2], c - 0.4f);  // already inside
  EXPECT_EQ(set[6], 0);               // unused positions stay unused
  // Neither limit touches the register or the stack.
  EXPECT_EQ(p.ws->dynamic.UndoCount, 0);
  EXPECT_TRUE(SlotIsPlaceholder(p.ws->dynamic, 1));
}

TEST(LimitFields, MaxBelowNormClampsAllNineAndSetsTheBarRange) {
  Program p("corvane");
  const float c = p.ws->run.RevArmCentre;
  const float norm = 0.4f;  // the bar reaches a thousand steps a unit of it either side
  SetDimension(*p.ws, chain::kRevArmToCentNorm, norm);
  const CommitResult r = p.Type(chain::kRevArmToCentMax, std::to_string(norm - 0.1f));
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, chain::kRevArmToCentMax), norm);
  EXPECT_TRUE(r.revArmRangeChanged);
  EXPECT_EQ(r.revArmRange, (RevArmScrollRange{-400, 400}));
  // Unlike the norm field, this path does not skip unused positions: the zeros lie below the range
  // and are pulled up to its lower end.
  for (int k = 4; k <= 9; ++k) EXPECT_FLOAT_EQ(p.ws->run.RevArmSet[k], c - norm);
  EXPECT_EQ(p.ws->dynamic.UndoCount, 0);

  Program h("halvorn");
  const CommitResult wide = h.Type(conjugated::kRevArmToCentMax, "\b\b\b2.5", "1.1");
  EXPECT_EQ(wide.revArmRange, (RevArmScrollRange{-2500, 2500}));
  // Widening the limit leaves an unused position at 0.
  EXPECT_EQ(h.ws->run.RevArmSet[4], 0);
}

// The last argument of ResetDialogDimensions tells the two stages apart: false for the mouse
// press, true for the completed click. Both restore the dimensions and only the second empties the
// undo stack.
TEST(DialogReset, MouseDownKeepsTheStackTheCompletedClickClearsIt) {
  Program p("corvane");
  const float linkPivot = GetDimension(*p.ws, chain::kExpanLinkPivHorz);
  const float port = GetDimension(*p.ws, chain::kCylPort);
  p.Type(chain::kExpanLinkPivHorz, "\b9", FieldText(linkPivot));
  p.Type(chain::kCylPort, "\b3", FieldText(port));
  ASSERT_EQ(p.ws->dynamic.UndoCount, 2);
  const float typedPort = GetDimension(*p.ws, chain::kCylPort);
  // Guards the test itself: if typing had changed nothing, the reset checks below would pass
  // without proving anything.
  ASSERT_NE(p.ws->pivots.H[chain::kRightLinkPivot], linkPivot);
  ASSERT_NE(typedPort, port);

  ResetDialogDimensions(*p.ws, DimensionDialogKind::Frame, false);
  EXPECT_FLOAT_EQ(p.ws->pivots.H[chain::kRightLinkPivot], linkPivot);
  EXPECT_EQ(GetDimension(*p.ws, chain::kCylPort), typedPort);  // cylinders are left alone
  EXPECT_TRUE(SlotIsPlaceholder(p.ws->dynamic, 1));
  EXPECT_EQ(p.ws->dynamic.UndoCount, 2);

  // The stack is shared by both dialogs, so the frame's reset also discards the undo entry of the
  // cylinder port, whose typed value stays until the cylinder reset below.
  ResetDialogDimensions(*p.ws, DimensionDialogKind::Frame, true);
  EXPECT_EQ(p.ws->dynamic.UndoCount, 0);
  EXPECT_FALSE(p.ws->dynamic.UndoEnabled(DynamicWindow::Main));

  ResetDialogDimensions(*p.ws, DimensionDialogKind::Cylinder, true);
  EXPECT_FLOAT_EQ(GetDimension(*p.ws, chain::kCylPort), port);
}

// This pivot is edited in the cylinder dialog but stored in the pivot table, so the cylinder reset
// has to write there as well.
TEST(DialogReset, CylinderResetRestoresTheLeverPivot) {
  Program p("halvorn");
  const float before = p.ws->pivots.H[conjugated::kLever12Pivot];
  p.Type(conjugated::kLever12PivotHorz, "1");
  ASSERT_NE(p.ws->pivots.H[conjugated::kLever12Pivot], before);
  ResetDialogDimensions(*p.ws, DimensionDialogKind::Cylinder, true);
  EXPECT_FLOAT_EQ(p.ws->pivots.H[conjugated::kLever12Pivot], before);
}

TEST(DialogClose, RecomputesMidGearInBothPrograms) {
  for (auto [key, id] : {std::pair<const char*, int>{"corvane", chain::kRadiusRod},
                         std::pair<const char*, int>{"halvorn", conjugated::kRadiusRodLength}}) {
    SCOPED_TRACE(key);
    Program p(key);
    const float centre = p.ws->run.RevArmCentre;
    // The backspaces find an empty text and do nothing; the field is left with 2.5.
    p.Type(id, "\b\b\b\b\b\b2.5", "");
    // Moves the arm off centre and plants a cut-off text, so that the checks show "Close"
    // returning the arm to the new mid gear and blanking a figure worked out for the old one.
    p.ws->run.RevArmPos = centre + 0.2f;
    p.ws->display.CutOffText[2] = "25.0";
    CloseDimensionDialog(*p.ws);
    const RunState& run = p.ws->run;
    EXPECT_NE(run.RevArmCentre, centre);
    EXPECT_EQ(run.RevArmPos, run.RevArmCentre);
    EXPECT_EQ(run.RevArmSet[1], run.RevArmCentre);
    EXPECT_EQ(p.ws->display.CutOffText[2], "");
  }
}

// Any number a field accepts is stored and left to the solver's guards: no entry may crash or
// hang the next tick or the mid-gear calculation of "Close", or disturb another dimension.
TEST(FieldCommit, ImpossibleValuesAreStoredAndSurvived) {
  for (const char* key : {"corvane", "halvorn"}) {
    SCOPED_TRACE(key);
    Program p(key);
    for (bool cylinder : {false, true}) {
      const DimensionDialogLayout& layout = cylinder ? p.dialogs().cylinder : p.dialogs().frame;
      for (const DimensionField& f : layout.fields) {
        if (f.role != FieldRole::Recorded) continue;
        // Zero provokes divisions by zero, the row of nines exceeds the range of a float, and 1e30
        // fits but overflows once squared. The texts go straight to CommitField, since the key
        // filter would drop the "e".
        for (const char* text : {"0", "-99999999999999999999999999999999999999999", "1e30"}) {
          SCOPED_TRACE(std::to_string(f.id) + " " + text);
          const float before = GetDimension(*p.ws, f.id);
          const DimensionSet others = p.ws->dims;
          CommitField(*p.ws, f, text);
          // Solves with the bad value at the old arm position, lets "Close" recompute mid gear
          // from it, then solves again from the position that gave.
          SolveAndMap(*p.ws);
          CloseDimensionDialog(*p.ws);
          SolveAndMap(*p.ws);
          DimensionSet expected = others;
          // Dimensions kept in the pivot table have no changed entry here, so the whole list must
          // equal the copy. For the others the stored value is read back, because the commit may
          // have limited the typed number.
          if (LookUpDimension(*p.gear, f.id)->pivot < 0) expected[f.id] = GetDimension(*p.ws, f.id);
          EXPECT_EQ(p.ws->dims.value, expected.value);
          CommitField(*p.ws, f, FieldText(before));
          // The text above holds only three decimals; setting the exact value keeps rounding from
          // building up over the fields still to come.
          SetDimension(*p.ws, f.id, before);
        }
      }
    }
  }
}

// With spacings of 4 (left to centre) and 11 (right to left), h is 2 and s1 is (11 - 2) / 3 = 3,
// so fields 130, 131, 132 and 129 show 2, 3, 6 and 5.
TEST(CalculatedFields, ShowTheLeverArmsFromTheValveSpacing) {
  Program p("halvorn");
  const float h = GetDimension(*p.ws, conjugated::kLeftValveToCentValve) / 2;
  const float s1 = (GetDimension(*p.ws, conjugated::kRightValveToLeftValve) - h) / 3;
  EXPECT_FLOAT_EQ(FieldValue(*p.ws, p.Field(130)), h);
  EXPECT_FLOAT_EQ(FieldValue(*p.ws, p.Field(131)), s1);
  EXPECT_FLOAT_EQ(FieldValue(*p.ws, p.Field(132)), 2 * s1);
  EXPECT_FLOAT_EQ(FieldValue(*p.ws, p.Field(129)), h + s1);
  // Field 128 reads a result of the solver rather than a dimension, and reads it at the moment of
  // the call, so a value planted here shows up at once.
  p.ws->out.CentCylCentreVert = 2.25f;
  EXPECT_FLOAT_EQ(FieldValue(*p.ws, p.Field(128)), 2.25f);
}

}  // namespace
}  // namespace gearsim
