// Parsing of angle lists, numbers and --set values.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace gearsim::cli {
namespace {

// The wanted floats are compared exactly, with no tolerance.
struct ListCase {
  const char* text;
  std::vector<float> want;
};

// Shown in the test names instead of the struct's bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class AngleListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(AngleListTest, Parses) { EXPECT_EQ(ParseAngleList(GetParam().text), GetParam().want); }

// A range is written FROM:TO:STEP. In 0:25:10 the next value after 20 would be 30, past the end,
// so the list stops at 20 and 25 is not added. In 0:0.3:0.1 the third step computed in doubles is
// slightly more than 0.3, so a plain comparison with TO would lose the last angle. Ranges and
// single angles may be mixed in one list.
INSTANTIATE_TEST_SUITE_P(
    Lists, AngleListTest,
    ::testing::Values(ListCase{"0", {0}}, ListCase{"0,90,180.5", {0, 90, 180.5f}},
                      ListCase{"-10, 10", {-10, 10}}, ListCase{"0:30:10", {0, 10, 20, 30}},
                      ListCase{"0:25:10", {0, 10, 20}},  // TO only when reached
                      ListCase{"30:0:-15", {30, 15, 0}}, ListCase{"5:5:1", {5}},
                      ListCase{"0:0.3:0.1", {0, 0.1f, 0.2f, 0.3f}},  // reached despite rounding
                      ListCase{"0:10:10,45", {0, 10, 45}}));

// Besides malformed text, this covers ranges that could never arrive: a zero step, or a step whose
// sign leads away from TO. The range 0:1e9:1 is well formed but has far too many angles.
TEST(AngleList, RejectsBadText) {
  for (const char* bad : {"", "a", "1,,2", "0:10", "0:10:0", "0:10:-1", "0:10:1:2", "0:x:1",
                          "1e9999", "0:1e9:1", "nan:1:1", "10:0:1", "1.5.2"})
    EXPECT_THROW(ParseAngleList(bad), UsageError) << bad;
}

TEST(AngleList, ManyAnglesAreBounded) {
  // 9999.9 / 0.1 is 99999 steps, which with the starting angle makes 100000, the most that is
  // accepted. One step further, to 10000, makes 100001 and is refused.
  EXPECT_EQ(ParseAngleList("0:9999.9:0.1").size(), 100000u);
  EXPECT_THROW(ParseAngleList("0:10000:0.1"), UsageError);
}

TEST(Setting, ParsesIdAndValue) {
  const DimensionSetting s = ParseSetting("7=3.5");
  EXPECT_EQ(s.id, 7);
  EXPECT_EQ(s.value, 3.5f);
  EXPECT_EQ(ParseSetting("101=-2").value, -2.0f);
  // The id must be a whole decimal number that fits its type, so 7.5, 0x7 and 99999999999 fail on
  // the left of the sign; nan and 1e39 fail on the right.
  for (const char* bad :
       {"7", "=3", "x=3", "7=", "7=abc", "7.5=1", "99999999999=1", "7=nan", "0x7=1", "7=1e39"})
    EXPECT_THROW(ParseSetting(bad), UsageError) << bad;
}

// The one number rule: decimal only, finite, within the float range, the whole text.
TEST(NumberRule, AcceptsDecimalsRoundedToTheNearestFloat) {
  struct Case {
    const char* text;
    float want;
  };
  // The edges of the range: 1.4e-45 rounds to the smallest subnormal, and 3.4028235e38 lies just
  // above the largest float but rounds back to it. 0e999999 is zero whatever its exponent. The -0
  // case does not check the sign, since -0 equals 0.
  for (const Case& c :
       {Case{"0", 0}, Case{"-2.5", -2.5f}, Case{"+3", 3}, Case{" 7 ", 7}, Case{".5", 0.5f},
        Case{"5.", 5}, Case{"1e3", 1000}, Case{"2.5E-2", 0.025f}, Case{"0.1", 0.1f}, Case{"-0", 0},
        Case{"1.4e-45", 1.4e-45f}, Case{"3.4028235e38", std::numeric_limits<float>::max()},
        Case{"-3.4028235e+38", -std::numeric_limits<float>::max()}, Case{"0e999999", 0}})
    EXPECT_EQ(ParseNumber(c.text, "--x"), c.want) << c.text;
}

TEST(NumberRule, RejectsAnythingElseNamingOptionAndText) {
  struct Case {
    const char* text;
    const char* message;
  };
  // 1e-46 is refused because it is not zero yet would round to zero. 3.40282357e38 is just past
  // the halfway point above the largest float, so it no longer rounds down to it.
  for (const Case& c : {
           Case{"", "--x: not a decimal number: ''"},
           Case{" ", "--x: not a decimal number: ' '"},
           Case{"nan", "--x: not a decimal number: 'nan'"},
           Case{"-inf", "--x: not a decimal number: '-inf'"},
           Case{"0x10", "--x: not a decimal number: '0x10'"},
           Case{"1e", "--x: not a decimal number: '1e'"},
           Case{"1.2.3", "--x: not a decimal number: '1.2.3'"},
           Case{"1,5", "--x: not a decimal number: '1,5'"},
           Case{"--1", "--x: not a decimal number: '--1'"},
           Case{"1e39",
                "--x: '1e39' is outside the 32-bit float range (0, or a magnitude from "
                "1.4e-45 to 3.4028235e+38)"},
           Case{"-1e400", "--x: '-1e400' is outside"},
           Case{"1e-46", "--x: '1e-46' is outside"},
           Case{"3.40282357e38", "--x: '3.40282357e38' is outside"},
       }) {
    try {
      ParseNumber(c.text, "--x");
      ADD_FAILURE() << c.text << " accepted";
    } catch (const UsageError& e) {
      // Only the start of the message is compared, so the later range cases can leave out the full
      // wording that the 1e39 case spells out.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(NumberRule, MessagesQuoteAtMostFortyCharacters) {
  const std::string huge(100000, '9');
  // In the third text the first two items are good, so the quote must come from the failing item
  // and not from the start of the list. Each text ends in the character its bad item is made of,
  // hence text.back().
  for (const std::string& text : {huge, std::string(100000, 'x'), "1,2," + huge}) {
    try {
      ParseAngleList(text, "--angles");
      ADD_FAILURE();
    } catch (const UsageError& e) {
      EXPECT_LT(std::string(e.what()).size(), 200u);
      EXPECT_NE(std::string(e.what()).find(std::string(40, text.back()) + "...'"),
                std::string::npos)
          << e.what();
    }
  }
  // The newline and the control character each become a question mark, which keeps a message on
  // one line.
  EXPECT_EQ(Echo("a\nb\x01"), "a?b?");
}

TEST(NumberRule, IntegersAreDecimalWithinTheirRange) {
  // Both limits are inclusive: 2 passes with a maximum of 2, while 3601 fails with a maximum of
  // 3600. Forms that ParseNumber accepts, such as 1e2 or a trailing point, are refused for
  // integers.
  EXPECT_EQ(ParseInteger("36", "--ticks", 0, 3600), 36);
  EXPECT_EQ(ParseInteger("+2", "--w", 1, 2), 2);
  EXPECT_EQ(ParseInteger("-3", "--w", -5, 2), -3);
  for (const char* bad : {"", "0x10", "010.", "1e2", "3601", "-1", "99999999999999999999", "2 3"})
    EXPECT_THROW(ParseInteger(bad, "--ticks", 0, 3600), UsageError) << bad;
  // The loop above already requires 3601 to throw, so this block only checks the wording.
  try {
    ParseInteger("3601", "--ticks", 0, 3600);
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(), "--ticks: must be from 0 to 3600: '3601'");
  }
}

// Every list takes the same syntax: commas between items, spaces around them, no empty item.
TEST(ListSyntax, IsTheSameForEveryList) {
  // The last argument is the largest number of items allowed: three pass under 9, and four fail
  // under 3 below.
  EXPECT_EQ(ParseNumberList(" 1 , -2,3 ", "--p", 9), (std::vector<float>{1, -2, 3}));
  for (const char* bad : {"", ",", "1,", ",1", "1,,2", "1, ,2", "1;2"}) {
    EXPECT_THROW(ParseNumberList(bad, "--p", 3), UsageError) << bad;
    EXPECT_THROW(ParseAngleList(bad, "--angles"), UsageError) << bad;
  }
  EXPECT_THROW(ParseNumberList("1,2,3,4", "--p", 3), UsageError);
}

}  // namespace
}  // namespace gearsim::cli
