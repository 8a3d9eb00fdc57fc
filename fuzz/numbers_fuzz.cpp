// Fuzz target: gearsim's one number rule and list syntax on arbitrary text. Every text is
// either a value that keeps the rule (finite, within the float range, lists within their
// bounds) or a UsageError whose message is one short line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/arguments.h"

namespace {

using gearsim::cli::UsageError;

// Option name, the quoted text (at most kMaxEchoedChars and "...") and the rule's own words.
constexpr std::size_t kMaxMessage = 240;

void Check(bool ok) {
  if (!ok) std::abort();
}

template <class Parse>
void Expect(Parse parse) {
  try {
    parse();
  } catch (const UsageError& e) {
    const std::string_view message = e.what();
    Check(message.size() <= kMaxMessage);
    Check(message.find('\n') == std::string_view::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Expect([&] {
    const float v = gearsim::cli::ParseNumber(text, "--x");
    Check(std::isfinite(v));
  });
  Expect([&] {
    const int v = gearsim::cli::ParseInteger(text, "--n", -5, 3600);
    Check(v >= -5 && v <= 3600);
  });
  Expect([&] {
    const auto list = gearsim::cli::ParseNumberList(text, "--list", 9);
    Check(!list.empty() && list.size() <= 9);
    for (float v : list) Check(std::isfinite(v));
  });
  Expect([&] {
    const auto angles = gearsim::cli::ParseAngleList(text, "--angles");
    Check(!angles.empty() && angles.size() <= gearsim::cli::kMaxAngles);
    for (float v : angles) Check(std::isfinite(v));
  });
  Expect([&] {
    const auto s = gearsim::cli::ParseSetting(text);
    Check(s.id >= 1 && std::isfinite(s.value));
  });
  return 0;
}
