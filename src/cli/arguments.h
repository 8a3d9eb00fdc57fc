// Parsing of gearsim's argument values that CLI11 cannot check by itself: numbers, angle
// lists and dimension settings. Every failure is a UsageError with a one-line message.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

namespace gearsim::cli {

// A bad argument: gearsim prints the message on one line and exits with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Upper bound on the angles one command solves, so that a range can never run away.
inline constexpr std::size_t kMaxAngles = 100000;

// A decimal number, the whole text ("nan" and "inf" included: a dimension may be set to them to
// see how the gear copes).
float ParseNumber(std::string_view text, std::string_view what);

// Comma-separated items, each an angle or FROM:TO:STEP; a range includes TO when a whole
// number of steps reaches it. STEP must be non-zero and lead from FROM towards TO.
std::vector<float> ParseAngleList(std::string_view text);

struct DimensionSetting {
  int id;
  float value;
};

// "ID=VALUE", ID a VariableId.
DimensionSetting ParseSetting(std::string_view text);

}  // namespace gearsim::cli
