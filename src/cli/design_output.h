// The design aids' documents as gearsim prints them: the design report (JSON, text, HTML), the
// sensitivities, the optimiser's before/after table and the comparison of two designs.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_output.h"
#include "design/design_aims.h"
#include "design/optimise.h"
#include "design/sensitivity.h"
#include "design/tolerance.h"

namespace gearsim::cli {

// The sensitivities as one line of JSON, as DumpJson prints a document.
std::string SensitivityJsonText(std::span<const DimensionSensitivity> s,
                                std::span<const float> offsets, std::string_view gear,
                                SensitivityScale scale);
// The rankings as tables, lengths apart from angles, and the dimensions the gear could not close
// for or that have no 1 % to step.
std::string SensitivityText(std::span<const DimensionSensitivity> s, std::string_view gear,
                            SensitivityScale scale);

// What gearsim optimise found: the varied dimensions before and after, the --set list of the
// best design (empty when nothing closes the gear), the reports of the design as given and the
// best design, the constraints and the data file written.
struct OptimiseOutcome {
  std::string_view gear;
  std::span<const VariedDimension> vary;
  const OptimiseResult& result;
  std::vector<std::string_view> names;  // per varied dimension
  std::vector<std::string> sets;
  const DesignReport& before;
  const DesignReport& after;
  std::string out;  // empty when no file was written
};
Json OptimiseJson(const OptimiseOutcome& o);
std::string OptimiseText(const OptimiseOutcome& o);

// Two reports of the same gear side by side: every aim's figures and their difference (B - A),
// and the events of each row and cylinder with their differences.
Json CompareJson(const DesignReport& a, const DesignReport& b, std::string_view gear);
std::string CompareText(const DesignReport& a, const DesignReport& b, std::string_view gear);

// What gearsim tolerance was asked, for the documents' heads.
struct ToleranceSetting {
  std::string_view gear;
  int samples = 0;
  std::uint64_t seed = 0;
  float rodTolerance = 0, pinClearance = 0;
};
Json ToleranceJson(const ToleranceResult& r, const ToleranceSetting& s);
std::string ToleranceText(const ToleranceResult& r, const ToleranceSetting& s);

// The parts of the tolerance study's text, shared with the design report: the lines that say
// what was sampled, the toleranced dimensions, every aim's spread, and every aim's corners with
// the dimensions that move it most (one a row, the strongest first).
std::vector<std::string> ToleranceHead(const ToleranceResult& r, const ToleranceSetting& s);
struct ToleranceTables {
  std::vector<std::vector<std::string>> dimensions, spread, corners;
};
ToleranceTables MakeToleranceTables(const ToleranceResult& r);
inline constexpr const char* kToleranceSpreadTitle =
    "The aims over the designs (5 % and 95 %: percentiles; pass %: the share of the designs "
    "within the aim's limits):";
inline constexpr const char* kToleranceCornersTitle =
    "Corners (every dimension at the end of its reach that moves the aim down, or up) and the "
    "dimensions that move the aim most (each dimension's change of the aim from its -reach to its "
    "+reach, halved):";

std::string Base64(std::string_view bytes);

}  // namespace gearsim::cli
