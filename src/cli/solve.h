// gearsim solve: the gear as the program starts, the requested dimensions and reverse-arm
// position, then one solve and valve model per driver angle, as one JSON object. The object is
// written as it is solved, one solution at a time, so that memory stays flat however many
// angles there are.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/json_output.h"

namespace gearsim::cli {

struct SolveRequest {
  std::string gear = "corvane";        // empty: the gear of the data file's extension
  std::string file;                    // a data file opened before the settings, as "Open" opens it
  std::vector<DimensionSetting> sets;  // applied in order, as typed into a dimension dialog
  std::vector<float> angles{0.0f};
  std::optional<float> revArmOffset;  // RevArmPos := RevArmCentre + offset
  std::optional<float> revArm;        // RevArmPos := this
  char cylinder = 'R';
  bool exact = false;  // polish every closure the searches find (the design aids' solve)
};

// Writes the object on one line (no newline) to out, as DumpJson would print it. Throws
// UsageError, before anything is written, for an unknown gear, a data file that cannot be opened
// or is not of the gear, an id the gear does not have or a cylinder other than 'R', 'C', 'L';
// throws OutputError as soon as a write fails.
void WriteSolve(const SolveRequest& request, std::ostream& out);

// The same object as a JSON value.
Json Solve(const SolveRequest& request);

}  // namespace gearsim::cli
