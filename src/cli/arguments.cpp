// The number rule and list syntax of gearsim's options.
#include "cli/arguments.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "model/number_parse.h"

namespace gearsim::cli {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

[[noreturn]] void Fail(std::string_view option, std::string_view problem, std::string_view text) {
  throw UsageError(std::string(option) + ": " + std::string(problem) + ": '" + Echo(text) + "'");
}

// True when t is exactly one decimal number: [sign] digits [. digits] [e [sign] digits] with a
// digit in the mantissa.
bool IsDecimal(std::string_view t) {
  const std::size_t length = DecimalPrefixLength(t);
  return length > 0 && length == t.size();
}

[[noreturn]] void FailRange(std::string_view option, std::string_view text) {
  throw UsageError(std::string(option) + ": '" + Echo(text) +
                   "' is outside the 32-bit float range (0, or a magnitude from 1.4e-45 to "
                   "3.4028235e+38)");
}

constexpr double kMaxFloat = std::numeric_limits<float>::max();

// A checked value as the nearest float.
float Narrow(double value) {
  return std::fabs(value) > kMaxFloat ? static_cast<float>(std::copysign(kMaxFloat, value))
                                      : static_cast<float>(value);
}

// The decimal text's value, checked against the float range but not yet rounded to a float, so
// that a range counts its steps from the numbers as written.
double ParseDecimal(std::string_view text, std::string_view option) {
  const std::string_view t = Trim(text);
  if (!IsDecimal(t)) Fail(option, "not a decimal number", text);
  const char* first = t.data() + (t.front() == '+' ? 1 : 0);  // from_chars takes no plus
  double value = 0;
  const auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
  if (ec == std::errc::result_out_of_range) FailRange(option, text);
  if (ec != std::errc() || end != t.data() + t.size()) Fail(option, "not a decimal number", text);
  // Up to half a float step above the largest float still rounds to it (so its own shortest
  // text, 3.4028235e+38, reads back); beyond that no float is near.
  constexpr double kHalfStepAtMax = 0x1p103;  // the float step there is 2^104
  if (std::fabs(value) >= kMaxFloat + kHalfStepAtMax) FailRange(option, text);
  if (value != 0 && Narrow(value) == 0) FailRange(option, text);
  return value;
}

// A range item FROM:TO:STEP appended to out.
void AddRange(std::vector<float>& out, std::string_view item, std::string_view option) {
  const std::size_t c1 = item.find(':');
  const std::size_t c2 = item.find(':', c1 + 1);
  if (c2 == std::string_view::npos || item.find(':', c2 + 1) != std::string_view::npos)
    Fail(option, "a range is FROM:TO:STEP", item);
  const double from = ParseDecimal(item.substr(0, c1), option);
  const double to = ParseDecimal(item.substr(c1 + 1, c2 - c1 - 1), option);
  const double step = ParseDecimal(item.substr(c2 + 1), option);
  if (step == 0) Fail(option, "a range needs a non-zero STEP", item);
  const double steps = (to - from) / step;
  if (steps < 0) Fail(option, "the range's STEP leads away from TO", item);
  // A small allowance so that 0:1:0.1 reaches 1 despite the binary fractions.
  const double whole = std::floor(steps + 1e-9);
  if (whole + 1 > static_cast<double>(kMaxAngles - out.size()))
    Fail(option, "more than 100000 angles", item);
  const auto count = static_cast<std::size_t>(whole) + 1;
  for (std::size_t i = 0; i < count; ++i)
    out.push_back(Narrow(from + static_cast<double>(i) * step));
}

}  // namespace

std::string Echo(std::string_view text) {
  std::string shown(text.substr(0, kMaxEchoedChars));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (text.size() > kMaxEchoedChars) shown += "...";
  return shown;
}

float ParseNumber(std::string_view text, std::string_view option) {
  return Narrow(ParseDecimal(text, option));
}

int ParseInteger(std::string_view text, std::string_view option, int min, int max) {
  const std::string_view t = Trim(text);
  const std::size_t sign = !t.empty() && (t.front() == '+' || t.front() == '-') ? 1 : 0;
  if (t.size() == sign || DigitRunLength(t, sign) != t.size() - sign)
    Fail(option, "not a whole decimal number", text);
  long long value = 0;
  const auto [end, ec] =
      std::from_chars(t.data() + (t.front() == '+' ? 1 : 0), t.data() + t.size(), value);
  if (ec != std::errc() || value < min || value > max)
    Fail(option, "must be from " + std::to_string(min) + " to " + std::to_string(max), text);
  return static_cast<int>(value);
}

std::vector<std::string_view> SplitList(std::string_view text, std::string_view option,
                                        std::size_t maxItems) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::size_t stop = comma == std::string_view::npos ? text.size() : comma;
    const std::string_view item = Trim(text.substr(start, stop - start));
    if (item.empty()) Fail(option, "a list has no empty items", text);
    if (items.size() == maxItems)
      Fail(option, "a list of at most " + std::to_string(maxItems) + " items", text);
    items.push_back(item);
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

std::vector<float> ParseNumberList(std::string_view text, std::string_view option,
                                   std::size_t maxItems) {
  std::vector<float> out;
  for (std::string_view item : SplitList(text, option, maxItems))
    out.push_back(ParseNumber(item, option));
  return out;
}

std::vector<float> ParseAngleList(std::string_view text, std::string_view option) {
  std::vector<float> out;
  for (std::string_view item : SplitList(text, option, kMaxAngles)) {
    if (item.find(':') != std::string_view::npos) {
      AddRange(out, item, option);
    } else {
      if (out.size() >= kMaxAngles) Fail(option, "more than 100000 angles", item);
      out.push_back(ParseNumber(item, option));
    }
  }
  return out;
}

DimensionSetting ParseSetting(std::string_view text, std::string_view option) {
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) Fail(option, "not ID=VALUE", text);
  const int id = ParseInteger(text.substr(0, eq), option, 1, std::numeric_limits<int>::max());
  return {id, ParseNumber(text.substr(eq + 1), option)};
}

}  // namespace gearsim::cli
