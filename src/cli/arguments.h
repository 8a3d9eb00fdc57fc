// The one rule for gearsim's numeric option values, and its one list syntax. Every number an
// option takes goes through ParseNumber (or ParseInteger for counts and widths), every list
// through SplitList; CLI11 itself never converts a number, since it would also read hex, octal,
// "nan" and "inf". Every failure is a UsageError with a one-line message that names the option
// and the text, cut to kMaxEchoedChars characters.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gearsim::cli {

// A bad argument: gearsim prints the message on one line and exits with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Upper bound on the angles one command solves, so that a range can never run away.
inline constexpr std::size_t kMaxAngles = 100000;

// An error message shows at most this many characters of the text it rejects.
inline constexpr std::size_t kMaxEchoedChars = 40;

// The text as an error message quotes it: cut to kMaxEchoedChars characters (then "..."),
// control characters shown as '?', so that a message stays one short line.
std::string Echo(std::string_view text);

// A decimal number, the whole text: an optional sign, digits with an optional decimal point (at
// least one digit), an optional exponent (e or E, optional sign, digits); spaces around it are
// ignored. Nothing else is a number: no hex, no "nan", no "inf", no empty text. The value must
// be 0 or a magnitude from 1.4e-45 to 3.4028235e+38, the range of the model's 32-bit floats;
// it is rounded to the nearest float. `option` names the option in the error message.
float ParseNumber(std::string_view text, std::string_view option);

// A whole number from min to max: an optional sign and digits, spaces around it ignored.
int ParseInteger(std::string_view text, std::string_view option, int min, int max);

// The one list syntax: items separated by commas, spaces around an item ignored, no empty item
// (so no leading, trailing or doubled comma, and no empty list), at most maxItems items.
std::vector<std::string_view> SplitList(std::string_view text, std::string_view option,
                                        std::size_t maxItems);

// A list of numbers, each by ParseNumber.
std::vector<float> ParseNumberList(std::string_view text, std::string_view option,
                                   std::size_t maxItems);

// A list whose items are angles or ranges FROM:TO:STEP, at most kMaxAngles angles in all; a
// range includes TO when a whole number of steps reaches it. STEP must be non-zero and lead from
// FROM towards TO.
std::vector<float> ParseAngleList(std::string_view text, std::string_view option = "--angles");

struct DimensionSetting {
  int id;
  float value;
};

// "ID=VALUE", ID a VariableId, VALUE by ParseNumber; a bad text is refused in the name of
// `option`.
DimensionSetting ParseSetting(std::string_view text, std::string_view option = "--set");

}  // namespace gearsim::cli
