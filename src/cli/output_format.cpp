// Choosing a written file's format from --format and the suffix of --out.
#include "cli/output_format.h"

#include <algorithm>
#include <cctype>

#include "cli/arguments.h"

namespace gearsim::cli {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string Suffix(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return Lower(path.substr(dot + 1));
}

bool Holds(std::span<const std::string_view> formats, std::string_view name) {
  return std::find(formats.begin(), formats.end(), name) != formats.end();
}

std::string Joined(std::span<const std::string_view> formats) {
  std::string out;
  for (std::string_view f : formats) {
    if (!out.empty()) out += ", ";
    out += f;
  }
  return out;
}

}  // namespace

std::string ResolveOutputFormat(std::string_view format, std::string_view out,
                                std::span<const std::string_view> formats) {
  const std::string suffix = Suffix(out);
  if (format.empty()) return Holds(formats, suffix) ? suffix : std::string(formats.front());
  const std::string named = Lower(format);
  if (!Holds(formats, named))
    throw UsageError("--format: " + Echo(format) + " is not one of " + Joined(formats));
  if (Holds(formats, suffix) && suffix != named)
    throw UsageError("--out: the suffix ." + suffix + " contradicts --format " + named);
  return named;
}

}  // namespace gearsim::cli
