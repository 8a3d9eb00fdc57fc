// Exact valve events against an independent check of each crossing, on both nominal gears and
// all three cylinders.
#include "diagrams/exact_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "diagrams/diagram_frame.h"
#include "diagrams/valve_event_table.h"
#include "gears/gear_catalog.h"
#include "model/dimension_entry.h"

namespace gearsim {
namespace {

constexpr const char* kGears[] = {"corvane", "halvorn"};
constexpr char kCylinderLetters[] = {'R', 'C', 'L'};

using Slot = std::optional<ExactEvent> ExactEndEvents::*;
struct SlotPair {
  Slot exact;
  int opening[2];  // front, rear: index into the valve record's openings
};
constexpr SlotPair kSlotPairs[] = {
    {&ExactEndEvents::admission, {0, 2}},
    {&ExactEndEvents::cutoff, {0, 2}},
    {&ExactEndEvents::release, {1, 3}},
    {&ExactEndEvents::compression, {1, 3}},
};

float OpeningOf(const ValveRecord& r, int k) {
  const float v[] = {r.FrontSteam, r.FrontExhaust, r.RearSteam, r.RearExhaust};
  return v[k];
}

// The exact events are of the polished solve, whatever the workspace's setting: the independent
// checks compared with them solve the same way.
std::unique_ptr<Workspace> Started(const GearModel& gear) {
  auto ws = std::make_unique<Workspace>(gear);
  StartUp(*ws);
  ws->run.PolishClosures = true;
  SolveAndMap(*ws);
  return ws;
}

// Every few rows of the default table: mid gear, part and full gear on both sides.
std::vector<float> SomeOffsets(const Workspace& ws) {
  const std::vector<float> all = DefaultRevArmOffsets(ws);
  std::vector<float> some;
  for (std::size_t i = 0; i < all.size(); i += 6) some.push_back(all[i]);
  some.push_back(all[18]);
  some.push_back(all.back());
  return some;
}

// Each event, checked on a fresh copy of the gear by a fine sweep of 1e-4 degree steps from
// 0.002 degree before it to 0.002 after: the opening crosses zero the event's way inside, and
// within 0.0005 degree the piston stays within 1e-3 percent of the event's position. (Near a
// crossing the polished openings move in float steps of the pivots, a few 1e-6 long: where the port
// closes slowly, near mid gear, one step lasts several 1e-4 degree, so the sweep looks for a
// crossing, not a single one, a little wider than the tolerance.)
TEST(ExactEvents, EachCrossingLiesWithinItsToleranceOnAnIndependentBracket) {
  for (const char* key : kGears) {
    auto gear = MakeGear(key);
    auto ws = Started(*gear);
    const std::vector<float> offsets = SomeOffsets(*ws);
    const std::vector<ExactEventRow> rows = ComputeExactEventTable(*ws, offsets);
    auto check = Started(*gear);
    const auto solveAt = [&](float revArm, double driver, std::size_t c) {
      check->run.DriverAngle = WrapAngle(static_cast<float>(driver));
      check->run.RevArmPos = revArm;
      SolveWithValves(*check);
      return check->valves.cyl[c];
    };
    for (const ExactEventRow& row : rows) {
      const double turn = row.forward ? 1 : -1;
      for (std::size_t c = 0; c < 3; ++c) {
        for (int end = 0; end < 2; ++end) {
          const ExactEndEvents& e = end == 0 ? row.cyl[c].front : row.cyl[c].rear;
          for (const SlotPair& p : kSlotPairs) {
            const auto& x = e.*p.exact;
            if (!x) continue;
            const int k = p.opening[end];
            const bool opens =
                p.exact == &ExactEndEvents::admission || p.exact == &ExactEndEvents::release;
            bool crossed = false;
            float previous = 0;
            double percentFar = x->percent;
            for (int i = -20; i <= 20; ++i) {
              const ValveRecord r = solveAt(row.revArmPos, x->driverAngle + turn * i * 1e-4, c);
              const float o = OpeningOf(r, k);
              if (i > -20)
                crossed = crossed || (opens ? (previous < 0 && o >= 0) : (previous > 0 && o <= 0));
              previous = o;
              const double percent = end == 0 ? r.PistonPos / 6.4 : (640 - r.PistonPos) / 6.4;
              if (std::abs(i) <= 5 &&
                  std::fabs(percent - x->percent) > std::fabs(percentFar - x->percent))
                percentFar = percent;
            }
            EXPECT_TRUE(crossed) << key << " cyl " << c << " end " << end << " at "
                                 << x->driverAngle;
            EXPECT_NEAR(x->percent, percentFar, 1e-3) << key << " cyl " << c;
          }
        }
      }
    }
  }
}

// With lead the port opens before its dead centre: a negative crank angle; cut-off comes after
// it; and the crank angle of an event agrees with its piston position's side of the stroke.
TEST(ExactEvents, AdmissionWithLeadIsBeforeDeadCentreAndCutOffAfter) {
  for (const char* key : kGears) {
    auto gear = MakeGear(key);
    auto ws = Started(*gear);
    const std::vector<float> offsets = DefaultRevArmOffsets(*ws);
    const std::vector<ExactEventRow> rows =
        ComputeExactEventTable(*ws, std::vector<float>{offsets[18], offsets.back()});
    for (const ExactEventRow& row : rows)
      for (const ExactCylinderEvents& cyl : row.cyl)
        for (const ExactEndEvents* e : {&cyl.front, &cyl.rear}) {
          ASSERT_GT(e->lead, 0) << key;
          ASSERT_TRUE(e->admission && e->cutoff) << key;
          EXPECT_LT(e->admission->crankAngle, 0) << key;
          EXPECT_GT(e->cutoff->crankAngle, 0) << key;
          EXPECT_GT(e->cutoff->percent, 50) << key;
        }
  }
}

// The table's rows shared among threads are the rows one solver makes in order: a row takes
// nothing from the rows solved before it on the same copy, and the workers share nothing.
TEST(ExactEvents, TheTableOnSeveralThreadsIsOneSolversRowByRow) {
  const auto same = [](const std::optional<ExactEvent>& a, const std::optional<ExactEvent>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (a->percent == b->percent && a->crankAngle == b->crankAngle &&
                   a->pistonPos == b->pistonPos && a->driverAngle == b->driverAngle));
  };
  for (const char* key : kGears) {
    auto gear = MakeGear(key);
    auto ws = Started(*gear);
    const std::vector<float> offsets = DefaultRevArmOffsets(*ws);
    ExactTableCounts counts;
    const std::vector<ExactEventRow> shared = ComputeExactEventTable(*ws, offsets, &counts);
    ExactEventSolver one(*ws);
    ASSERT_EQ(shared.size(), offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      const ExactEventRow row = one.Row(offsets[i], OffsetRunsForward(*ws, offsets[i]));
      const ExactEventRow& s = shared[i];
      EXPECT_EQ(s.revArmPos, row.revArmPos) << key << " row " << i;
      EXPECT_EQ(s.forward, row.forward) << key << " row " << i;
      EXPECT_EQ(s.error, row.error) << key << " row " << i;
      for (std::size_t c = 0; c < 3; ++c) {
        for (int end = 0; end < 2; ++end) {
          const ExactEndEvents& a = end == 0 ? s.cyl[c].front : s.cyl[c].rear;
          const ExactEndEvents& b = end == 0 ? row.cyl[c].front : row.cyl[c].rear;
          const std::string where = std::string(key) + " row " + std::to_string(i) + " cyl " +
                                    std::to_string(c) + " end " + std::to_string(end);
          EXPECT_EQ(a.lead, b.lead) << where;
          EXPECT_EQ(a.maxPortOpening, b.maxPortOpening) << where;
          EXPECT_EQ(a.fullTravelOpening, b.fullTravelOpening) << where;
          for (const SlotPair& p : kSlotPairs) EXPECT_TRUE(same(a.*p.exact, b.*p.exact)) << where;
        }
      }
    }
    EXPECT_EQ(counts.solves, one.Solves()) << key;
  }
}

}  // namespace
}  // namespace gearsim

namespace gearsim {
namespace {

// A port whose valve edge barely reaches it: as the front lap grows the mid-gear port opens
// less and less, and then not at all. At every step the events and the openings say the same:
// an admission and a cut-off exactly where the port opens by more than the threshold.
TEST(ExactEvents, AnEndOpensOnlyBeyondTheThreshold) {
  auto gear = MakeGear("corvane");
  auto ws = Started(*gear);
  constexpr int kFrontValveEnd = 117;  // the valve's front end: the front steam lap
  const float nominal = GetDimension(*ws, kFrontValveEnd);
  int opened = 0, shut = 0;
  // Nominal, the port opens by 0.0132 at mid gear: the sweep runs over the last 0.001 of that
  // opening and 0.001 beyond, in steps a twentieth of the threshold's size.
  for (int k = 0; k <= 40; ++k) {
    auto changed = std::make_unique<Workspace>(*ws);
    const float lap = nominal + 0.0122f + 0.00005f * static_cast<float>(k);
    ASSERT_TRUE(EnterDimension(*changed, kFrontValveEnd, lap));
    ExactEventSolver solver(*changed);
    const ExactEventRow row = solver.Row(0, true);
    ASSERT_FALSE(row.error);
    for (const ExactCylinderEvents& c : row.cyl) {
      const bool open = c.front.fullTravelOpening > kOpeningThreshold;
      EXPECT_EQ(c.front.admission.has_value(), open) << k << " " << c.front.fullTravelOpening;
      EXPECT_EQ(c.front.cutoff.has_value(), open) << k << " " << c.front.fullTravelOpening;
      if (open) {
        EXPECT_GT(c.front.maxPortOpening, kOpeningThreshold) << k;
      }
      (open ? opened : shut) += 1;
    }
  }
  EXPECT_GT(opened, 0);  // the sweep runs from ports that open to ports that stay shut
  EXPECT_GT(shut, 0);
}

}  // namespace
}  // namespace gearsim
