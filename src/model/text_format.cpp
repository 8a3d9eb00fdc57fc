// Fixed-point number text, independent of the C locale (Qt sets the process locale from the
// environment, which could otherwise turn the decimal point into a comma).
#include "model/text_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace gearsim {

namespace {

constexpr int kMaxDecimals = 30;
constexpr int kMaxWidth = 255;

// True when |value| lies exactly halfway between two multiples of 10^-decimals. Such a value is
// m / 2^(decimals+1) with m odd, because 10^decimals / 2 = 5^decimals * 2^(decimals-1) and 5^d
// is odd; so scaling by 2^(decimals+1) must give an odd integer.
bool IsExactHalf(double magnitude, int decimals) {
  const double scaled = std::ldexp(magnitude, decimals + 1);
  if (!(scaled < 9007199254740992.0)) return false;  // beyond 2^53 every double is even
  if (scaled != std::floor(scaled)) return false;
  return std::fmod(scaled, 2.0) == 1.0;
}

// Adds one unit in the last place to a string of digits and at most one '.', carrying left.
void IncrementDecimal(std::string& digits) {
  for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
    char& c = digits[static_cast<std::size_t>(i)];
    if (c == '.') continue;
    if (c == '9') {
      c = '0';
    } else {
      ++c;
      return;
    }
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FormatFixed(double value, int width, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  width = std::clamp(width, 0, kMaxWidth);

  std::string body;
  if (std::isnan(value)) {
    body = "NAN";
  } else if (std::isinf(value)) {
    body = value < 0 ? "-INF" : "INF";
  } else {
    const double magnitude = std::fabs(value);
    // Largest double has 309 integer digits; room for the point and the decimals besides.
    std::array<char, 400> buf{};
    const bool half = IsExactHalf(magnitude, decimals);
    // A halfway value has exactly decimals+1 decimal places, so it is printed exactly with one
    // more place and rounded up here; every other value is rounded correctly by to_chars.
    const int places = half ? decimals + 1 : decimals;
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                   std::chars_format::fixed, places);
    body.assign(buf.data(), res.ptr);
    if (half) {
      body.pop_back();
      if (decimals == 0 && !body.empty() && body.back() == '.') body.pop_back();
      IncrementDecimal(body);
    }
    // A value that rounds to zero reads as zero: "-0.000" would show a sign the figure lacks.
    const bool nonZero =
        std::any_of(body.begin(), body.end(), [](char c) { return c >= '1' && c <= '9'; });
    if (value < 0 && nonZero) body.insert(body.begin(), '-');
  }
  if (static_cast<int>(body.size()) < width)
    body.insert(body.begin(), static_cast<std::size_t>(width) - body.size(), ' ');
  return body;
}

std::string FormatFixedFit(double value, int width, int decimals, int room, FitRule rule) {
  std::string fixed = FormatFixed(value, width, decimals);
  room = std::max(room, kMinFitRoom);
  if (static_cast<int>(fixed.size()) <= room || !std::isfinite(value)) return fixed;
  if (rule == FitRule::CutDecimals) {
    // Longer than the room, so no padding: the whole part (with its sign) ends at the point.
    const std::size_t whole = std::min(fixed.find('.'), fixed.size());
    if (whole <= static_cast<std::size_t>(room)) {
      fixed.resize(static_cast<std::size_t>(room));
      return fixed;
    }
  }
  std::array<char, 64> buf{};
  std::string text;
  // The most digits that still fit; with none after the point the text is as short as it gets.
  for (int digits = room; digits >= 0; --digits) {
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::scientific, digits);
    text.assign(buf.data(), res.ptr);
    if (static_cast<int>(text.size()) <= room) break;
  }
  if (static_cast<int>(text.size()) < width)
    text.insert(text.begin(), static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

void AppendShortest(std::string& out, float value) {
  // "-1.17549435e-38" is the longest shortest text of a float: 15 characters.
  std::array<char, kMaxShortestChars> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  out.append(buf.data(), res.ptr);
}

std::string Shortest(float value) {
  std::string text;
  AppendShortest(text, value);
  return text;
}

std::string EscapeControls(std::string_view name) {
  std::string shown;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      constexpr char kHex[] = "0123456789abcdef";
      shown += "\\x";
      shown += kHex[u >> 4];
      shown += kHex[u & 0xf];
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string FileSuffix(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return LowerAscii(path.substr(dot + 1));
}

}  // namespace gearsim
