// Choosing a written file's format from --format and the suffix of --out.
#include "cli/output_format.h"

#include <algorithm>

#include "cli/arguments.h"
#include "model/text_format.h"

namespace gearsim::cli {

namespace {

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
  const std::string suffix = FileSuffix(out);
  // Without --format a suffix counts only if it is one of `formats`; any other falls back to the
  // first, so `formats` must not be empty.
  if (format.empty()) return Holds(formats, suffix) ? suffix : std::string(formats.front());
  // Lower-cased before the lookup because `formats` holds lower case names: --format PNG finds
  // "png".
  const std::string named = LowerAscii(format);
  if (!Holds(formats, named))
    throw UsageError("--format: " + Echo(format) + " is not one of " + Joined(formats));
  // Only a suffix that is itself one of the formats can contradict: with png and svg on offer,
  // --format svg refuses a.png but accepts a.dat.
  if (Holds(formats, suffix) && suffix != named)
    throw UsageError("--out: the suffix ." + suffix + " contradicts --format " + named);
  return named;
}

}  // namespace gearsim::cli
