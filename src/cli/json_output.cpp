// gearsim's JSON text.
#include "cli/json_output.h"

namespace gearsim::cli {

std::string DumpJson(const Json& json) {
  // Replace invalid UTF-8 rather than throw: names in the output come from our own tables, but
  // a dump must never fail half-way.
  return json.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

}  // namespace gearsim::cli
