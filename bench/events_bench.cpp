// Speed of the full valve-event table of one gear: the default 37 reverse-arm positions, all
// three cylinders, both ends. Before: the sampled table, 1442 solves per row and cylinder. After:
// the exact events, all three cylinders from the same solves.
#include <benchmark/benchmark.h>

#include <memory>

#include "diagrams/exact_events.h"
#include "diagrams/valve_event_table.h"
#include "gears/gear_catalog.h"

namespace {

constexpr const char* kGearKeys[] = {"corvane", "halvorn"};

std::unique_ptr<gearsim::Workspace> Started(const gearsim::GearModel& gear) {
  auto ws = std::make_unique<gearsim::Workspace>(gear);
  gearsim::StartUp(*ws);
  gearsim::SolveAndMap(*ws);
  return ws;
}

void BM_SampledEventTableAllCylinders(benchmark::State& state) {
  const auto gear = gearsim::MakeGear(kGearKeys[state.range(0)]);
  auto ws = Started(*gear);
  const std::vector<float> offsets = gearsim::DefaultRevArmOffsets(*ws);
  for (auto _ : state) {
    for (char c : {'R', 'C', 'L'}) {
      ws->run.SelectedCylinder = c;
      for (float d : offsets)
        benchmark::DoNotOptimize(
            gearsim::ComputeValveEventRow(*ws, d, gearsim::OffsetRunsForward(*ws, d)));
    }
  }
  state.SetLabel(kGearKeys[state.range(0)]);
}
BENCHMARK(BM_SampledEventTableAllCylinders)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExactEventTable(benchmark::State& state) {
  const auto gear = gearsim::MakeGear(kGearKeys[state.range(0)]);
  auto ws = Started(*gear);
  const std::vector<float> offsets = gearsim::DefaultRevArmOffsets(*ws);
  for (auto _ : state) benchmark::DoNotOptimize(gearsim::ComputeExactEventTable(*ws, offsets));
  state.SetLabel(kGearKeys[state.range(0)]);
}
BENCHMARK(BM_ExactEventTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
