// The gear core is a value: a copy solved at another state, with other dimensions, leaves the
// original's dimensions, pivots, valve records and the chain markers' run state as they were,
// and the original solves on bit for bit as a copy taken before.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "gears/chain/chain_ids.h"
#include "gears/chain/chain_markers.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "model/workspace.h"

namespace gearsim {
namespace {

// The parts of a solved gear a copy could leak into.
void ExpectSameSolvedState(const GearCore& a, const GearCore& b, const char* gear) {
  EXPECT_EQ(a.dims.value, b.dims.value) << gear;
  // Bit for bit: pivots the gear leaves unsolved may hold a NaN, which equals nothing.
  EXPECT_EQ(std::memcmp(&a.pivots.H, &b.pivots.H, sizeof a.pivots.H), 0) << gear;
  EXPECT_EQ(std::memcmp(&a.pivots.V, &b.pivots.V, sizeof a.pivots.V), 0) << gear;
  EXPECT_EQ(a.run.DriverAngle, b.run.DriverAngle) << gear;
  EXPECT_EQ(a.run.RevArmPos, b.run.RevArmPos) << gear;
  EXPECT_EQ(a.run.ErrorFlag, b.run.ErrorFlag) << gear;
  EXPECT_EQ(a.out.RightValveTravel, b.out.RightValveTravel) << gear;
  for (std::size_t c = 0; c < a.valves.cyl.size(); ++c) {
    EXPECT_EQ(a.valves.cyl[c].PistonPos, b.valves.cyl[c].PistonPos) << gear << " cyl " << c;
    EXPECT_EQ(a.valves.cyl[c].FrontSteam, b.valves.cyl[c].FrontSteam) << gear << " cyl " << c;
  }
}

TEST(GearCore, ACopySolvedElsewhereLeavesTheOriginalUntouched) {
  for (const char* key : {"corvane", "halvorn"}) {
    auto gear = MakeGear(key);
    auto ws = std::make_unique<Workspace>(*gear);
    StartUp(*ws);
    ws->run.DriverAngle = 40;
    gear->SolveGear(*ws);
    gear->ComputeValveEvents(*ws);
    const GearCore before = *ws;  // the workspace's own core, sliced off as a value

    GearCore copy = *ws;
    copy.run.DriverAngle = 220;
    copy.run.RevArmPos += 0.5f * GetDimension(copy, gear->RevArmToCentNormId());
    constexpr int kStroke = chain::kStroke;
    static_assert(kStroke == conjugated::kStroke);
    copy.dims[kStroke] *= 1.1f;
    for (int a = 0; a < 360; a += 30) {  // the chain markers move on with the copy
      copy.run.DriverAngle = static_cast<float>(a);
      gear->SolveGear(copy);
      gear->ComputeValveEvents(copy);
    }
    EXPECT_NE(copy.pivots.H, ws->pivots.H) << key;
    ExpectSameSolvedState(*ws, before, key);

    // Solving the original on gives what a copy taken before gives: nothing of the run state
    // that the copy moved on (the chain markers' phases) is shared with it.
    GearCore twin = before;
    for (GearCore* core : {static_cast<GearCore*>(ws.get()), &twin}) {
      core->run.DriverAngle = 50;
      gear->SolveGear(*core);
      gear->ComputeValveEvents(*core);
    }
    ExpectSameSolvedState(*ws, twin, key);
  }
}

TEST(GearCore, CopiesTheChainMarkersAsAValue) {
  auto gear = MakeGear("corvane");
  GearCore core(*gear);
  chain::Markers(core).Chain1Phase = 3;
  GearCore copy = core;
  chain::Markers(copy).Chain1Phase = 2;
  EXPECT_EQ(chain::Markers(core).Chain1Phase, 3);
  EXPECT_EQ(chain::Markers(copy).Chain1Phase, 2);
}

}  // namespace
}  // namespace gearsim
