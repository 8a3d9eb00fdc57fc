// Speed of one tick's model work for the conjugated gear: SolveGear and ComputeValveEvents of
// the nominal gear at mid gear, the driver angle stepping by 10 degrees as the animation does.
#include <benchmark/benchmark.h>

#include "gears/conjugated/conjugated_gear.h"
#include "model/workspace.h"

namespace {

void BM_ConjugatedSolveAndValveEvents(benchmark::State& state) {
  const gearsim::ConjugatedGear gear;
  gearsim::Workspace ws(gear);
  gearsim::StartUp(ws);
  float angle = 0;
  for (auto _ : state) {
    ws.run.DriverAngle = angle;
    gear.SolveGear(ws);
    gear.ComputeValveEvents(ws);
    benchmark::DoNotOptimize(ws.valves);
    angle = angle >= 350 ? 0 : angle + 10;
  }
}
BENCHMARK(BM_ConjugatedSolveAndValveEvents);

// One cylinder's valve record alone (0 right, 1 centre, 2 left; the centre takes the whole
// solve), as the exact events' refinement asks for it.
void BM_ConjugatedSolveOneCylinder(benchmark::State& state) {
  const gearsim::ConjugatedGear gear;
  gearsim::Workspace ws(gear);
  gearsim::StartUp(ws);
  float angle = 0;
  for (auto _ : state) {
    ws.run.DriverAngle = angle;
    gear.SolveCylinderValves(ws, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(ws.valves);
    angle = angle >= 350 ? 0 : angle + 10;
  }
}
BENCHMARK(BM_ConjugatedSolveOneCylinder)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
