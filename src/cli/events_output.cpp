// The exact valve events as gearsim prints them.
#include "cli/events_output.h"

#include <array>
#include <string>

#include "model/text_format.h"

namespace gearsim::cli {

namespace {

using Slot = std::optional<ExactEvent> ExactEndEvents::*;
// Pairs an output key with a pointer to the matching member of ExactEndEvents, so one loop can
// serve every event of an end.
struct EventName {
  const char* key;
  Slot slot;
};
// The order here is the order of the event columns in the CSV, in the header and the rows alike,
// since both loop over this table.
constexpr std::array<EventName, 4> kEvents{{{"admission", &ExactEndEvents::admission},
                                            {"cutoff", &ExactEndEvents::cutoff},
                                            {"release", &ExactEndEvents::release},
                                            {"compression", &ExactEndEvents::compression}}};

// The field is a member pointer, so the same function reads the percentage, the crank angle or the
// piston position. An event that does not occur at this end becomes null, which keeps its key in
// the document.
Json Figure(const std::optional<ExactEvent>& e, double ExactEvent::*field) {
  return e ? Json(static_cast<float>((*e).*field)) : Json(nullptr);
}

// A missing event gives an empty string; the caller has already written the comma, so the cell
// stays and later columns do not shift.
std::string CsvFigure(const std::optional<ExactEvent>& e, double ExactEvent::*field) {
  return e ? Shortest(static_cast<float>((*e).*field)) : std::string();
}

std::string Text(float v) { return Shortest(v); }

}  // namespace

// The percentages sit at the top level under the event keys, and the same keys come back inside
// crankAngle and pistonPos with the other two figures of each event.
Json EndJson(const ExactEndEvents& e) {
  Json j = {{"lead", e.lead}, {"lap", e.lap}, {"exhaustClearance", e.exhaustClearance}};
  for (const EventName& n : kEvents) j[n.key] = Figure(e.*n.slot, &ExactEvent::percent);
  Json crank = Json::object(), piston = Json::object();
  for (const EventName& n : kEvents) {
    crank[n.key] = Figure(e.*n.slot, &ExactEvent::crankAngle);
    piston[n.key] = Figure(e.*n.slot, &ExactEvent::pistonPos);
  }
  j["crankAngle"] = std::move(crank);
  j["pistonPos"] = std::move(piston);
  j["maxPortOpening"] = static_cast<float>(e.maxPortOpening);
  j["fullTravelOpening"] = static_cast<float>(e.fullTravelOpening);
  return j;
}

// The shape depends on the cylinder: with one chosen, front and rear stand directly in the row;
// without, a cylinders object holds them by cylinder key. A row in error keeps the same keys with
// null in them, so a reader can look them up before checking error. The cylinder must be a valid
// index into row.cyl.
Json RowJson(const ExactEventRow& row, std::optional<int> cylinder) {
  Json j = {{"revArmOffset", row.revArmOffset}, {"revArmPos", row.revArmPos}};
  // A gear that cannot close has no figures: a NaN-free but meaningless cut-off would read as
  // an ordinary one.
  if (row.error) {
    j[cylinder ? "front" : "cylinders"] = nullptr;
    if (cylinder) j["rear"] = nullptr;
  } else if (cylinder) {
    const ExactCylinderEvents& c = row.cyl[static_cast<std::size_t>(*cylinder)];
    j["front"] = EndJson(c.front);
    j["rear"] = EndJson(c.rear);
  } else {
    Json all = Json::object();
    for (std::size_t c = 0; c < row.cyl.size(); ++c)
      all[kCylinderKeys[c]] = {{"front", EndJson(row.cyl[c].front)},
                               {"rear", EndJson(row.cyl[c].rear)}};
    j["cylinders"] = std::move(all);
  }
  j["error"] = row.error;
  return j;
}

// When no row was found, reached is false and both meanCutoff and row are null. With a row,
// meanCutoff can still be null on its own, if MeanCutoff gives no value.
Json CutoffRowJson(const CutoffRow& row, std::optional<int> cylinder) {
  Json j = {
      {"cutoff", std::isfinite(row.cutoff) ? Json(static_cast<float>(row.cutoff)) : Json(nullptr)},
      {"direction", DirectionName(row.forward)},
      {"fullGear", row.fullGear},
      {"reached", row.row.has_value()}};
  const std::optional<double> mean = row.row ? MeanCutoff(*row.row) : std::nullopt;
  j["meanCutoff"] = mean ? Json(static_cast<float>(*mean)) : Json(nullptr);
  j["row"] = row.row ? RowJson(*row.row, cylinder) : Json(nullptr);
  return j;
}

// Writes the header, then one line per row and cylinder, or one per row when a cylinder is chosen;
// only in the first case is there a cylinder column. The labels' values run parallel to the rows,
// so there must be one for each row, and it is repeated on each of that row's cylinder lines.
void WriteEventsCsv(std::ostream& out, std::span<const ExactEventRow> rows,
                    std::optional<int> cylinder, const CsvLabels* labels) {
  constexpr const char* kEnds[] = {"front", "rear"};
  if (labels) out << labels->header << ',';
  if (!cylinder) out << "cylinder,";
  out << "revArmOffset,revArmPos";
  for (const char* end : kEnds) {
    for (const char* f : {"lead", "lap", "exhaustClearance"}) out << ',' << end << '_' << f;
    for (const EventName& n : kEvents) out << ',' << end << '_' << n.key;
  }
  // The error column stands in the middle: the settings, clearances and percentages come before
  // it, the crank angles, piston positions and openings after it. The two blank-cell counts below
  // depend on this place.
  out << ",error";
  for (const char* end : kEnds) {
    for (const EventName& n : kEvents) out << ',' << end << '_' << n.key << "Crank";
    for (const EventName& n : kEvents) out << ',' << end << '_' << n.key << "Piston";
    out << ',' << end << "_maxPortOpening," << end << "_fullTravelOpening";
  }
  out << '\n';
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ExactEventRow& r = rows[i];
    for (int c = 0; c < 3; ++c) {
      if (cylinder && *cylinder != c) continue;
      const ExactCylinderEvents& ev = r.cyl[static_cast<std::size_t>(c)];
      const ExactEndEvents* ends[] = {&ev.front, &ev.rear};
      if (labels && i < labels->values.size()) out << labels->values[i] << ',';
      if (!cylinder) out << kCylinderKeys[c] << ',';
      out << Text(r.revArmOffset) << ',' << Text(r.revArmPos);
      if (r.error) {
        // No figures for a gear that cannot close: every cell but the error column is empty.
        constexpr int kFiguresBeforeError = 2 * (3 + 4);
        constexpr int kFiguresAfterError = 2 * (4 + 4 + 2);
        // Each comma opens one empty cell: 2 * (3 + 4) = 14 before the error cell and 2 * (4 + 4 +
        // 2) = 20 after it. A column added to the header must be added to these counts too, or the
        // rows in error fall out of line.
        out << std::string(kFiguresBeforeError, ',') << ",true"
            << std::string(kFiguresAfterError, ',') << '\n';
        continue;
      }
      // Both ends' figures up to the percentages go out before the error cell, and a second pass
      // over the ends writes the rest, matching the header's two loops.
      for (const ExactEndEvents* e : ends) {
        out << ',' << Text(e->lead) << ',' << Text(e->lap) << ',' << Text(e->exhaustClearance);
        for (const EventName& n : kEvents)
          out << ',' << CsvFigure(e->*n.slot, &ExactEvent::percent);
      }
      out << ',' << (r.error ? "true" : "false");
      for (const ExactEndEvents* e : ends) {
        for (const EventName& n : kEvents)
          out << ',' << CsvFigure(e->*n.slot, &ExactEvent::crankAngle);
        for (const EventName& n : kEvents)
          out << ',' << CsvFigure(e->*n.slot, &ExactEvent::pistonPos);
        out << ',' << Text(static_cast<float>(e->maxPortOpening)) << ','
            << Text(static_cast<float>(e->fullTravelOpening));
      }
      out << '\n';
    }
  }
}

}  // namespace gearsim::cli
