// What the design documents share.
#include "cli/document_format.h"

#include <algorithm>
#include <cmath>

namespace gearsim::cli {

// Two passes: the first finds each column's widest cell, growing the width list as longer rows
// turn up, so rows may differ in length; the second pads on the left. Widths count bytes, so a
// multi-byte character takes more than one. In a column 5 wide, "abc" gets 5 - 3 + 2 = 4 spaces
// before it.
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

// Fills lines greedily. Runs of spaces between words shrink to one, and the indent counts towards
// the width because it is already part of the current line. A line that is empty or all spaces
// gives just a newline.
std::string WrappedText(std::string_view line, std::size_t indent, std::size_t width) {
  std::string out, current;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    // The last word has no space after it; find then returns npos, which min cuts to the line's
    // end.
    std::size_t end = std::min(line.find(' ', start), line.size());
    // A percent sign stays with its figure.
    while (end + 1 < line.size() && line[end + 1] == '%')
      end = std::min(line.find(' ', end + 1), line.size());
    const std::string_view word = line.substr(start, end - start);
    // The first line keeps the line's own leading spaces.
    if (out.empty() && current.empty()) {
      current = std::string(line.substr(0, start)) + std::string(word);
    } else if (current.size() + 1 + word.size() <= width) {
      current += ' ';
      current += word;
    } else {
      out += current + '\n';
      current = std::string(indent, ' ') + std::string(word);
    }
    pos = end;
  }
  return out + current + '\n';
}

// A single quote passes unchanged, so an attribute value holding this text needs double quotes
// around it.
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

// The mark follows the pass flag alone, so a null figure still carries one.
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
