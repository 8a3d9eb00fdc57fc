// A solve sees only its inputs: a workspace solved again and again on one thread gives, bit for
// bit, what a solve of the same state on a thread that has done nothing before gives, after a
// change of any one dimension, after a solve that raised the error (which is raised again), and
// back at the nominal gear.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gears/gear_catalog.h"
#include "model/workspace.h"

namespace gearsim {
namespace {

// The whole solve and one outside cylinder's, as the exact events take them.
void SolveBoth(const GearModel& gear, Workspace& ws) {
  ws.run.ErrorFlag = false;
  gear.SolveGear(ws);
  gear.ComputeValveEvents(ws);
  ws.run.DriverAngle += 0.25f;
  gear.SolveCylinderValves(ws, kLeftCyl);
  ws.run.DriverAngle -= 0.25f;
}

void ExpectSameSolve(const Workspace& a, const Workspace& b, const std::string& where) {
  EXPECT_EQ(a.run.ErrorFlag, b.run.ErrorFlag) << where;
  EXPECT_EQ(std::memcmp(&a.pivots, &b.pivots, sizeof a.pivots), 0) << where;
  EXPECT_EQ(std::memcmp(&a.out, &b.out, sizeof a.out), 0) << where;
  EXPECT_EQ(std::memcmp(&a.valves, &b.valves, sizeof a.valves), 0) << where;
}

TEST(RepeatedSolve, GivesWhatAFreshThreadGives) {
  for (const char* key : {"corvane", "halvorn"}) {
    auto gear = MakeGear(key);
    auto nominal = std::make_unique<Workspace>(*gear);
    StartUp(*nominal);
    nominal->run.DriverAngle = 47.5f;
    std::vector<int> ids;
    for (const DimensionInfo& d : gear->FrameDimensions()) ids.push_back(d.id);
    for (const DimensionInfo& d : gear->CylinderDimensions()) ids.push_back(d.id);

    auto running = std::make_unique<Workspace>(*nominal);
    const auto check = [&](const Workspace& state, const std::string& where) {
      running->dims = state.dims;
      running->pivots = state.pivots;
      running->gearState = state.gearState;  // the chain markers run on from solve to solve
      running->run.RevArmPos = state.run.RevArmPos;
      SolveBoth(*gear, *running);
      auto fresh = std::make_unique<Workspace>(state);
      std::thread([&] { SolveBoth(*gear, *fresh); }).join();
      ExpectSameSolve(*running, *fresh, std::string(key) + " " + where);
    };

    check(*nominal, "nominal");
    for (int id : ids) {
      auto changed = std::make_unique<Workspace>(*nominal);
      const float v = GetDimension(*changed, id);
      SetDimension(*changed, id, v == 0 ? 0.01f : 1.01f * v);
      check(*changed, "dimension " + std::to_string(id));
    }
    // A reverse arm that cannot reach its position raises the error on every solve.
    auto beyond = std::make_unique<Workspace>(*nominal);
    beyond->run.RevArmPos = nominal->run.RevArmCentre + 1000;
    for (int repeat = 0; repeat < 2; ++repeat) {
      check(*beyond, "arm beyond its reach");
      EXPECT_TRUE(running->run.ErrorFlag) << key;
    }
    check(*nominal, "nominal again");
    EXPECT_FALSE(running->run.ErrorFlag) << key;
  }
}

}  // namespace
}  // namespace gearsim
