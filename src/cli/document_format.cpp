// What the design documents share.
#include "cli/document_format.h"

#include <algorithm>
#include <cmath>

namespace gearsim::cli {

std::string TextTable(const std::vector<std::vector<std::string>>& t) {
  std::vector<std::size_t> width;
  for (const auto& line : t)
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (width.size() <= i) width.push_back(0);
      width[i] = std::max(width[i], line[i].size());
    }
  std::string out;
  for (const auto& line : t) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i)
      text += std::string(width[i] - line[i].size() + 2, ' ') + line[i];
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + '\n';
  }
  return out;
}

std::string Escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

Json OptionalJson(const std::optional<double>& v) {
  return v && std::isfinite(*v) ? Json(static_cast<float>(*v)) : Json(nullptr);
}

Json AimJson(const AimCheck& a) {
  const AimRule& r = RuleOf(a.id);
  return {{"aim", std::string(r.key)},
          {"title", std::string(r.title)},
          {"figure", OptionalJson(a.figure)},
          {"unit", std::string(r.unit)},
          {"limits", Json::array({static_cast<float>(a.low), static_cast<float>(a.high)})},
          {"where", a.where},
          {"mark", a.pass ? "pass" : "warn"}};
}

std::string AimLine(const AimCheck& a) {
  return std::string(a.pass ? "[pass] " : "[WARN] ") + AimFigures(a);
}

}  // namespace gearsim::cli
