// The design aids' documents.
#include "cli/design_output.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "cli/document_format.h"
#include "cli/events_output.h"

namespace gearsim::cli {

namespace {

// Turns the results of the design aids (tolerances, sensitivity, optimisation, comparison of two
// designs) into JSON and plain text. The text forms build rows of strings with the headings in row
// 0 and hand them to TextTable, while the JSON forms build a tree, except for sensitivity, which
// is appended as text. Small tables of member pointers and names drive both sensitivity forms, so
// they rank the same effects in the same order. The optimiser's documents end with the comparison
// of the designs before and after. Figures that do not exist become null in JSON and mostly "-" in
// text.
std::string Fixed(double v, int decimals) { return FixedFigure(v, decimals); }

// A missing event is shown as "-", so it can't be mistaken for an event at 0 %.
std::string Pct(const std::optional<ExactEvent>& e) { return e ? Fixed(e->percent, 2) : "-"; }

// The dimensions of one kind (lengths or angles) that move an effect at all, the strongest first
// (ties in id order).
std::vector<const DimensionSensitivity*> Ranked(std::span<const DimensionSensitivity> s,
                                                double DimensionSensitivity::*effect, bool angles) {
  // The result points into s, so it must not outlive the span's data. Dimensions with no effect
  // are left out, and so is a NaN, which would break the ordering of the sort.
  std::vector<const DimensionSensitivity*> order;
  for (const DimensionSensitivity& d : s)
    if (d.*effect > 0 && d.angle == angles) order.push_back(&d);
  // Stable, so equal effects keep the order they have in s; the ties come out in id order only if
  // s is in id order.
  std::stable_sort(order.begin(), order.end(),
                   [&](auto* a, auto* b) { return a->*effect > b->*effect; });
  return order;
}

// The two effects of a sensitivity, each with its non-linearity mark, and how the documents
// name them.
struct EffectSlot {
  // Pointers to members let one loop serve each effect, with d.*effect picking the figure out of a
  // given dimension.
  double DimensionSensitivity::*effect;
  bool DimensionSensitivity::*nonLinear;
  const char* key;    // JSON
  const char* title;  // text
  const char* unit;
};
// Both sensitivity documents loop over this table, so a row added here appears in the figures, the
// rankings and the text tables alike. The key is also the stem of two member names, as in
// leadEffect and leadNonLinear.
constexpr EffectSlot kEffects[] = {
    {&DimensionSensitivity::cutoffDifferenceEffect,
     &DimensionSensitivity::cutoffDifferenceNonLinear, "cutoffDifference",
     "front/rear cut-off difference, mean change", "% of stroke"},
    {&DimensionSensitivity::leadEffect, &DimensionSensitivity::leadNonLinear, "lead",
     "lead, mean change", "length"}};
struct KindSlot {
  bool angles;
  const char* key;
  const char* title;
};
// Lengths and angles are ranked apart because their effects are per different units and can't be
// set against each other.
constexpr KindSlot kKinds[] = {{false, "lengths", "Lengths"}, {true, "angles", "Angles"}};
// An end's five event changes as the JSON names them, in the order it writes them.
struct EventDeltaField {
  const char* key;
  std::optional<double> EventDelta::*event;
};
constexpr EventDeltaField kEventDeltaFields[] = {{"lead", &EventDelta::lead},
                                                 {"admission", &EventDelta::admission},
                                                 {"cutoff", &EventDelta::cutoff},
                                                 {"release", &EventDelta::release},
                                                 {"compression", &EventDelta::compression}};
}  // namespace

namespace {

Json FiniteOrNull(double v) {
  // JSON has no number for infinity or NaN, so such a figure becomes null.
  return std::isfinite(v) ? Json(static_cast<float>(v)) : Json(nullptr);
}

// The pins' play, said as the bound it is.
std::string PlayNote(const ToleranceSetting& s) {
  // Half the clearance is play to either side at one pin, and a rod has two pins, so the halves
  // add up to the whole. A clearance of 0.01 gives 0.005 at each pin and 0.01 on the rod's working
  // length.
  if (s.pinClearance == 0) return "Pins without play.";
  return "Pin clearance " + Fixed(s.pinClearance, 4) + ": each rod or link with a pin at each " +
         "end works up to +-" + Fixed(s.pinClearance, 4) + " longer or shorter (each pin +-" +
         Fixed(s.pinClearance / 2, 4) +
         "). A bound: where the load holds a pin to one side of its hole the play is less.";
}

}  // namespace

Json ToleranceJson(const ToleranceResult& r, const ToleranceSetting& s) {
  Json dims = Json::array();
  for (const ToleranceDimension& d : r.dims)
    dims.push_back({{"id", d.id},
                    {"name", std::string(d.name)},
                    {"value", d.value},
                    {"tolerance", d.tolerance},
                    {"play", d.play}});
  Json aims = Json::array();
  for (const AimSpread& a : r.aims) {
    // Built afresh for each aim, since it is moved into the aim's entry below. A contributor
    // carries just an id, and its name is looked up in the result's dimensions.
    Json from = Json::array();
    for (const Contribution& c : a.contributors)
      from.push_back({{"id", c.id},
                      {"name", std::string(DimensionName(r, c.id))},
                      {"effect", static_cast<float>(c.effect)}});
    aims.push_back({{"aim", std::string(RuleOf(a.id).key)},
                    {"unit", std::string(RuleOf(a.id).unit)},
                    {"nominal", FiniteOrNull(a.nominal)},
                    {"p5", FiniteOrNull(a.p5)},
                    {"p95", FiniteOrNull(a.p95)},
                    {"min", FiniteOrNull(a.min)},
                    {"max", FiniteOrNull(a.max)},
                    {"cornerLow", FiniteOrNull(a.cornerLow)},
                    {"cornerHigh", FiniteOrNull(a.cornerHigh)},
                    {"measured", a.measured},
                    {"passed", a.passed},
                    {"contributors", std::move(from)}});
  }
  // pinClearance repeats the setting and pinPlayBound gives the resulting bound on a rod's length.
  // They are the same figure by the reasoning in PlayNote, whose sentence goes into pinPlay.
  return {{"gear", std::string(s.gear)},
          {"samples", s.samples},
          {"seed", s.seed},
          {"rodTolerance", s.rodTolerance},
          {"pinClearance", s.pinClearance},
          {"pinPlayBound", s.pinClearance},
          {"pinPlay", PlayNote(s)},
          {"unsound", r.unsound},
          {"dimensions", std::move(dims)},
          {"aims", std::move(aims)}};
}

std::vector<std::string> ToleranceHead(const ToleranceResult& r, const ToleranceSetting& s) {
  // The first two lines are present in each case. The warning is a third line, added only when
  // some design failed to close.
  std::vector<std::string> out{"Tolerances of " + std::string(s.gear) + ": " +
                                   std::to_string(s.samples) + " designs (seed " +
                                   std::to_string(s.seed) +
                                   "), each dimension uniform within its tolerance",
                               PlayNote(s)};
  if (r.unsound > 0)
    out.push_back("WARNING: " + std::to_string(r.unsound) +
                  " designs cannot close the gear at some row; their aims are left out there");
  return out;
}

ToleranceTables MakeToleranceTables(const ToleranceResult& r) {
  // Row 0 of each table is its heading, so a table has at least one row even when the result is
  // empty.
  ToleranceTables t;
  t.dimensions.push_back({"id", "dimension", "value", "+-tolerance", "+-play"});
  for (const ToleranceDimension& d : r.dims)
    t.dimensions.push_back({std::to_string(d.id), std::string(d.name), Fixed(d.value, 4),
                            Fixed(d.tolerance, 4), Fixed(d.play, 4)});
  t.spread.push_back({"aim", "unit", "nominal", "5 %", "95 %", "min", "max", "pass %"});
  t.corners.push_back({"aim", "corner low", "corner high", "id", "dimension", "change"});
  for (const AimSpread& x : r.aims) {
    const std::string key(RuleOf(x.id).key);
    // The share is taken of the designs in which the aim could be measured, not of all samples:
    // 190 passed of 200 measured gives 95.0. With none measured, "-" avoids a division by zero.
    const std::string pass =
        x.measured ? Fixed(100.0 * x.passed / x.measured, 1) : std::string("-");
    t.spread.push_back({key, std::string(RuleOf(x.id).unit), Fixed(x.nominal, 4), Fixed(x.p5, 4),
                        Fixed(x.p95, 4), Fixed(x.min, 4), Fixed(x.max, 4), pass});
    // The aim's corners, then one contributor a row, the strongest first.
    std::vector<std::string> row{key, Fixed(x.cornerLow, 4), Fixed(x.cornerHigh, 4), "-", "", ""};
    for (const Contribution& c : x.contributors) {
      // For the first contributor the id cell is still "-", so the aim's key and corners stay.
      // After that it holds a number, and the three leading cells are blanked so that the aim is
      // named once.
      if (row[3] != "-") row = {"", "", ""};
      // Cuts the row back to the aim's three cells before the contributor's three are added, which
      // keeps the row at six columns.
      row.resize(3);
      // The sign appended to a named string, not "+" + a temporary, on which g++ 12 warns
      // falsely at -O2 (-Wrestrict).
      std::string effect(c.effect > 0 ? "+" : "");
      // A negative figure brings its own minus sign, so only a positive one needs a sign put in
      // front.
      effect += Fixed(c.effect, 4);
      row.insert(row.end(),
                 {std::to_string(c.id), std::string(DimensionName(r, c.id)), std::move(effect)});
      // Pushed as a copy, because row must keep its id cell for the test in the next pass.
      t.corners.push_back(row);
    }
    // An aim without contributors still gets its corners shown, with the placeholders left in the
    // other cells.
    if (x.contributors.empty()) t.corners.push_back(row);
  }
  return t;
}

std::string ToleranceText(const ToleranceResult& r, const ToleranceSetting& s) {
  // The tables come from the same builder as any other caller's, so the text adds only the head,
  // the titles and the wrapping.
  const ToleranceTables t = MakeToleranceTables(r);
  std::string out;
  for (const std::string& line : ToleranceHead(r, s)) out += WrappedText(line, 2);
  return out + "\n" + TextTable(t.dimensions) + "\n" + WrappedText(kToleranceSpreadTitle, 2) +
         TextTable(t.spread) + "\n" + WrappedText(kToleranceCornersTitle, 2) + TextTable(t.corners);
}

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Every started group of three bytes takes four digits: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size and not i < size - 2, which would wrap round for inputs shorter than
  // two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts to unsigned char keep bytes from 0x80 up from spreading their sign bit over the
    // neighbouring bytes.
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int k = 3; k >= 0; --k) out += kDigits[(v >> (6 * k)) & 63];
  }
  const std::size_t rest = bytes.size() - i;
  // One or two bytes are left over. They are padded with zero bits and the missing digits written
  // as "=": the single byte "A" (0x41) gives the indices 16 and 16, so "QQ==".
  if (rest > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += rest == 2 ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Written as text as it goes: a tree of every row's figures would cost more than the document's
// own figures (thousands of small objects for all dimensions of a gear).
std::string SensitivityJsonText(std::span<const DimensionSensitivity> s,
                                std::span<const float> offsets, std::string_view gear,
                                SensitivityScale scale) {
  std::string t;
  // Writes the name without escaping, so it is only for the fixed names used here. Text from the
  // data goes through the text helper, which calls AppendJsonString.
  const auto key = [&](const char* k) {
    t += '"';
    t += k;
    t += "\":";
  };
  const auto number = [&](float v) { AppendJsonFloat(t, v); };
  const auto flag = [&](bool b) { t += b ? "true" : "false"; };
  const auto text = [&](std::string_view v) { AppendJsonString(t, std::string(v)); };
  const auto integer = [&](int v) { t += std::to_string(v); };
  // An event change that could not be formed is written as null, which keeps the member present in
  // each end's object.
  const auto opt = [&](const std::optional<double>& v) {
    if (v)
      number(static_cast<float>(*v));
    else
      t += "null";
  };
  // Stays empty if the scale is not listed in kScaleNames.
  std::string per;
  for (const ScaleName& n : kScaleNames)
    if (n.scale == scale) per = n.key;
  t += '{';
  key("gear");
  text(gear);
  t += ',';
  key("per");
  text(per);
  t += ',';
  // The fine step comes first, then the coarse one; the slopes come from the first, and the second
  // serves to find non-linearity.
  key("steps");
  t += '[';
  number(kSensitivityFineStep);
  t += ',';
  number(kSensitivityStep);
  t += "],";
  key("nonLinearShare");
  number(static_cast<float>(kNonLinearShare));
  t += ',';
  key("dimensions");
  t += '[';
  for (std::size_t i = 0; i < s.size(); ++i) {
    const DimensionSensitivity& d = s[i];
    // Commas are placed by hand throughout: before each element but the first. A member added to
    // an object has to bring its own comma, or the document stops being JSON.
    if (i > 0) t += ',';
    t += '{';
    key("id");
    integer(d.id);
    t += ',';
    key("name");
    text(d.name);
    t += ',';
    key("kind");
    text(d.angle ? "angle" : "length");
    t += ',';
    key("value");
    number(d.value);
    t += ',';
    key("per");
    number(static_cast<float>(d.per));
    t += ',';
    key("zeroValue");
    flag(d.zeroValue);
    t += ',';
    key("error");
    flag(d.error);
    t += ',';
    key("rows");
    t += '[';
    for (std::size_t r = 0; r < d.rows.size(); ++r) {
      if (r > 0) t += ',';
      t += '{';
      key("revArmOffset");
      // Offsets run parallel to the rows. A row beyond the end of the span is given offset 0
      // instead of reading past it.
      number(r < offsets.size() ? offsets[r] : 0.0f);
      t += ',';
      key("cylinders");
      t += '{';
      for (std::size_t c = 0; c < 3; ++c) {
        if (c > 0) t += ',';
        key(kCylinderKeys[c]);
        t += '{';
        for (std::size_t end = 0; end < 2; ++end) {
          // Indexed by row, cylinder and end, where end 0 is the front and 1 the rear. The order
          // of kCylinderKeys has to agree with the second index.
          const EventDelta& e = d.rows[r][c][end];
          if (end > 0) t += ',';
          key(end == 0 ? "front" : "rear");
          t += '{';
          for (const auto& [name, event] : kEventDeltaFields) {
            key(name);
            opt(e.*event);
            // A comma may follow even the last event because nonLinear is always written after it.
            t += ',';
          }
          key("nonLinear");
          flag(e.nonLinear);
          t += '}';
        }
        t += '}';
      }
      // Closes the cylinders object and then the row.
      t += "}}";
    }
    t += ']';
    for (const EffectSlot& e : kEffects) {
      t += ',';
      // The joined name is a temporary, but it lives until the end of the full expression, and key
      // has copied its characters by then.
      key((std::string(e.key) + "Effect").c_str());
      number(static_cast<float>(d.*e.effect));
      t += ',';
      key((std::string(e.key) + "NonLinear").c_str());
      flag(d.*e.nonLinear);
    }
    t += '}';
  }
  t += "],";
  key("rankings");
  t += '{';
  // Rankings are nested as kind, then effect, then a list with the strongest first. A list with
  // nothing to rank is written as an empty array.
  for (std::size_t k = 0; k < std::size(kKinds); ++k) {
    if (k > 0) t += ',';
    key(kKinds[k].key);
    t += '{';
    for (std::size_t i = 0; i < std::size(kEffects); ++i) {
      const EffectSlot& e = kEffects[i];
      if (i > 0) t += ',';
      key(e.key);
      t += '[';
      bool first = true;
      // The loop runs over pointers and has no index, so the flag tells the first element, which
      // takes no comma.
      for (const DimensionSensitivity* d : Ranked(s, e.effect, kKinds[k].angles)) {
        if (!first) t += ',';
        first = false;
        t += '{';
        key("id");
        integer(d->id);
        t += ',';
        key("name");
        text(d->name);
        t += ',';
        key("effect");
        number(static_cast<float>(d->*e.effect));
        t += ',';
        key("nonLinear");
        flag(d->*e.nonLinear);
        t += '}';
      }
      t += ']';
    }
    t += '}';
  }
  t += "}}";
  return t;
}

namespace {

// " 12 name" added to a list of dimensions; piece by piece, as in Figures.
void AppendIdAndName(std::string& out, const DimensionSensitivity& d) {
  out += ' ';
  out += std::to_string(d.id);
  out += ' ';
  out += d.name;
}

}  // namespace

std::string SensitivityText(std::span<const DimensionSensitivity> s, std::string_view gear,
                            SensitivityScale scale) {
  // The scale changes only the wording and one column heading here; the effects in s were already
  // worked out for it.
  const bool percent = scale == SensitivityScale::PerPercent;
  std::string out = "Sensitivity of the valve events: " + std::string(gear) + ", per " +
                    (percent ? "1 % of each dimension's value" : "unit of each dimension") +
                    " (length or degree)\nSlopes from steps of +-" +
                    Fixed(kSensitivityFineStep, 3) + "; \"bends\" where steps of +-" +
                    Fixed(kSensitivityStep, 2) + " give a slope more than " +
                    Fixed(100 * kNonLinearShare, 0) +
                    " % different: there a slope is a poor guide to a larger change\n";
  // Each list grows as " 12 name 15 name", ready to follow a colon. A dimension with both marks
  // appears in both lists.
  std::string failed, zero;
  for (const DimensionSensitivity& d : s) {
    if (d.error) AppendIdAndName(failed, d);
    if (d.zeroValue) AppendIdAndName(zero, d);
  }
  // Where some dimensions could not be measured, "nothing moves it" would claim too much.
  const char* none = failed.empty() && zero.empty()
                         ? "  no dimension moves it\n"
                         : "  no dimension that could be measured moves it\n";
  for (const KindSlot& k : kKinds)
    for (const EffectSlot& e : kEffects) {
      std::vector<std::vector<std::string>> t;
      t.push_back({"rank", "id", "dimension", "value", percent ? "1 %" : "per",
                   std::string("change (") + e.unit + ")", "bends"});
      // Ties are numbered consecutively. The count also tells afterwards whether the table has any
      // row below its heading.
      int rank = 0;
      for (const DimensionSensitivity* d : Ranked(s, e.effect, k.angles))
        t.push_back({std::to_string(++rank), std::to_string(d->id), std::string(d->name),
                     Fixed(d->value, 4), Fixed(d->per, 5), Fixed(d->*e.effect, 5),
                     d->*e.nonLinear ? "yes" : ""});
      out += std::string("\n") + k.title + ": " + e.title + "\n";
      // A table with only its heading is replaced by the sentence chosen above.
      out += rank == 0 ? none : TextTable(t);
    }
  if (!zero.empty()) out += "\nValue 0, no 1 % to step (--per unit ranks them):" + zero + "\n";
  if (!failed.empty())
    out += "\nThe gear cannot close at +-" + Fixed(kSensitivityStep, 2) + " of:" + failed + "\n";
  return out;
}

namespace {

constexpr const char* kConstraintStates[] = {"slack", "binds", "violated"};
// Ties the table's length to the last state, so that a state added after it would fail to compile.
// The order of the words is not checked and must follow the enumeration.
static_assert(std::size(kConstraintStates) ==
              static_cast<std::size_t>(ConstraintState::Violated) + 1);

const char* StateName(ConstraintState s) { return kConstraintStates[static_cast<std::size_t>(s)]; }

Json OptionalFigure(const std::optional<double>& v) {
  // Null covers both a figure that is absent and one that is not finite.
  return v && std::isfinite(*v) ? Json(static_cast<float>(*v)) : Json(nullptr);
}

// The goal as the command line gives it: "equal-cutoff*1 + equal-lead*0.5".
std::string GoalText(const OptimiseResult& r) {
  std::string out;
  // The plus sign goes in only once something stands before it, so a single aim has none.
  for (const GoalAim& g : r.goal)
    out += (out.empty() ? "" : " + ") + std::string(g.key) + "*" + FixedFigure(g.weight, 2);
  return out;
}

std::string LimitsText(const AimConstraint& c) {
  // An infinite limit means that side is open. With low = -infinity and a finite high, the text is
  // "<=" and the high limit alone.
  if (std::isfinite(c.low) && std::isfinite(c.high))
    return FixedFigure(c.low, 4) + " to " + FixedFigure(c.high, 4);
  return std::isfinite(c.high) ? "<= " + FixedFigure(c.high, 4) : ">= " + FixedFigure(c.low, 4);
}

}  // namespace

Json OptimiseJson(const OptimiseOutcome& o) {
  const OptimiseResult& r = o.result;
  Json dims = Json::array();
  // vary, given, start and best run in parallel, one entry for each varied dimension. Only names
  // may be shorter, and then the name is left empty.
  for (std::size_t i = 0; i < o.vary.size(); ++i)
    dims.push_back({{"id", o.vary[i].id},
                    {"name", i < o.names.size() ? std::string(o.names[i]) : ""},
                    {"bounds", Json::array({o.vary[i].min, o.vary[i].max})},
                    {"before", std::isfinite(r.given[i]) ? Json(r.given[i]) : Json(nullptr)},
                    {"start", r.start[i]},
                    {"after", r.best[i]}});
  Json goal = Json::array();
  for (const GoalAim& g : r.goal)
    goal.push_back({{"aim", std::string(g.key)}, {"weight", g.weight}});
  Json constraints = Json::array();
  // An open side of a constraint is written as null, as JSON can't carry the infinity that stands
  // for it. The guard flag sets the constraints that protect other aims apart from the ordinary
  // ones.
  for (const ConstraintOutcome& c : r.constraints)
    constraints.push_back(
        {{"aim", std::string(c.constraint.key)},
         {"low", std::isfinite(c.constraint.low) ? Json(c.constraint.low) : Json(nullptr)},
         {"high", std::isfinite(c.constraint.high) ? Json(c.constraint.high) : Json(nullptr)},
         {"guard", c.constraint.guard},
         {"before", OptionalFigure(c.before)},
         {"after", OptionalFigure(c.after)},
         {"state", StateName(c.state)}});
  Json doc = {{"gear", std::string(o.gear)},
              {"goal", std::move(goal)},
              {"possible", r.possible},
              {"feasible", r.feasible},
              {"startFrom", r.startFrom},
              {"message", r.message},
              {"evaluations", r.evaluations},
              {"goalBefore", static_cast<float>(r.startGoal)},
              {"goalAfter", static_cast<float>(r.bestGoal)},
              {"dimensions", std::move(dims)},
              {"constraints", std::move(constraints)},
              {"set", o.sets},
              {"comparison", CompareJson(o.before, o.after, o.gear)}};
  // The member exists only when a file was named, so a reader has to test for it.
  if (!o.out.empty()) doc["out"] = o.out;
  return doc;
}

std::string OptimiseText(const OptimiseOutcome& o) {
  const OptimiseResult& r = o.result;
  std::string out = "Optimised " + std::string(o.gear) + " for " + GoalText(r) + ": goal " +
                    Fixed(r.startGoal, 4) + " -> " + Fixed(r.bestGoal, 4) + " (" +
                    std::to_string(r.evaluations) + " evaluations, " + r.message + ")\n";
  // With no possible design there is nothing to tabulate, so the text ends here, before the
  // dimensions, the options and the comparison. The heading line with the goal has already been
  // written.
  if (!r.possible) return out + "No design to offer: " + r.message + ".\n";
  out += "Started from " + r.startFrom + ".\n";
  std::vector<std::vector<std::string>> t;
  t.push_back({"id", "dimension", "min", "max", "before", "after"});
  for (std::size_t i = 0; i < o.vary.size(); ++i)
    t.push_back({std::to_string(o.vary[i].id), i < o.names.size() ? std::string(o.names[i]) : "",
                 Fixed(o.vary[i].min, 4), Fixed(o.vary[i].max, 4), Fixed(r.given[i], 5),
                 Fixed(r.best[i], 5)});
  out += TextTable(t);
  if (!r.constraints.empty()) {
    std::vector<std::vector<std::string>> c;
    c.push_back({"constraint", "limits", "before", "after", "state"});
    for (const ConstraintOutcome& x : r.constraints)
      c.push_back({std::string(x.constraint.key) + (x.constraint.guard ? " (guard)" : ""),
                   LimitsText(x.constraint), x.before ? Fixed(*x.before, 4) : "-",
                   x.after ? Fixed(*x.after, 4) : "-", StateName(x.state)});
    out +=
        "Constraints (a guard keeps an aim outside the goal no worse than the better of the design "
        "as given and the nominal values; before: at the start):\n" +
        TextTable(c);
  }
  // Separate from the case above: here a design exists and is still shown in full, but it breaks a
  // limit.
  if (!r.feasible) out += "WARNING: the best design found breaks a constraint.\n";
  out += "The best design as gearsim options:";
  // Written in the form the command line takes, so the line can be pasted after a gearsim command
  // to get the same design.
  for (const std::string& s : o.sets) out += " --set " + s;
  out += "\n";
  if (!o.out.empty()) out += "Best design written to " + o.out + "\n";
  return out + "\nBefore (A) and after (B):\n" + CompareText(o.before, o.after, o.gear);
}

namespace {

// Both designs' events of every cylinder at a pair of rows, and B less A where both have them;
// a row that is missing (a cut-off not reached) or cannot close the gear gives null.
Json CylindersCompared(const ExactEventRow* x, const ExactEventRow* y) {
  // The change is in points of the percentage: 70 in A and 72.5 in B give 2.5. An event that
  // either end lacks has no difference.
  const auto diff = [](const std::optional<ExactEvent>& p, const std::optional<ExactEvent>& q) {
    return p && q ? Json(static_cast<float>(q->percent - p->percent)) : Json(nullptr);
  };
  // A row that exists but failed to close is treated like a missing one, since its figures are no
  // solution.
  const bool soundA = x != nullptr && !x->error, soundB = y != nullptr && !y->error;
  Json cyl = Json::object();
  for (std::size_t c = 0; c < 3; ++c) {
    Json ends = Json::object();
    for (int end = 0; end < 2; ++end) {
      Json& j = ends[end == 0 ? "front" : "rear"];
      // The pointer is null exactly when the row is not sound, so the tests on p and q below stand
      // for the soundness of both rows.
      const ExactEndEvents* p = !soundA ? nullptr : end == 0 ? &x->cyl[c].front : &x->cyl[c].rear;
      const ExactEndEvents* q = !soundB ? nullptr : end == 0 ? &y->cyl[c].front : &y->cyl[c].rear;
      j = {{"a", p ? EndJson(*p) : Json(nullptr)},
           {"b", q ? EndJson(*q) : Json(nullptr)},
           {"difference", nullptr}};
      // The difference starts as null and becomes an object only if both designs have the end.
      // Lead is a plain number and is subtracted directly, while the four events go through diff
      // because each may be absent.
      if (p && q)
        j["difference"] = {{"lead", q->lead - p->lead},
                           {"admission", diff(p->admission, q->admission)},
                           {"cutoff", diff(p->cutoff, q->cutoff)},
                           {"release", diff(p->release, q->release)},
                           {"compression", diff(p->compression, q->compression)}};
    }
    cyl[kCylinderKeys[c]] = std::move(ends);
  }
  return cyl;
}

// Cut-off and lead of both ends of one cylinder in A and in B: "-" where a design has none.
std::vector<std::string> ComparedCells(const ExactEventRow* x, const ExactEventRow* y,
                                       std::size_t c) {
  // The same test as in CylindersCompared, so text and JSON leave out the same rows.
  const auto sound = [](const ExactEventRow* r) { return r != nullptr && !r->error; };
  const auto cut = [&](const ExactEventRow* r, bool front) {
    return sound(r) ? Pct(front ? r->cyl[c].front.cutoff : r->cyl[c].rear.cutoff)
                    : std::string("-");
  };
  const auto lead = [&](const ExactEventRow* r, bool front) {
    return sound(r) ? Fixed(front ? r->cyl[c].front.lead : r->cyl[c].rear.lead, 4)
                    : std::string("-");
  };
  // The order has to match kEventHeads in CompareText: cut-off before lead, front before rear, and
  // A before B within each pair.
  return {cut(x, true),  cut(y, true),  cut(x, false),  cut(y, false),
          lead(x, true), lead(y, true), lead(x, false), lead(y, false)};
}

// Gives null for a cut-off that was not reached. The pointer leads into r, so the report must
// outlive it.
const ExactEventRow* RowOf(const CutoffRow& r) { return r.row ? &*r.row : nullptr; }

}  // namespace

Json CompareJson(const DesignReport& a, const DesignReport& b, std::string_view gear) {
  Json aims = Json::array();
  // Aims are paired by position and the name is taken from A, so both reports must list them in
  // the same order. Extra entries in the longer list are dropped.
  for (std::size_t i = 0; i < a.aims.aims.size() && i < b.aims.aims.size(); ++i) {
    const AimCheck &x = a.aims.aims[i], &y = b.aims.aims[i];
    aims.push_back(
        {{"aim", std::string(RuleOf(x.id).key)},
         {"a", OptionalJson(x.figure)},
         {"b", OptionalJson(y.figure)},
         {"difference", x.figure && y.figure ? OptionalJson(*y.figure - *x.figure) : Json(nullptr)},
         {"markA", x.pass ? "pass" : "warn"},
         {"markB", y.pass ? "pass" : "warn"}});
  }
  Json rows = Json::array();
  // Rows are paired by index and only A's offset is written, so the comparison means something
  // only when both reports were made for the same offsets.
  for (std::size_t r = 0; r < a.rows.size() && r < b.rows.size(); ++r)
    rows.push_back({{"revArmOffset", a.rows[r].revArmOffset},
                    {"cylinders", CylindersCompared(&a.rows[r], &b.rows[r])}});
  // By working cut-off each design has its own reverse-arm position for the same cut-off.
  Json byCutoff = Json::array();
  const auto& ca = a.aims.byCutoff;
  const auto& cb = b.aims.byCutoff;
  // The cut-off and the direction come from A and hold for the pair, while the offsets are written
  // separately. Where a design does not reach the cut-off, its offset is null and so are its
  // figures.
  for (std::size_t r = 0; r < ca.size() && r < cb.size(); ++r) {
    const ExactEventRow *x = RowOf(ca[r]), *y = RowOf(cb[r]);
    byCutoff.push_back({{"cutoff", ca[r].fullGear ? Json("full gear") : Json(ca[r].cutoff)},
                        {"direction", DirectionName(ca[r].forward)},
                        {"revArmOffsetA", x ? Json(x->revArmOffset) : Json(nullptr)},
                        {"revArmOffsetB", y ? Json(y->revArmOffset) : Json(nullptr)},
                        {"cylinders", CylindersCompared(x, y)}});
  }
  return {{"gear", std::string(gear)}, {"errorA", a.error},
          {"errorB", b.error},         {"events", kExactEventsNote},
          {"aims", std::move(aims)},   {"byCutoff", std::move(byCutoff)},
          {"rows", std::move(rows)}};
}

std::string CompareText(const DesignReport& a, const DesignReport& b, std::string_view gear) {
  std::vector<std::vector<std::string>> t;
  t.push_back({"aim", "A", "B", "B-A", "A mark", "B mark"});
  // A design without a figure shows "-", and the B-A column then does too.
  const auto fig = [](const std::optional<double>& v) { return v ? Fixed(*v, 4) : "-"; };
  for (std::size_t i = 0; i < a.aims.aims.size() && i < b.aims.aims.size(); ++i) {
    const AimCheck &x = a.aims.aims[i], &y = b.aims.aims[i];
    t.push_back({std::string(RuleOf(x.id).key), fig(x.figure), fig(y.figure),
                 x.figure && y.figure ? Fixed(*y.figure - *x.figure, 4) : "-",
                 x.pass ? "pass" : "WARN", y.pass ? "pass" : "WARN"});
  }
  std::string out = "Comparison of two " + std::string(gear) + " designs (A, B)\n";
  // The warning is given for each design on its own, so both lines can appear.
  for (const auto& [rep, name] : {std::pair{&a, "A"}, std::pair{&b, "B"}})
    if (rep->error)
      out += std::string("WARNING: design ") + name +
             " cannot close the gear at some position; its figures there are unsound\n";
  out += TextTable(t);
  const std::vector<std::string> kEventHeads{"F cut A",  "F cut B",  "R cut A",  "R cut B",
                                             "F lead A", "F lead B", "R lead A", "R lead B"};
  std::vector<std::vector<std::string>> cut{{"side", "cut-off", "cyl", "offset A", "offset B"}};
  // The event headings are appended to the leading columns, here and in the second table, so that
  // the cells from ComparedCells line up under them in both.
  cut[0].insert(cut[0].end(), kEventHeads.begin(), kEventHeads.end());
  const auto& ca = a.aims.byCutoff;
  const auto& cb = b.aims.byCutoff;
  // Each cut-off gives three lines, one for each cylinder, with the side and cut-off repeated on
  // each.
  for (std::size_t r = 0; r < ca.size() && r < cb.size(); ++r)
    for (std::size_t c = 0; c < 3; ++c) {
      const ExactEventRow *x = RowOf(ca[r]), *y = RowOf(cb[r]);
      std::vector<std::string> line{DirectionName(ca[r].forward),
                                    ca[r].fullGear ? "full gear" : Fixed(ca[r].cutoff, 0) + " %",
                                    kCylinderKeys[c], x ? Fixed(x->revArmOffset, 4) : "not reached",
                                    y ? Fixed(y->revArmOffset, 4) : "not reached"};
      const std::vector<std::string> cells = ComparedCells(x, y, c);
      line.insert(line.end(), cells.begin(), cells.end());
      cut.push_back(std::move(line));
    }
  std::vector<std::vector<std::string>> ev{{"offset", "cyl"}};
  ev[0].insert(ev[0].end(), kEventHeads.begin(), kEventHeads.end());
  for (std::size_t r = 0; r < a.rows.size() && r < b.rows.size(); ++r)
    for (std::size_t c = 0; c < 3; ++c) {
      // The mark is set if either design fails at this position. The cells still tell which one,
      // as ComparedCells puts "-" only in the columns of the design that failed.
      const bool error = a.rows[r].error || b.rows[r].error;
      std::vector<std::string> line{Fixed(a.rows[r].revArmOffset, 4) + (error ? " (error)" : ""),
                                    kCylinderKeys[c]};
      const std::vector<std::string> cells = ComparedCells(&a.rows[r], &b.rows[r], c);
      line.insert(line.end(), cells.begin(), cells.end());
      ev.push_back(std::move(line));
    }
  return out + "\nThe " + kExactEventsNote +
         ".\nBy working cut-off (each design at its own reverse-arm position):\n" + TextTable(cut) +
         "\nBy reverse-arm position:\n" + TextTable(ev);
}

}  // namespace gearsim::cli
