// Speed of the tolerance study as `gearsim tolerance --gear G` runs it by default: 1,000 sampled
// designs with every pinned rod +-0.005 (and pins with 0.002 of play), their corners and
// one-at-a-time changes, each design's aims at the working cut-offs; the designs shared among the
// design aids' threads. The aim is about 10 s per study.
#include <benchmark/benchmark.h>

#include <memory>

#include "design/sensitivity.h"
#include "design/tolerance.h"
#include "gears/gear_catalog.h"
#include "model/presentation.h"

namespace {

constexpr const char* kGearKeys[] = {"corvane", "halvorn"};

void BM_ToleranceStudy(benchmark::State& state) {
  const auto gear = gearsim::MakeGear(kGearKeys[state.range(0)]);
  auto ws = std::make_unique<gearsim::Workspace>(*gear);
  gearsim::StartUp(*ws);
  gearsim::SolveAndMap(*ws);
  gearsim::ToleranceOptions o;
  for (int id : gear->Presentation().design.pinnedRods)
    o.dims.push_back({id, gearsim::kDefaultRodTolerance});
  o.pinClearance = 0.002f;
  o.samples = 1000;
  for (auto _ : state) benchmark::DoNotOptimize(gearsim::ComputeTolerance(*ws, o));
  state.SetLabel(kGearKeys[state.range(0)]);
}
BENCHMARK(BM_ToleranceStudy)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
