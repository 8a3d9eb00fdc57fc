// The readable form of a data file for gearsim convert: one JSON document that names every
// stored value (dimensions by VariableId with their label, pivot coordinates, view, presets,
// reverse arm, diagram positions and vertical scale, overlay entries), so that gears can be kept
// in version control and compared. The document is built by walking the gear's file layout, and
// read back by walking it again, so a binary file converted to JSON and back is identical byte
// for byte: floats are the shortest text that reads back to the same float, and the values a
// number cannot carry are strings ("Infinity", "-Infinity", "NaN", or "NaN 0x7FA12345" for a NaN
// with another bit pattern).
#pragma once

#include <string>
#include <string_view>

#include "cli/json_output.h"
#include "io/dimension_file.h"
#include "model/gear_model.h"

namespace gearsim::cli {

// The document of one file image of the gear; bytes after the layout, if any, are kept as hex
// text under "trailingBytes".
Json DataSetJson(const GearModel& gear, const DataFileImage& image, std::string_view trailing);

// The image back from a document of the gear. Throws UsageError naming the first missing or
// unreadable value, and a value the gear's layout has no place for (an unknown dimension id).
struct ParsedDataSet {
  DataFileImage image;
  std::string trailing;
};
ParsedDataSet DataSetFromJson(const GearModel& gear, const Json& json);

// Checks every number of a document's text by the command line's rule before it is read into
// floats (which would turn 1e-46 into 0 and refuse 1e39 only as "not JSON"): a number outside
// the 32-bit float range is a UsageError naming its place ("/dimensions/7/value"). A text that is
// not JSON passes, for the reader to refuse.
void CheckDataSetNumbers(const std::string& text);

// The float text of the document: a number, or one of the strings above for the values a number
// cannot carry.
Json FloatJson(std::uint32_t bits);
// Throws UsageError (mentioning `where`) for anything that is neither.
std::uint32_t FloatBits(const Json& value, std::string_view where);

}  // namespace gearsim::cli
