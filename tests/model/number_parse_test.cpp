// Leading-number conversion of edit texts.
#include "model/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gearsim {
namespace {

struct ParseCase {
  const char* text;
  double value;
};

TEST(NumberParse, TakesTheLongestLeadingNumber) {
  // clang-format off
  const ParseCase cases[] = {
      {"", 0},           {"-", 0},       {".", 0},       {"abc", 0},        {"12.5", 12.5},
      {"12.5abc", 12.5}, {"1.2.3", 1.2}, {"-.5", -0.5},  {"--3", 0},        {"7.", 7},
      {" 7", 7},         {"+3", 3},      {"2e", 2},      {"2e3", 2000},     {"1e-2x", 0.01},
      {"3e+", 3},        {"0.00", 0},    {"-12-3", -12}, {"360.1.", 360.1},
  };
  // clang-format on
  for (const ParseCase& c : cases) EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.value) << c.text;
}

// Where the scanned number ends, which a whole-text rule compares with the text's length: an
// exponent letter without digits, a second point or a leading space ends it.
TEST(NumberParse, DecimalPrefixEndsWhereTheNumberEnds) {
  struct LengthCase {
    const char* text;
    std::size_t length;
  };
  // clang-format off
  const LengthCase cases[] = {
      {"", 0},     {"+", 0},     {"-.", 0},     {" 7", 0},    {"7", 1},      {"7.", 2},
      {".5", 2},   {"-0.5", 4},  {"1.2.3", 3},  {"2e", 1},    {"2e+", 1},    {"2E-3", 4},
      {"2e3x", 3}, {"+1e+10", 6}, {"1e", 1},    {"e5", 0},
  };
  // clang-format on
  for (const LengthCase& c : cases) EXPECT_EQ(DecimalPrefixLength(c.text), c.length) << c.text;
}

TEST(NumberParse, HugeExponentsStayFiniteInTheModel) {
  EXPECT_TRUE(std::isinf(ParseNumber("1e999")));
  EXPECT_EQ(ParseNumber("1e-999"), 0);
  EXPECT_EQ(ParseFloat32("1e999"), std::numeric_limits<float>::max());
  EXPECT_EQ(ParseFloat32("-1e40"), -std::numeric_limits<float>::max());
  EXPECT_EQ(ParseFloat32("45.5"), 45.5f);
}

}  // namespace
}  // namespace gearsim
