// gearsim paths: the CSV and JSON forms carry the table window's numbers at full precision, the
// text form is the table window's text, and bad requests are usage errors.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/json_output.h"
#include "cli/paths_output.h"
#include "gears/gear_catalog.h"
#include "io/data_set.h"
#include "model/dimension_entry.h"
#include "model/pivot_paths.h"
#include "model/text_format.h"

namespace gearsim::cli {
namespace {

// Calls PivotPaths directly, without starting the program, and compares its output with the lines
// PivotDataTableLines gives for a separately built workspace. The text form must match those lines
// exactly, while the CSV's figures are first rounded to the table's decimals. The JSON form is
// parsed and checked by its fields. The remaining tests cover a linkage that cannot close, which
// is reported in the rows, and requests that cannot be served, which throw.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::stringstream in(text);
  // A separator at the very end adds no empty item: "a\nb\n" gives two, so the output's last
  // newline does not count as a row.
  std::string item;
  while (std::getline(in, item, sep)) out.push_back(item);
  return out;
}

// The same slots in the table window of a program started on the same gear.
std::vector<std::string> WindowTable(std::string_view gearKey, const std::vector<int>& pivots,
                                     float step) {
  // The gear is declared before the workspace built on it, so it is destroyed after it.
  auto gear = MakeGear(gearKey);
  auto ws = std::make_unique<Workspace>(*gear);
  StartUp(*ws);
  // Slots count from 1: pivots {2, 3} go into slots 1 and 2, replacing whatever StartUp left
  // there.
  for (std::size_t k = 0; k < pivots.size(); ++k)
    ws->pivotSlots.Slot(static_cast<int>(k) + 1) = {static_cast<float>(pivots[k]), 1};
  return PivotDataTableLines(*ws, SlotPivots(*ws), step, "", "");
}

class BothGears : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Gears, BothGears, ::testing::Values("corvane", "halvorn"));

TEST_P(BothGears, CsvHoldsTheTableWindowsNumbers) {
  PathsRequest r;
  r.gear = GetParam();
  // Out of numerical order, so the columns must follow the request and not the pivot numbers.
  r.pivots = {2, 3, 5, 1, 4, 6};
  r.step = 30;
  r.format = PathsFormat::Csv;
  const std::vector<std::string> csv = Split(PivotPaths(r).output, '\n');
  const std::vector<std::string> table = WindowTable(r.gear, r.pivots, r.step);
  // A step of 30 gives 360 / 30 = 12 steps and, with both 0 and 360 printed, 13 rows. The CSV has
  // one line above them, the table four.
  ASSERT_EQ(csv.size(), 1 + 13u);
  ASSERT_EQ(table.size(), 4 + 13u);
  EXPECT_EQ(csv[0].substr(0, 6), "angle,");
  for (std::size_t i = 1; i < csv.size(); ++i) {
    const std::vector<std::string> cells = Split(csv[i], ',');
    // The angle, two coordinates for each of the six pivots and the error flag: 1 + 12 + 1 = 14
    // cells.
    ASSERT_EQ(cells.size(), 1 + 2 * r.pivots.size() + 1);
    EXPECT_EQ(cells.back(), "0");  // the nominal gear closes everywhere
    // The table's numbers are the CSV's rounded to its decimals, column by column.
    std::istringstream line(table[i + 3]);
    // The table has three more heading lines than the CSV, so CSV row 1 is paired with table[4].
    std::string word;
    line >> word;
    // The cell is read back as a float before it is rounded, so a CSV with too few digits could
    // round differently from the table.
    EXPECT_EQ(word, FormatFixed(std::stof(cells[0]), 0, 2));
    // Stops one short of the end, because the last cell is the flag checked above.
    for (std::size_t c = 1; c + 1 < cells.size(); ++c) {
      line >> word;
      EXPECT_EQ(word, FormatFixed(std::stof(cells[c]), 0, 3)) << i << ", " << c;
    }
  }
}

TEST_P(BothGears, TextIsTheTableWithoutItsDatedLine) {
  PathsRequest r;
  r.gear = GetParam();
  r.pivots = {2, 3};
  r.step = 45;
  const std::string text = PivotPaths(r).output;
  const std::vector<std::string> table = WindowTable(r.gear, r.pivots, r.step);
  std::string expected;
  // Starts at 1 to leave out the dated line, table[0]. Every line, the last included, ends in a
  // newline.
  for (std::size_t i = 1; i < table.size(); ++i) expected += table[i] + '\n';
  EXPECT_EQ(text, expected);
}

TEST_P(BothGears, JsonTakesAnyPivotsOfTheTable) {
  PathsRequest r;
  r.gear = GetParam();
  auto gear = MakeGear(r.gear);
  // Every pivot in order from 0, so an index into the JSON's list is also the pivot's number, as
  // the name check on entry 2 needs.
  for (int p = 0; p < gear->PivotCount(); ++p) r.pivots.push_back(p);
  r.step = 90;
  r.format = PathsFormat::JsonDocument;
  const Json j = Json::parse(PivotPaths(r).output);
  // Angles 0, 90, 180, 270 and 360.
  ASSERT_EQ(j["rows"].size(), 5u);
  EXPECT_EQ(j["pivots"].size(), static_cast<std::size_t>(gear->PivotCount()));
  EXPECT_EQ(j["pivots"][2]["name"], std::string(gear->PivotName(2)));
  EXPECT_EQ(j["rows"][1]["angle"].get<float>(), 90);
  EXPECT_EQ(j["rows"][1]["positions"].size(), static_cast<std::size_t>(gear->PivotCount()));
  EXPECT_FALSE(j["rows"][1]["errorFlag"].get<bool>());
}

TEST(Paths, ABrokenGearIsFlaggedOnItsRows) {
  PathsRequest r;
  r.gear = "corvane";
  r.pivots = {2};
  r.step = 90;
  r.format = PathsFormat::Csv;
  r.revArmOffset = 1e6f;  // a reverse arm no linkage can follow
  const PathsResult result = PivotPaths(r);
  // A linkage that cannot close is counted in the result and does not throw. In the row looked for
  // below, angle 0 is followed by two empty cells for the one pivot, then the flag.
  EXPECT_GT(result.errorRows, 0);
  // Such a row carries no positions, only its angle and the flag.
  EXPECT_NE(result.output.find("\n0,,,1\n"), std::string::npos) << result.output;
}

TEST(Paths, ADataFileIsOpenedFirst) {
  // A saved design with a longer stroke: the crank pin's path follows it.
  constexpr int kStroke = 2;
  auto gear = MakeGear("corvane");
  auto ws = std::make_unique<Workspace>(*gear);
  StartUp(*ws);
  ASSERT_TRUE(EnterDimension(*ws, kStroke, 4));
  const std::string path = ::testing::TempDir() + "paths_test_long_stroke.dco";
  ASSERT_TRUE(SaveDataSet(*ws, path).ok);
  PathsRequest r;
  r.gear = "corvane";
  r.pivots = {2};
  r.step = 90;
  r.format = PathsFormat::JsonDocument;
  r.file = path;
  const Json j = Json::parse(PivotPaths(r).output);
  // Half the stroke of 4 entered above, read at angle 0. If the file were ignored, the shorter
  // nominal stroke would show here.
  EXPECT_FLOAT_EQ(j["rows"][0]["positions"][0][0].get<float>(), 2);  // the crank radius
  r.file = ::testing::TempDir() + "paths_test_missing.dco";
  // A file that cannot be opened must throw and not fall back on the nominal gear.
  EXPECT_THROW(PivotPaths(r), std::runtime_error);
}

TEST(Paths, BadRequestsAreUsageErrors) {
  // The rows try an unknown gear, an empty pivot list, pivot numbers out of range, seven pivots in
  // the text form, and steps that are zero, too fine or longer than a full turn.
  struct Bad {
    const char* gear;
    std::vector<int> pivots;
    float step;
    PathsFormat format;
  };
  // clang-format off
  const Bad cases[] = {
      {"nothing", {2}, 10, PathsFormat::Csv},
      {"corvane", {}, 10, PathsFormat::Csv},
      {"corvane", {80}, 10, PathsFormat::Csv},
      {"halvorn", {50}, 10, PathsFormat::JsonDocument},
      {"corvane", {-1}, 10, PathsFormat::Csv},
      {"corvane", {1, 2, 3, 4, 5, 6, 7}, 10, PathsFormat::Text},
      {"corvane", {2}, 0, PathsFormat::Csv},
      {"corvane", {2}, 0.001f, PathsFormat::Csv},
      {"corvane", {2}, 361, PathsFormat::Csv},
  };
  // clang-format on
  for (const Bad& b : cases) {
    PathsRequest r;
    r.gear = b.gear;
    r.pivots = b.pivots;
    r.step = b.step;
    r.format = b.format;
    EXPECT_THROW(PivotPaths(r), UsageError) << b.gear << " " << b.pivots.size() << " " << b.step;
  }
  PathsRequest many;
  many.gear = "corvane";
  // Pivot 2 is accepted alone in the tests above, so it is the list of 81 that is refused, even in
  // the JSON form.
  many.pivots.assign(81, 2);
  many.format = PathsFormat::JsonDocument;
  EXPECT_THROW(PivotPaths(many), UsageError);
}

}  // namespace
}  // namespace gearsim::cli
