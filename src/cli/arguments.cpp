// Parsing of gearsim's argument values.
#include "cli/arguments.h"

#include <charconv>
#include <cmath>
#include <string>

namespace gearsim::cli {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

[[noreturn]] void Fail(std::string_view what, std::string_view text) {
  throw UsageError(std::string(what) + ": not valid: '" + std::string(text) + "'");
}

double ParseDouble(std::string_view text, std::string_view what) {
  const std::string_view t = Trim(text);
  double value = 0;
  const char* first = t.data();
  if (!t.empty() && t.front() == '+') ++first;  // from_chars takes no leading plus
  const auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) Fail(what, text);
  return value;
}

void AddRange(std::vector<float>& out, std::string_view item) {
  const std::size_t c1 = item.find(':');
  const std::size_t c2 = item.find(':', c1 + 1);
  if (c2 == std::string_view::npos || item.find(':', c2 + 1) != std::string_view::npos)
    Fail("angle range FROM:TO:STEP", item);
  const double from = ParseDouble(item.substr(0, c1), "angle range FROM");
  const double to = ParseDouble(item.substr(c1 + 1, c2 - c1 - 1), "angle range TO");
  const double step = ParseDouble(item.substr(c2 + 1), "angle range STEP");
  if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || step == 0)
    Fail("angle range FROM:TO:STEP", item);
  const double steps = (to - from) / step;
  if (steps < 0) Fail("angle range (STEP leads away from TO)", item);
  // A small allowance so that 0:1:0.1 reaches 1 despite the binary fractions.
  const double whole = std::floor(steps + 1e-9);
  if (whole + 1 > static_cast<double>(kMaxAngles - out.size()))
    Fail("angle range (too many angles)", item);
  const auto count = static_cast<std::size_t>(whole) + 1;
  for (std::size_t i = 0; i < count; ++i)
    out.push_back(static_cast<float>(from + static_cast<double>(i) * step));
}

}  // namespace

float ParseNumber(std::string_view text, std::string_view what) {
  return static_cast<float>(ParseDouble(text, what));
}

std::vector<float> ParseAngleList(std::string_view text) {
  std::vector<float> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string_view item = Trim(
        text.substr(start, comma == std::string_view::npos ? text.size() - start : comma - start));
    if (item.find(':') != std::string_view::npos) {
      AddRange(out, item);
    } else {
      if (out.size() >= kMaxAngles) Fail("angle list (too many angles)", text);
      out.push_back(ParseNumber(item, "angle"));
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

DimensionSetting ParseSetting(std::string_view text) {
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) Fail("--set ID=VALUE", text);
  const std::string_view idText = Trim(text.substr(0, eq));
  int id = 0;
  const auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
  if (idText.empty() || ec != std::errc() || end != idText.data() + idText.size())
    Fail("--set ID (a VariableId)", text);
  return {id, ParseNumber(text.substr(eq + 1), "--set VALUE")};
}

}  // namespace gearsim::cli
