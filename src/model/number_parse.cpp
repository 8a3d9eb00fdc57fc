// Leading-number conversion of edit texts.
#include "model/number_parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace gearsim {

// Reads the number at the start of an edit text and ignores whatever follows it, so unfinished
// input still gives a value. DecimalPrefixLength measures the number with the help of
// DigitRunLength, ParseNumber converts just that part, and ParseFloat32 limits the result to the
// float range. Text with no leading number gives 0, which callers cannot tell from a typed zero.
std::size_t DigitRunLength(std::string_view text, std::size_t from) {
  std::size_t n = 0;
  while (from + n < text.size() && text[from + n] >= '0' && text[from + n] <= '9') ++n;
  return n;
}

// Returns 0 unless there is a digit before or after the point, so "-" and "." are no numbers while
// "5." and ".5" are.
std::size_t DecimalPrefixLength(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t intDigits = DigitRunLength(text, i);
  i += intDigits;
  std::size_t fracDigits = 0;
  if (i < text.size() && text[i] == '.') {
    fracDigits = DigitRunLength(text, i + 1);
    i += 1 + fracDigits;
  }
  if (intDigits + fracDigits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t expDigits = DigitRunLength(text, j);
    // An exponent counts only when it has digits: "1.5e+3x" gives 6, but "2e" and "2e+" give 1 and
    // convert as 2.
    if (expDigits > 0) return j + expDigits;
  }
  return i;
}

double ParseNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  const std::size_t length = DecimalPrefixLength(text.substr(start));
  if (length == 0) return 0;
  std::string number(text.substr(start, length));
  // std::from_chars accepts a leading minus but not a plus.
  if (number.front() == '+') number.erase(0, 1);
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars leaves value untouched here, so without this branch a huge number would come back
  // as 0.
  if (result.ec == std::errc::result_out_of_range) {
    // Overflow or underflow of the exponent: keep the sign, go to the limit it points to.
    const bool negative = number.front() == '-';
    const std::size_t e = number.find_first_of("eE");
    // The exponent's sign decides: "1e-400" becomes 0, "-1e400" minus infinity.
    const bool tiny = e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-';
    if (tiny) return negative ? -0.0 : 0.0;
    const double big = std::numeric_limits<double>::infinity();
    return negative ? -big : big;
  }
  return value;
}

float ParseFloat32(std::string_view text) {
  const double v = ParseNumber(text);
  // Kept as a double so that the comparison happens before narrowing. Infinity is caught too, so
  // "1e400" gives the largest float and the result is always finite.
  constexpr double kMax = std::numeric_limits<float>::max();
  if (v > kMax) return static_cast<float>(kMax);
  if (v < -kMax) return static_cast<float>(-kMax);
  return static_cast<float>(v);
}

}  // namespace gearsim
