// Fuzz target: the data-file reader on arbitrary bytes (the first byte picks the gear), then,
// for a file the reader accepts, the whole Open (reset, every stored value, mid gear), one
// solve and one frame drawn on the recording canvas at the file's own view, the steam display
// on (its dots are the drawing whose work grows with the view scale).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "gear_check.h"
#include "gears/gear_catalog.h"
#include "io/data_set.h"
#include "io/dimension_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gearsim;
  if (size == 0) return 0;
  static const std::unique_ptr<GearModel> gears[] = {MakeGear("corvane"), MakeGear("halvorn")};
  const GearModel& gear = *gears[data[0] & 1];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const DecodeResult file = DecodeDataFile(gear.FileLayout(), bytes);
  if (!file.ok) return 0;

  auto ws = std::make_unique<Workspace>(gear);
  StartUp(*ws);
  OpenDataSet(*ws, file.image, "fuzz.dat");
  fuzz::SolveAndCheck(*ws);
  ws->display.SteamDisplayOn = true;
  fuzz::DrawFrame(*ws);
  return 0;
}
