// Leading-number conversion of edit texts.
#include "model/number_parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace gearsim {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits starting at i.
std::size_t Digits(std::string_view s, std::size_t i) {
  std::size_t n = 0;
  while (i + n < s.size() && IsDigit(s[i + n])) ++n;
  return n;
}

}  // namespace

double ParseNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t intDigits = Digits(text, i);
  i += intDigits;
  std::size_t fracDigits = 0;
  if (i < text.size() && text[i] == '.') {
    fracDigits = Digits(text, i + 1);
    i += 1 + fracDigits;
  }
  if (intDigits + fracDigits == 0) return 0;
  std::size_t end = i;
  // An exponent counts only when digits follow the letter (and its sign).
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t expDigits = Digits(text, j);
    if (expDigits > 0) end = j + expDigits;
  }
  std::string number(text.substr(start, end - start));
  if (!number.empty() && number.front() == '+') number.erase(0, 1);
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Overflow or underflow of the exponent: keep the sign, go to the limit it points to.
    const bool negative = number.front() == '-';
    const std::size_t e = number.find_first_of("eE");
    const bool tiny = e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-';
    if (tiny) return negative ? -0.0 : 0.0;
    const double big = std::numeric_limits<double>::infinity();
    return negative ? -big : big;
  }
  return value;
}

float ParseFloat32(std::string_view text) {
  const double v = ParseNumber(text);
  constexpr double kMax = std::numeric_limits<float>::max();
  if (v > kMax) return static_cast<float>(kMax);
  if (v < -kMax) return static_cast<float>(-kMax);
  return static_cast<float>(v);
}

}  // namespace gearsim
