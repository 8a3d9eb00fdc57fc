// Parsing of angle lists, numbers and --set values.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace gearsim::cli {
namespace {

struct ListCase {
  const char* text;
  std::vector<float> want;
};

// Shown in the test names instead of the struct's bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class AngleListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(AngleListTest, Parses) { EXPECT_EQ(ParseAngleList(GetParam().text), GetParam().want); }

INSTANTIATE_TEST_SUITE_P(
    Lists, AngleListTest,
    ::testing::Values(ListCase{"0", {0}}, ListCase{"0,90,180.5", {0, 90, 180.5f}},
                      ListCase{"-10, 10", {-10, 10}}, ListCase{"0:30:10", {0, 10, 20, 30}},
                      ListCase{"0:25:10", {0, 10, 20}},  // TO only when reached
                      ListCase{"30:0:-15", {30, 15, 0}}, ListCase{"5:5:1", {5}},
                      ListCase{"0:0.3:0.1", {0, 0.1f, 0.2f, 0.3f}},  // reached despite rounding
                      ListCase{"0:10:10,45", {0, 10, 45}}));

TEST(AngleList, RejectsBadText) {
  for (const char* bad : {"", "a", "1,,2", "0:10", "0:10:0", "0:10:-1", "0:10:1:2", "0:x:1",
                          "1e9999", "0:1e9:1", "nan:1:1", "10:0:1", "1.5.2"})
    EXPECT_THROW(ParseAngleList(bad), UsageError) << bad;
}

TEST(AngleList, ManyAnglesAreBounded) {
  EXPECT_EQ(ParseAngleList("0:9999.9:0.1").size(), 100000u);
  EXPECT_THROW(ParseAngleList("0:10000:0.1"), UsageError);
}

TEST(Setting, ParsesIdAndValue) {
  const DimensionSetting s = ParseSetting("7=3.5");
  EXPECT_EQ(s.id, 7);
  EXPECT_EQ(s.value, 3.5f);
  EXPECT_EQ(ParseSetting("101=-2").value, -2.0f);
  EXPECT_TRUE(std::isnan(ParseSetting("7=nan").value));
  for (const char* bad : {"7", "=3", "x=3", "7=", "7=abc", "7.5=1", "99999999999=1"})
    EXPECT_THROW(ParseSetting(bad), UsageError) << bad;
}

}  // namespace
}  // namespace gearsim::cli
