// gearsim's JSON text.
#include "cli/json_output.h"

#include <array>
#include <cmath>

namespace gearsim::cli {

std::string DumpJson(const Json& json) {
  // Replace invalid UTF-8 rather than throw: names in the output come from our own tables, but
  // a dump must never fail half-way.
  return json.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

void AppendJsonFloat(std::string& text, float value) {
  if (!std::isfinite(value)) {
    text += "null";
    return;
  }
  // The serializer's own conversion, so that the bytes match a dump of the same value.
  std::array<char, 64> buffer{};
  char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  text.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

}  // namespace gearsim::cli
