// The exact valve events as gearsim prints them: JSON objects per end and per row, and the CSV
// form. The keys of the sampled table's output are kept; the new figures come after them.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "cli/json_output.h"
#include "design/design_aims.h"
#include "diagrams/exact_events.h"

namespace gearsim::cli {

// "R", "C", "L" by cylinder index.
inline constexpr const char* kCylinderKeys[] = {"R", "C", "L"};

// lead, lap, exhaustClearance, admission, cutoff, release, compression (percent from this
// end's dead centre), then crankAngle and pistonPos of the four events and the two openings.
Json EndJson(const ExactEndEvents& e);

// One row for one cylinder (0..2), or for all three (cylinder empty) under "cylinders".
Json RowJson(const ExactEventRow& row, std::optional<int> cylinder);

// What the exact events are, as every document that gives them says.
inline constexpr const char* kExactEventsNote =
    "exact events of the polished solve (every loop closed to its float resolution)";

// A row by cut-off: the cut-off sought, its direction, whether it is the full-gear row and
// whether the gear reaches it, then the row's events as RowJson gives them (null when not
// reached).
Json CutoffRowJson(const CutoffRow& row, std::optional<int> cylinder);

// "forward" or "reverse".
inline const char* DirectionName(bool forward) { return forward ? "forward" : "reverse"; }

// The CSV table: a header and one line per row (per row and cylinder with all cylinders, then
// led by a cylinder column). With labels (one per row), each line is led by the label's columns
// under the labels' header.
struct CsvLabels {
  std::string header;               // "cutoff,direction"
  std::vector<std::string> values;  // one per row
};
void WriteEventsCsv(std::ostream& out, std::span<const ExactEventRow> rows,
                    std::optional<int> cylinder, const CsvLabels* labels = nullptr);

}  // namespace gearsim::cli
