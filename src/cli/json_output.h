// The JSON type of gearsim's output: keys in insertion order and numbers as 32-bit floats, so
// that every model quantity prints as the shortest text that reads back to the same float (at
// most 9 significant digits).
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gearsim::cli {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

// One line of JSON, NaN and infinities as null.
std::string DumpJson(const Json& json);

// Appends one number as DumpJson prints it: the shortest text that reads back to the same float,
// null for NaN and infinities. For output written piece by piece.
void AppendJsonFloat(std::string& text, float value);
// Appends a string as DumpJson prints it, quoted and escaped.
void AppendJsonString(std::string& text, const std::string& s);

}  // namespace gearsim::cli
