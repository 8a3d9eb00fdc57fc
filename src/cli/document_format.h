// What the design documents share: the aligned text table, HTML escaping and the aims' lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_output.h"
#include "design/design_aims.h"

namespace gearsim::cli {

// Columns right-aligned two spaces apart, one line a row.
std::string TextTable(const std::vector<std::vector<std::string>>& t);

// The width the text documents keep to, so that they read in a terminal and on a printed page.
inline constexpr std::size_t kTextWidth = 100;

// A line of text broken between words into lines of at most `width` characters (a word longer
// than that stands alone), each after the first indented by `indent` spaces; every line ends
// with a newline.
std::string WrappedText(std::string_view line, std::size_t indent, std::size_t width = kTextWidth);

// <, > and & as entities, and quotes, for text and attribute values.
std::string Escape(std::string_view s);

// A figure as JSON: null when there is none or it is not finite.
Json OptionalJson(const std::optional<double>& v);

// One aim as JSON: key, title, figure (null when not measured), unit, limits, where, mark.
Json AimJson(const AimCheck& a);

// "[pass] ..." or "[WARN] ..." and the aim's figures.
std::string AimLine(const AimCheck& a);

}  // namespace gearsim::cli
