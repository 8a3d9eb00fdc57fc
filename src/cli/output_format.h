// The format of a file a drawing command writes: named by --format, or else by the suffix of
// --out, or else the command's first format (PNG, which the drawing commands wrote before they
// knew other formats, whatever the name). A suffix that names another of the command's formats
// than --format is refused, so that a file never carries a suffix that lies about its content.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace gearsim::cli {

// One of `formats` (lower case names such as "png"), from `format` (empty when --format was not
// given) and the suffix of `out`. Throws UsageError naming what is wrong: an unknown --format,
// or a suffix of one of the formats that contradicts --format.
std::string ResolveOutputFormat(std::string_view format, std::string_view out,
                                std::span<const std::string_view> formats);

}  // namespace gearsim::cli
