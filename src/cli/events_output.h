// The exact valve events as gearsim prints them: JSON objects per end and per row, and the CSV
// form. The keys of the sampled table's output are kept; the new figures come after them.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "cli/json_output.h"
#include "diagrams/exact_events.h"

namespace gearsim::cli {

// "R", "C", "L" by cylinder index.
inline constexpr const char* kCylinderKeys[] = {"R", "C", "L"};

// lead, lap, exhaustClearance, admission, cutoff, release, compression (percent from this
// end's dead centre), then crankAngle and pistonPos of the four events and the two openings.
Json EndJson(const ExactEndEvents& e);

// One row for one cylinder (0..2), or for all three (cylinder empty) under "cylinders".
Json RowJson(const ExactEventRow& row, std::optional<int> cylinder);

// The CSV table: a header and one line per row (per row and cylinder with all cylinders, then
// led by a cylinder column).
void WriteEventsCsv(std::ostream& out, std::span<const ExactEventRow> rows,
                    std::optional<int> cylinder);

}  // namespace gearsim::cli
