// gearsim paths: the paths of chosen pivots over one revolution of the driver, as the pivot data
// table's text, as CSV or as JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"

namespace gearsim::cli {

// The table window shows six slots; the CSV and JSON forms take any pivots of the table.
inline constexpr std::size_t kTextPivots = 6;
inline constexpr std::size_t kMaxPathPivots = 80;

enum class PathsFormat { Text, Csv, JsonDocument };

struct PathsRequest {
  std::string gear;
  std::string file;  // a data file to open first; empty: the nominal gear
  std::vector<DimensionSetting> sets;
  std::vector<int> pivots;
  float step = 10;
  std::optional<float> revArmOffset;  // RevArmPos := RevArmCentre + offset
  std::optional<float> revArm;        // RevArmPos := this
  PathsFormat format = PathsFormat::Text;
};

// Smallest and largest step of a sweep.
inline constexpr float kMinPathStep = 0.01f;
inline constexpr float kMaxPathStep = 360;

struct PathsResult {
  std::string output;
  int errorRows = 0;  // angles at which the gear could not close
};

// Throws UsageError for an unknown gear, a pivot outside the gear's table, a step outside
// kMinPathStep..kMaxPathStep or more than six pivots in the text form, and std::runtime_error
// for a data file that cannot be opened. An angle at which the gear cannot close has no
// positions in the CSV (empty cells beside error = 1) and JSON (null) forms; the text form is
// the table window's and shows what the solver left, so the command says so on stderr.
PathsResult PivotPaths(const PathsRequest& request);

}  // namespace gearsim::cli
