// The design aids on the nominal gears: the report's aims, the sensitivities and the optimiser.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "design/design_aims.h"
#include "design/optimise.h"
#include "design/sensitivity.h"
#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "model/presentation.h"
#include "support/started_workspace.h"

namespace gearsim {
namespace {

std::unique_ptr<Workspace> Started(const GearModel& gear) {
  return testing::StartedWorkspace(gear);
}

TEST(DesignReport, ChecksEveryAimOfTheGear) {
  for (const char* key : {"corvane", "halvorn"}) {
    auto gear = MakeGear(key);
    auto ws = Started(*gear);
    const Workspace before = *ws;
    const DesignReport rep = MakeDesignReport(*ws, DesignOffsets(*ws));
    EXPECT_EQ(ws->run.DriverAngle, before.run.DriverAngle);  // the sweeps ran on a copy
    EXPECT_EQ(ws->run.RevArmPos, before.run.RevArmPos);
    EXPECT_FALSE(rep.error) << key;
    const bool conjugated = gear->Presentation().design.centreValveConjugated;
    std::size_t expected = 0;
    for (const AimRule& r : kAimRules) expected += !r.conjugatedOnly || conjugated;
    ASSERT_EQ(rep.aims.aims.size(), expected) << key;
    for (const AimCheck& a : rep.aims.aims) {
      ASSERT_TRUE(a.figure.has_value()) << key << " " << RuleOf(a.id).key;
      EXPECT_TRUE(std::isfinite(*a.figure)) << key << " " << RuleOf(a.id).key;
      EXPECT_LE(a.low, a.high) << key << " " << RuleOf(a.id).key;
    }
    // Three cranks at 120 degrees, two ends each: six beats whose spacings close the revolution.
    ASSERT_EQ(rep.aims.beatAngles.size(), 6u) << key;
    double sum = 0;
    for (double s : rep.aims.beatSpacing) sum += s;
    EXPECT_NEAR(sum, 360, 1e-9) << key;
  }
}

// A gear that cannot close: no aim is met by figures from the rows that could not be solved, and
// an aim with no sound figure at all is a warning without a figure, never a pass.
TEST(DesignReport, NoAimPassesOnRowsThatCannotClose) {
  struct Case {
    const char* gear;
    int id;
    float value;
    std::vector<float> offsets;  // empty: the design rows
    bool fullGearCloses;
  };
  const Case cases[] = {
      {"corvane", chain::kRadiusRod, 0, {}, false},      // no closure at all
      {"corvane", chain::kStroke, 0, {}, false},         // rows flagged, figures still made
      {"halvorn", conjugated::kStroke, 0, {}, false},    // the same on the conjugated gear
      {"corvane", chain::kStroke, 3, {5, -5, 6}, true},  // nominal, rows beyond its reach
  };
  for (const Case& k : cases) {
    auto gear = MakeGear(k.gear);
    auto ws = Started(*gear);
    const int id[] = {k.id};
    const float value[] = {k.value};
    const auto changed = std::make_unique<Workspace>(WithDimensions(*ws, id, value));
    const std::vector<float> offsets = k.offsets.empty() ? DesignOffsets(*changed) : k.offsets;
    const DesignReport rep = MakeDesignReport(*changed, offsets);
    const std::string what =
        std::string(k.gear) + " " + std::to_string(k.id) + "=" + std::to_string(k.value);
    ASSERT_TRUE(rep.error) << what;
    for (const ExactEventRow& r : rep.rows) ASSERT_TRUE(r.error) << what;
    // The aims are measured on their own rows (mid gear, the working cut-offs, full gear):
    // the nominal gear's are sound whatever rows the table was asked for.
    if (k.fullGearCloses) continue;
    for (const AimCheck& a : rep.aims.aims) {
      EXPECT_FALSE(a.pass) << what << " " << RuleOf(a.id).key;
      EXPECT_FALSE(a.figure.has_value()) << what << " " << RuleOf(a.id).key << " " << *a.figure;
    }
  }
}

// The documents' figures read as the windows show a fixed figure: an exact half rounds away from
// zero, a figure rounding to zero has no sign, and the C locale does not change the point.
TEST(DesignReport, FiguresReadAsTheWindowsShowThem) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {0.125, 2, "0.13"},      {-2.5, 0, "-3"}, {12.34567, 4, "12.3457"},
      {-0.00004, 4, "0.0000"}, {NAN, 2, "-"},   {-INFINITY, 1, "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(FixedFigure(c.value, c.decimals), c.text) << c.value;
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
    EXPECT_EQ(FixedFigure(1.5, 1), "1.5");
    std::setlocale(LC_NUMERIC, "C");
  }
}

TEST(Sensitivity, ZeroForADrawingDimensionAndALongerLapCutsOffEarlier) {
  auto gear = MakeGear("corvane");
  auto ws = Started(*gear);
  const std::vector<float> offsets = DesignOffsets(*ws);
  const int ids[] = {chain::kCylBoreDia, chain::kValveEndWidthFront};
  const std::vector<DimensionSensitivity> s = ComputeSensitivity(*ws, ids, offsets);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_FALSE(s[0].error || s[1].error);
  EXPECT_EQ(s[0].cutoffDifferenceEffect, 0);
  EXPECT_EQ(s[0].leadEffect, 0);
  for (const RowDeltas& r : s[0].rows)
    for (const auto& cyl : r)
      for (const EventDelta& e : cyl) EXPECT_EQ(*e.cutoff, 0);
  // A wider front valve head is more front steam lap: the front port closes sooner and opens
  // later, on every cylinder at every position.
  EXPECT_GT(s[1].cutoffDifferenceEffect, 0);
  for (const RowDeltas& r : s[1].rows)
    for (const auto& cyl : r) {
      ASSERT_TRUE(cyl[0].cutoff.has_value());
      EXPECT_LT(*cyl[0].cutoff, 0);
      EXPECT_LT(*cyl[0].lead, 0);
    }
}

// Per 1 % of the value is the per-unit slope times a hundredth of the value; near mid gear the
// radius rod moves the cut-off far from linearly (its marks are set) while a valve head width
// stays linear there.
TEST(Sensitivity, PerPercentScalesThePerUnitSlopeAndMarksWhereTheEventBends) {
  auto gear = MakeGear("corvane");
  auto ws = Started(*gear);
  const float nearMid[] = {0.05f, -0.05f};
  const int ids[] = {chain::kRadiusRod, chain::kValveEndWidthFront};
  const auto unit = ComputeSensitivity(*ws, ids, nearMid, SensitivityScale::PerUnit);
  const auto pct = ComputeSensitivity(*ws, ids, nearMid, SensitivityScale::PerPercent);
  ASSERT_EQ(unit.size(), 2u);
  ASSERT_EQ(pct.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const double hundredth = 0.01 * std::fabs(unit[i].value);
    EXPECT_NEAR(pct[i].cutoffDifferenceEffect, unit[i].cutoffDifferenceEffect * hundredth,
                1e-9 + 1e-6 * pct[i].cutoffDifferenceEffect);
    ASSERT_TRUE(pct[i].rows[0][0][0].cutoff && unit[i].rows[0][0][0].cutoff);
    EXPECT_NEAR(*pct[i].rows[0][0][0].cutoff, *unit[i].rows[0][0][0].cutoff * hundredth, 1e-6);
  }
  EXPECT_TRUE(unit[0].cutoffDifferenceNonLinear);
  EXPECT_TRUE(unit[0].rows[0][0][0].nonLinear);
  EXPECT_FALSE(unit[1].cutoffDifferenceNonLinear);
  EXPECT_FALSE(unit[1].leadNonLinear);
  for (const RowDeltas& r : unit[1].rows)
    for (const auto& cyl : r)
      for (const EventDelta& e : cyl) EXPECT_FALSE(e.nonLinear);
}

// At rows the gear cannot close the events mean nothing: they give no change and rank no
// dimension, and the dimension is flagged.
TEST(Sensitivity, RowsThatCannotCloseGiveNoChange) {
  auto gear = MakeGear("corvane");
  auto ws = Started(*gear);
  const float beyond[] = {5, -5};  // beyond what the linkage can follow
  const int ids[] = {chain::kValveRockerPivHorz, chain::kRadiusRod};
  for (const DimensionSensitivity& s : ComputeSensitivity(*ws, ids, beyond)) {
    EXPECT_TRUE(s.error) << s.id;
    EXPECT_EQ(s.cutoffDifferenceEffect, 0) << s.id;
    EXPECT_EQ(s.leadEffect, 0) << s.id;
    for (const RowDeltas& r : s.rows)
      for (const auto& cyl : r)
        for (const EventDelta& e : cyl) {
          EXPECT_FALSE(e.lead.has_value()) << s.id;
          EXPECT_FALSE(e.cutoff.has_value()) << s.id;
        }
  }
}

// The figure of an aim (NaN when the gear has none or it was not measured).
double AimFigure(const Workspace& ws, std::string_view key) {
  const DesignAims d = MeasureAims(ws);
  const AimCheck* a = FindAim(d.aims, *AimOfKey(key));
  return a && a->figure ? *a->figure : NAN;
}

// A rod of either gear detuned by 2-4 % (some of them past the point where the gear closes) is
// brought back near its nominal length by the default aims, and the result is no worse than the
// nominal design on the guarded aims it does not optimise.
TEST(Optimise, RecoversDetunedRodsNoWorseThanNominalOnTheGuardedAims) {
  struct Case {
    const char* gear;
    int id;
    float detuned;
  };
  const Case cases[] = {{"corvane", chain::kRadiusRod, 3.3f},
                        {"corvane", chain::kRadiusRod, 3.476f},
                        {"halvorn", conjugated::kRadiusRodLength, 9.27f},
                        {"halvorn", conjugated::kMainRodLength, 17.0f}};
  for (const Case& c : cases) {
    auto gear = MakeGear(c.gear);
    auto ws = Started(*gear);
    const float nominal = GetDimension(*ws, c.id);
    const int one[] = {c.id};
    const float detuned[] = {c.detuned};
    const auto start = std::make_unique<Workspace>(WithDimensions(*ws, one, detuned));
    OptimiseProblem p;
    p.vary = {DefaultBounds(*start, c.id)};
    const OptimiseResult r = Optimise(*start, p);
    ASSERT_TRUE(r.possible) << c.gear << " " << c.id << ": " << r.message;
    EXPECT_TRUE(r.feasible) << c.gear << " " << c.id;
    EXPECT_NEAR(r.best[0], nominal, 0.005 * nominal) << c.gear << " " << c.id;
    EXPECT_LT(r.bestGoal, r.startGoal);
    const float best[] = {r.best[0]};
    const auto found = std::make_unique<Workspace>(WithDimensions(*ws, one, best));
    const auto atNominal = std::make_unique<Workspace>(WithDimensions(*ws, one, {&nominal, 1}));
    const DesignAims nominalAims = MeasureAims(*atNominal);
    for (std::string_view key : kGuardedAims) {
      const std::optional<AimId> id = AimOfKey(key);
      const AimCheck* a = id ? FindAim(nominalAims.aims, *id) : nullptr;
      if (a == nullptr || !a->figure) continue;  // not an aim of this gear
      EXPECT_LE(AimFigure(*found, key), *a->figure + kGuardSlack * (a->high - a->low))
          << c.gear << " " << key;
    }
  }
}

// A start where the gear cannot close (the radius rod beyond its bounds, or not a number at all)
// is replaced by a design within the bounds that closes; only when none closes is the problem
// impossible, and then the message says whether the given design itself closes.
TEST(Optimise, FindsADesignThatClosesFromAStartThatDoesNot) {
  auto gear = MakeGear("corvane");
  auto ws = Started(*gear);
  const int one[] = {chain::kRadiusRod};
  for (float given : {5.0f, NAN}) {
    const float value[] = {given};
    const auto start = std::make_unique<Workspace>(WithDimensions(*ws, one, value));
    OptimiseProblem p;
    p.vary = {{chain::kRadiusRod, 3, 4}};
    const OptimiseResult r = Optimise(*start, p);
    ASSERT_TRUE(r.possible) << given << ": " << r.message;
    EXPECT_NE(r.startFrom, "the design as given");
    ASSERT_TRUE(std::isfinite(r.best[0]));
    EXPECT_GE(r.best[0], 3);
    EXPECT_LE(r.best[0], 4);
    EXPECT_LT(r.bestGoal, kImpossiblePenalty);
    // An ID without bounds on a design without a value takes them about the nominal value.
    const VariedDimension d = DefaultBounds(*start, chain::kRadiusRod);
    EXPECT_TRUE(std::isfinite(d.min) && std::isfinite(d.max));
  }
  // Bounds that hold no closing design, while the design as given (the nominal) closes.
  OptimiseProblem none;
  none.vary = {{chain::kRadiusRod, 5, 6}};
  OptimiseLimits quick;
  quick.startSamples = 4;
  const OptimiseResult r = Optimise(*ws, none, quick);
  EXPECT_FALSE(r.possible);
  EXPECT_NE(r.message.find("the design as given closes the gear"), std::string::npos) << r.message;
}

// A constraint the unconstrained optimum would break holds the design at its limit and is
// reported as binding.
TEST(Optimise, AConstraintThatHoldsTheDesignBinds) {
  auto gear = MakeGear("corvane");
  auto ws = Started(*gear);
  OptimiseProblem p;
  // The shortest full-gear cut-off is 69.42 %; the best front head width for equal cut-off
  // alone leaves it near there, a wider head cuts off sooner. (Unguarded: the wider head costs
  // front lead, which a guard would not give.)
  p.vary = {DefaultBounds(*ws, chain::kValveEndWidthFront)};
  p.constraints = {{"full-gear-cutoff", 60, 69}};
  p.guard = false;
  const OptimiseResult r = Optimise(*ws, p);
  ASSERT_TRUE(r.possible) << r.message;
  EXPECT_TRUE(r.feasible);
  ASSERT_FALSE(r.constraints.empty());
  EXPECT_EQ(r.constraints[0].constraint.key, "full-gear-cutoff");
  EXPECT_EQ(r.constraints[0].state, ConstraintState::Binds);
  ASSERT_TRUE(r.constraints[0].after.has_value());
  EXPECT_NEAR(*r.constraints[0].after, 69, 0.01);
}

TEST(Optimise, RefusesProblemsThatCannotBeSearched) {
  auto gear = MakeGear("corvane");
  auto ws = Started(*gear);
  const int id = chain::kValveEndWidthFront;
  const VariedDimension good = DefaultBounds(*ws, id);
  struct Case {
    const char* what;
    OptimiseProblem problem;
  };
  const Case cases[] = {
      {"nothing varied", {{}, {}, {}, true}},
      {"inverted bounds", {{{id, good.max, good.min}}, {}, {}, true}},
      {"unknown dimension", {{{999, 0, 1}}, {}, {}, true}},
      {"unknown aim", {{good}, {{"bogus", 1}}, {}, true}},
      {"negative weight", {{good}, {{"equal-cutoff", -1}}, {}, true}},
      {"every weight 0", {{good}, {{"equal-cutoff", 0}}, {}, true}},
      {"unknown constraint aim", {{good}, {}, {{"bogus", 0, 1}}, true}},
      {"constraint low above high", {{good}, {}, {{"full-gear-cutoff", 80, 70}}, true}},
  };
  for (const Case& c : cases)
    EXPECT_THROW(Optimise(*ws, c.problem), std::invalid_argument) << c.what;
}

}  // namespace
}  // namespace gearsim
