// Fixed-point number text: rounding, signs, width and the values that are not numbers.
#include "model/text_format.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace gearsim {
namespace {

struct Case {
  double value;
  int width, decimals;
  const char* text;
};

TEST(FormatFixed, RoundsPadsAndSigns) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // clang-format off
  const Case cases[] = {
      {1.5, 6, 3, " 1.500"},
      {-3.25, 7, 3, " -3.250"},
      {0.1f, 5, 1, "  0.1"},           // the float's binary error does not show
      {9.995, 5, 2, " 9.99"},          // 9.995 is stored just below the half
      {0.125, 0, 2, "0.13"},           // an exact half rounds away from zero ...
      {-0.125, 7, 2, "  -0.13"},       // ... on both sides
      {2.5, 3, 0, "  3"},
      {-2.5, 0, 0, "-3"},
      {9.875, 4, 2, "9.88"},
      {99.5, 0, 0, "100"},             // a half that carries into a new digit
      {999.96, 6, 1, "1000.0"},        // rounding that carries
      {-0.001, 6, 2, "  0.00"},        // rounds to zero: no sign
      {-2.98e-8, 7, 3, "  0.000"},     // a clearance a rounding step below zero
      {-0.005, 6, 2, " -0.01"},        // stored just past the half: away from zero, signed
      {-0.4, 3, 0, "  0"},
      {-0.0, 6, 2, "  0.00"},          // negative zero is zero
      {12345.678, 6, 3, "12345.678"},  // never cut to the width
      {kNaN, 5, 2, "  NAN"},
      {kInf, 5, 2, "  INF"},
      {-kInf, 0, 2, "-INF"},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text)
        << c.value << " " << c.width << "." << c.decimals;
}

TEST(FormatFixed, HugeValuesAndWildArgumentsStayBounded) {
  const std::string huge = FormatFixed(1e300, 0, 2);
  EXPECT_EQ(huge.size(), 301u + 3u);
  EXPECT_EQ(huge.substr(0, 2), "10");
  EXPECT_EQ(huge.substr(huge.size() - 3), ".00");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::max(), 0, 0).size(), 310u);
  EXPECT_EQ(FormatFixed(1, 100000, 0).size(), 255u);
  EXPECT_EQ(FormatFixed(1, -5, -3), "1");
  EXPECT_EQ(FormatFixed(0.5, 0, 1000).size(), 32u);  // decimals limited to 30
}

// Numbers wider than their column: ordinary figures keep the fixed form, a gigantic one (a
// dimension of 1e42 clamps to 3.4e38) takes exponent form within the room.
TEST(FormatFixedFit, KeepsFixedFormAndFitsGiganticValues) {
  struct FitCase {
    double value;
    int width, decimals, room;
    const char* want;
  };
  for (const FitCase& c :
       {FitCase{1.5, 6, 3, 7, " 1.500"}, FitCase{-12.345, 6, 3, 7, "-12.345"},
        FitCase{3.4028235e38, 6, 3, 7, "3.4e+38"}, FitCase{-3.4028235e38, 6, 3, 7, "-3e+38"},
        FitCase{1e42, 7, 3, 8, "1.00e+42"}, FitCase{123456.0, 6, 2, 7, "1.2e+05"},
        FitCase{1e300, 2, 0, 3, "1e+300"}, FitCase{std::nan(""), 6, 3, 7, "   NAN"}})
    EXPECT_EQ(FormatFixedFit(c.value, c.width, c.decimals, c.room), c.want) << c.value;
}

// Edit fields and text tables cut a long figure to ten characters: that keeps its whole digits
// and drops decimals, until a gigantic one would be cut to another number ("3402823466" for
// the largest float), which takes exponent form instead.
TEST(FormatFixedFit, CutsDecimalsButNeverWholeDigits) {
  struct CutCase {
    double value;
    int width;
    const char* want;
  };
  for (const CutCase& c :
       {CutCase{72, 5, "72.000"}, CutCase{-12.5, 7, "-12.500"},
        CutCase{1234567.891, 5, "1234567.89"}, CutCase{-123456.7891, 5, "-123456.78"},
        CutCase{123456789.5, 7, "123456789."}, CutCase{1234567890.5, 7, "1234567890"},
        CutCase{12345678901.0, 7, "1.2346e+10"}, CutCase{-1234567890.0, 7, "-1.235e+09"},
        CutCase{3.4028235e38, 7, "3.4028e+38"}, CutCase{-3.4028235e38, 5, "-3.403e+38"},
        CutCase{1e42, 7, "1.0000e+42"}, CutCase{std::nan(""), 7, "    NAN"}})
    EXPECT_EQ(FormatFixedFit(c.value, c.width, 3, 10, FitRule::CutDecimals), c.want) << c.value;
}

}  // namespace
}  // namespace gearsim

namespace gearsim {
namespace {

TEST(Shortest, KnownTexts) {
  const std::pair<float, const char*> cases[] = {
      {0.1f, "0.1"},
      {1e-5f, "1e-05"},
      {-0.0f, "-0"},
      {16777216.0f, "16777216"},
      {1.0f / 3, "0.33333334"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {-std::numeric_limits<float>::min(), "-1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Shortest(value), text);
}

// The significant digits of a number's text: no sign, point, exponent, nor zeros at either end.
std::string SignificantDigits(const std::string& text) {
  std::string digits;
  for (char c : text.substr(0, text.find('e')))
    if (c >= '0' && c <= '9') digits += c;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return "";
  digits.erase(0, first);
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

// Over floats spread through every exponent: the text reads back to the same bits, and no
// shorter text of fewer significant digits does.
TEST(Shortest, ReadsBackExactlyAndNothingShorterDoes) {
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 40009u) {
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      const float value = std::bit_cast<float>(bits | sign);
      const std::string text = Shortest(value);
      ASSERT_LE(text.size(), static_cast<std::size_t>(kMaxShortestChars)) << text;
      float back = 0;
      std::from_chars(text.data(), text.data() + text.size(), back);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(back), bits | sign) << text;
      const auto digits = static_cast<int>(SignificantDigits(text).size());
      if (digits < 2) continue;
      std::array<char, 40> shorter{};
      std::snprintf(shorter.data(), shorter.size(), "%.*e", digits - 2, static_cast<double>(value));
      float other = 0;
      std::from_chars(shorter.data(), shorter.data() + std::strlen(shorter.data()), other);
      // A whole number may keep all its digits where that is still the shortest text.
      EXPECT_TRUE(other != value || std::strlen(shorter.data()) >= text.size())
          << text << " vs " << shorter.data();
    }
  }
}

}  // namespace
}  // namespace gearsim
