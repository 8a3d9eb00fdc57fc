// Speed of one tick's model work for the chain-driven gear: SolveGear and ComputeValveEvents of
// the nominal gear, the driver angle stepping as the animation does, in mid gear and in full
// forward gear (where the die searches take the most passes).
#include <benchmark/benchmark.h>

#include "gears/chain/chain_gear.h"
#include "model/workspace.h"

namespace {

void BM_ChainSolveAndValveEvents(benchmark::State& state) {
  const gearsim::ChainGear gear;
  gearsim::Workspace ws(gear);
  gearsim::StartUp(ws);
  ws.run.RevArmPos = ws.run.RevArmSet[static_cast<std::size_t>(state.range(0))];
  float angle = 0;
  for (auto _ : state) {
    ws.run.DriverAngle = angle;
    gear.SolveGear(ws);
    gear.ComputeValveEvents(ws);
    benchmark::DoNotOptimize(ws.valves);
    angle = angle >= 359 ? 0 : angle + 1;
  }
}
// 1: mid gear, 2: full forward gear.
BENCHMARK(BM_ChainSolveAndValveEvents)->Arg(1)->Arg(2);

// One cylinder's valve record alone (0 right, 1 centre, 2 left), in full forward gear, as the
// exact events' refinement asks for it.
void BM_ChainSolveOneCylinder(benchmark::State& state) {
  const gearsim::ChainGear gear;
  gearsim::Workspace ws(gear);
  gearsim::StartUp(ws);
  ws.run.RevArmPos = ws.run.RevArmSet[2];
  float angle = 0;
  for (auto _ : state) {
    ws.run.DriverAngle = angle;
    gear.SolveCylinderValves(ws, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(ws.valves);
    angle = angle >= 359 ? 0 : angle + 1;
  }
}
BENCHMARK(BM_ChainSolveOneCylinder)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
