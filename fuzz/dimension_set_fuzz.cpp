// Fuzz target: a dimension-set mutator. The input picks a gear, then writes values into
// dimensions chosen among the gear's registry ids (as the dimension dialogs and --set enter
// them: nominal values scaled, or any 32-bit pattern, NaN and infinities included), recomputes
// mid gear, and solves at a few driver angles and reverse-arm positions. An unflagged solve
// must give finite figures; the frame is then drawn on the recording canvas.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "gear_check.h"
#include "gears/gear_catalog.h"
#include "model/dimension_entry.h"

namespace {

constexpr int kMaxSettings = 12;
constexpr int kMaxSolves = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gearsim;
  FuzzedDataProvider in(data, size);
  static const std::unique_ptr<GearModel> gears[] = {MakeGear("corvane"), MakeGear("halvorn")};
  const GearModel& gear = *gears[in.ConsumeBool() ? 1 : 0];
  auto ws = std::make_unique<Workspace>(gear);
  StartUp(*ws);

  std::vector<DimensionInfo> registry;
  for (std::span<const DimensionInfo> t : {gear.FrameDimensions(), gear.CylinderDimensions()})
    registry.insert(registry.end(), t.begin(), t.end());
  const int settings = in.ConsumeIntegralInRange(0, kMaxSettings);
  for (int i = 0; i < settings && in.remaining_bytes() > 0; ++i) {
    const DimensionInfo& d =
        registry[in.ConsumeIntegralInRange<std::size_t>(0, registry.size() - 1)];
    float value = 0;
    switch (in.ConsumeIntegralInRange(0, 2)) {
      case 0: value = d.nominal * in.ConsumeFloatingPointInRange(-4.0f, 4.0f); break;
      case 1: value = in.ConsumeFloatingPoint<float>(); break;
      default: value = std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>()); break;
    }
    EnterDimension(*ws, d.id, value);
  }
  gear.MidGearPosition(*ws);

  const int solves = in.ConsumeIntegralInRange(1, kMaxSolves);
  for (int i = 0; i < solves; ++i) {
    ws->run.DriverAngle = in.ConsumeFloatingPointInRange(-400.0f, 400.0f);
    ws->run.RevArmPos = ws->run.RevArmCentre + in.ConsumeFloatingPointInRange(-5.0f, 5.0f);
    fuzz::SolveAndCheck(*ws);
  }
  fuzz::DrawFrame(*ws);
  return 0;
}
