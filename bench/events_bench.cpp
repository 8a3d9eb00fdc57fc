// Speed of the full valve-event table of one gear: the default 37 reverse-arm positions, all
// three cylinders, both ends, as exact events with all three cylinders from one sweep. And the
// optimiser on four
// dimensions of the chain-driven gear (both valve heads' widths and both port widths) for equal
// cut-off, as `gearsim optimise --vary 117,118,114,115` runs it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "design/design_aims.h"
#include "design/optimise.h"
#include "design/sensitivity.h"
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

// The table as the programs and the design aids ask for it (ComputeExactEventTable, its rows
// shared among threads), and on one solver row by row, the work of one core. solvesPerRow
// counts every solve, whole or of one cylinder, cylinderSolvesPerRow those of one cylinder.
// Second argument 1: the design aids' polished closures.
void SetSolveCounters(benchmark::State& state, const gearsim::ExactTableCounts& counts, long rows) {
  const double n = static_cast<double>(rows);
  state.counters["solvesPerRow"] = static_cast<double>(counts.solves) / n;
  state.counters["cylinderSolvesPerRow"] = static_cast<double>(counts.cylinderSolves) / n;
  state.SetLabel(std::string(kGearKeys[state.range(0)]) + (state.range(1) ? " polished" : ""));
}

void BM_ExactEventTable(benchmark::State& state) {
  const auto gear = gearsim::MakeGear(kGearKeys[state.range(0)]);
  auto ws = Started(*gear);
  ws->run.PolishClosures = state.range(1) != 0;
  const std::vector<float> offsets = gearsim::DefaultRevArmOffsets(*ws);
  gearsim::ExactTableCounts counts;
  long rows = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gearsim::ComputeExactEventTable(*ws, offsets, &counts));
    rows += static_cast<long>(offsets.size());
  }
  SetSolveCounters(state, counts, rows);
}
BENCHMARK(BM_ExactEventTable)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ExactEventTableOneThread(benchmark::State& state) {
  const auto gear = gearsim::MakeGear(kGearKeys[state.range(0)]);
  auto ws = Started(*gear);
  ws->run.PolishClosures = state.range(1) != 0;
  const std::vector<float> offsets = gearsim::DefaultRevArmOffsets(*ws);
  gearsim::ExactTableCounts counts;
  long rows = 0;
  for (auto _ : state) {
    gearsim::ExactEventSolver solver(*ws);
    for (float d : offsets)
      benchmark::DoNotOptimize(solver.Row(d, gearsim::OffsetRunsForward(*ws, d)));
    counts.solves += solver.Solves();
    counts.cylinderSolves += solver.CylinderSolves();
    rows += static_cast<long>(offsets.size());
  }
  SetSolveCounters(state, counts, rows);
}
BENCHMARK(BM_ExactEventTableOneThread)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// The whole design report the "Valve Events" window shows (the table with the closures
// polished, both full-gear rows and the aims): the time from a change of a dimension to the
// window's new table, less the frame the window takes to notice the change.
void BM_DesignReport(benchmark::State& state) {
  const auto gear = gearsim::MakeGear(kGearKeys[state.range(0)]);
  auto ws = Started(*gear);
  const std::vector<float> offsets = gearsim::DefaultRevArmOffsets(*ws);
  for (auto _ : state) benchmark::DoNotOptimize(gearsim::MakeDesignReport(*ws, offsets));
  state.SetLabel(kGearKeys[state.range(0)]);
}
BENCHMARK(BM_DesignReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every frame and cylinder dimension's sensitivity over the design rows, as `gearsim
// sensitivity` runs it: two tables per dimension.
void BM_SensitivityAllDimensions(benchmark::State& state) {
  const auto gear = gearsim::MakeGear(kGearKeys[state.range(0)]);
  auto ws = Started(*gear);
  const std::vector<float> offsets = gearsim::DesignOffsets(*ws);
  const std::vector<int> ids = gearsim::AllDimensionIds(*gear);
  for (auto _ : state) benchmark::DoNotOptimize(gearsim::ComputeSensitivity(*ws, ids, offsets));
  state.counters["dimensions"] = static_cast<double>(ids.size());
  state.SetLabel(kGearKeys[state.range(0)]);
}
BENCHMARK(BM_SensitivityAllDimensions)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_OptimiseFourDimensionsForEqualCutoff(benchmark::State& state) {
  const auto gear = gearsim::MakeGear("corvane");
  auto ws = Started(*gear);
  gearsim::OptimiseProblem problem;
  for (int id : {117, 118, 114, 115}) {
    const float v = gearsim::GetDimension(*ws, id);
    problem.vary.push_back({id, v - 0.05f, v + 0.05f});
  }
  for (auto _ : state) {
    const gearsim::OptimiseResult r = gearsim::Optimise(*ws, problem);
    state.counters["evaluations"] = r.evaluations;
    state.counters["goalBefore"] = r.startGoal;
    state.counters["goalAfter"] = r.bestGoal;
  }
}
BENCHMARK(BM_OptimiseFourDimensionsForEqualCutoff)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
