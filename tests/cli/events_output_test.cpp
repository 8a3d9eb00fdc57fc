// gearsim events' rows where the gear cannot close: flagged, and without figures that would read
// as ordinary cut-offs (JSON null, empty CSV cells).
#include "cli/events_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/gear_setup.h"

namespace gearsim::cli {
namespace {

TEST(EventsOutput, ARowTheGearCannotCloseHasNoFigures) {
  const StartedGear g = StartGear("corvane", {});
  // Mid gear closes; 2 beyond it the reverse arm is past what the linkage can follow.
  const std::vector<float> offsets{0.0f, 2.0f, 1e30f};
  const std::vector<ExactEventRow> rows = ComputeExactEventTable(*g.ws, offsets);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(rows[0].error);
  EXPECT_TRUE(RowJson(rows[0], 0)["front"].is_object());
  for (std::size_t i : {1u, 2u}) {
    ASSERT_TRUE(rows[i].error) << i;
    const Json one = RowJson(rows[i], 0);
    EXPECT_TRUE(one["front"].is_null() && one["rear"].is_null()) << one;
    EXPECT_EQ(one["error"], true);
    const Json all = RowJson(rows[i], std::nullopt);
    EXPECT_TRUE(all["cylinders"].is_null()) << all;
  }

  std::ostringstream csv;
  WriteEventsCsv(csv, rows, 0);
  std::istringstream in(csv.str());
  std::string header, good, bad;
  std::getline(in, header);
  std::getline(in, good);
  std::getline(in, bad);
  const auto columns = [](const std::string& line) {
    return std::count(line.begin(), line.end(), ',') + 1;
  };
  EXPECT_EQ(columns(bad), columns(header));
  EXPECT_EQ(columns(good), columns(header));
  EXPECT_EQ(bad.rfind("2,", 0), 0u) << bad;
  // Only the offset, the position and the error column are filled.
  std::vector<std::string> cells;
  std::stringstream cellsIn(bad);
  for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
  EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](auto& c) { return !c.empty(); }), 3);
  EXPECT_NE(bad.find(",true,"), std::string::npos);
}

}  // namespace
}  // namespace gearsim::cli
