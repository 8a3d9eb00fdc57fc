// The design aids: gearsim report, sensitivity, optimise and compare.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/design_output.h"
#include "cli/gear_setup.h"
#include "cli/number_options.h"
#include "cli/report_output.h"
#include "design/design_aims.h"
#include "design/optimise.h"
#include "design/sensitivity.h"
#include "design/tolerance.h"
#include "diagrams/valve_event_table.h"
#include "io/atomic_file.h"
#include "io/data_set.h"
#include "model/dimension_entry.h"
#include "model/presentation.h"
#include "model/text_format.h"
#ifdef GEARSIM_WITH_GUI
#include "cli/diagram_images.h"
#include "cli/gui_app.h"
#endif

namespace gearsim::cli {

namespace {

constexpr std::size_t kMaxRows = 1000;
constexpr std::size_t kMaxVaried = 20;
// Only a bound for parsing. Whether the gear has a dimension of that number is settled afterwards
// by LookUpDimension, at each place that reads an ID.
constexpr int kMaxId = 100000;

// Options every design command shares: the gear's, and the rows.
struct DesignOptions : GearOptions {
  // Absent means that the command picks its own rows: report takes DefaultRevArmOffsets,
  // sensitivity and optimise take DesignOffsets. That is why AddDesignOptions is handed the help
  // text.
  std::optional<std::vector<float>> offsets;
};

void AddDesignOptions(CLI::App& cmd, DesignOptions& o, const char* offsetsHelp) {
  AddGearOptions(cmd, o);
  AddParsedOption(
      cmd, "--revarm-offsets", o.offsets,
      [](std::string_view text, std::string_view option) {
        return ParseNumberList(text, option, kMaxRows);
      },
      offsetsHelp)
      ->type_name("LIST");
}

// A design given on the command line: "nominal", ID=VALUE items separated by commas over the
// nominal dimensions, or a data file of the gear (a text without "=" that is not "nominal"),
// opened as the program opens it: every stored value, then mid gear from them.
bool IsDesignFile(const std::string& text) {
  // An empty text passes this test as well, so CompareGear turns empty designs away before it
  // asks.
  return text != "nominal" && text.find('=') == std::string::npos;
}

// Both kinds of design end in StartGear, so compare can treat them alike. The argument `what` is
// the design's name, "A" or "B", and goes into the messages about its text.
StartedGear OpenDesign(const std::string& gear, const std::string& text, std::string_view what) {
  if (IsDesignFile(text)) return StartGear(gear, {}, text, what);
  std::vector<DimensionSetting> sets;
  if (text != "nominal")
    for (std::string_view item : SplitList(text, what, kMaxRows))
      sets.push_back(ParseSetting(item, what));
  // This model serves only to check the IDs here, where the message can still say which of the two
  // designs holds the unknown one.
  const auto model = ChooseGear(gear, {});
  for (const DimensionSetting& s : sets)
    if (LookUpDimension(*model, s.id) == nullptr)
      throw UsageError(std::string(what) + ": gear " + gear + " has no dimension " +
                       std::to_string(s.id));
  return StartGear(gear, sets);
}

// The gear of compare: --gear, or the gear of the designs that are data files; every data file
// among them must be of that one gear.
std::string CompareGear(const std::string& given, const std::string& a, const std::string& b) {
  // The key starts as --gear and is then set by each data file in turn, with keyFrom remembering
  // who set it. Without --gear, if A is a corvane file and B a halvorn file, A sets the key to
  // corvane and B is refused with "but A is corvane".
  std::string key = given;
  std::string keyFrom = "--gear";
  for (const auto& [text, what] : {std::pair{&a, "A"}, std::pair{&b, "B"}}) {
    if (text->empty())
      throw UsageError(std::string(what) +
                       ": no design given (an empty text); give a data file, nominal or "
                       "ID=VALUE,...");
    // nominal and ID=VALUE texts carry no gear of their own; they take whichever one the key ends
    // up with.
    if (!IsDesignFile(*text)) continue;
    const std::string ofFile(ChooseGear({}, *text, what)->Key());
    if (!key.empty() && ofFile != key)
      throw UsageError(std::string(what) + ": " + EscapeControls(*text) + " is a " + ofFile +
                       " data file, but " + keyFrom + " is " + key +
                       "; compare takes two designs of one gear");
    key = ofFile;
    keyFrom = what;
  }
  if (key.empty()) throw UsageError("--gear is required when neither design is a data file");
  return key;
}

// The --out option of a design command: a file name, never an empty one (which would otherwise
// read as "no --out" and send the document to standard output).
void AddOutOption(CLI::App& cmd, std::string& out, const std::string& help) {
  AddNamedOption(cmd, "--out", out, help, "FILE");
}

// The document to standard output, or atomically into --out.
void Emit(const std::string& text, const std::string& out) {
  if (out.empty()) {
    std::cout << text;
    return;
  }
  const WriteResult w = WriteFileAtomically(out, text);
  if (!w.ok) throw std::runtime_error(w.error);
}

// Turns --vary into bounds, one entry per item and in the order given. The optimise command relies
// on that order, since it matches the best values to these entries by index.
std::vector<VariedDimension> ParseVary(const std::string& text, const Workspace& ws) {
  std::vector<VariedDimension> out;
  for (std::string_view item : SplitList(text, "--vary", kMaxVaried)) {
    const std::size_t c1 = item.find(':');
    // For an ID alone c1 is npos, and substr(0, npos) is then the whole item, so both forms share
    // this line.
    const int id = ParseInteger(item.substr(0, c1), "--vary ID", 1, kMaxId);
    if (LookUpDimension(*ws.gear, id) == nullptr)
      throw UsageError("--vary: gear " + std::string(ws.gear->Key()) + " has no dimension " +
                       std::to_string(id));
    // One dimension is one value of the best design: twice would give it two.
    for (const VariedDimension& seen : out)
      if (seen.id == id) throw UsageError("--vary: dimension " + std::to_string(id) + " twice");
    // The zeros are placeholders: one of the two branches below replaces them before the entry is
    // stored.
    VariedDimension d{id, 0, 0};
    if (c1 == std::string_view::npos) {
      d = DefaultBounds(ws, id);
    } else {
      // For "12:3.5:4" c1 is 2 and c2 is 6, so MIN is the 3 characters from 3, "3.5", and MAX is
      // the rest from 7, "4". A third colon would stay in the text of MAX, where ParseNumber
      // refuses it.
      const std::size_t c2 = item.find(':', c1 + 1);
      if (c2 == std::string_view::npos)
        throw UsageError("--vary: ID or ID:MIN:MAX, not '" + Echo(item) + "'");
      d.min = ParseNumber(item.substr(c1 + 1, c2 - c1 - 1), "--vary MIN");
      d.max = ParseNumber(item.substr(c2 + 1), "--vary MAX");
      // Equal bounds are refused too, since they would leave the dimension nothing to vary over.
      if (!(d.min < d.max))
        throw UsageError("--vary: dimension " + std::to_string(id) +
                         ": MIN must be below MAX in '" + Echo(item) + "'");
    }
    out.push_back(d);
  }
  return out;
}

void AddReportCommand(CLI::App& app) {
  struct Options {
    DesignOptions gear;
    std::string format = "text";
    std::string out;
    int toleranceSamples = kReportToleranceSamples;
  };
  auto opts = std::make_shared<Options>();
  CLI::App* cmd = app.add_subcommand(
      "report", "The design report: every cylinder's events and the aims checked on them");
  AddDesignOptions(*cmd, opts->gear,
                   "rows of the events table (default: the 37 rows of gearsim events)");
  AddIntegerOption(
      *cmd, "--tolerance-samples", opts->toleranceSamples, 0, kMaxToleranceSamples,
      "designs of the tolerance section, seed 1 (default 100; 0: no tolerance section)");
  cmd->add_option("--format", opts->format, "text, json or html (default text)")
      ->check(CLI::IsMember({"text", "json", "html"}));
  AddOutOption(*cmd, opts->out, "file to write instead of standard output");
  cmd->callback([opts] {
    // Comes before the gear is started and the report made, so that a refusal costs no work and
    // leaves no output behind.
    RefuseOutputOverDataFile(opts->out, opts->gear.file);
    const StartedGear g = StartGear(opts->gear);
    const std::vector<float> offsets =
        opts->gear.offsets ? *opts->gear.offsets : DefaultRevArmOffsets(*g.ws);
    const DesignReport rep = MakeDesignReport(*g.ws, offsets);
    const ReportHeading heading = MakeReportHeading(*g.ws, opts->gear.file);
    std::optional<ReportTolerance> tolerance;
    // With 0 samples the optional stays empty, and the three formats below get a null pointer in
    // place of the section. The setting beside the study repeats its sample count and seed, so
    // both must change together.
    if (opts->toleranceSamples > 0)
      tolerance = ReportTolerance{
          StudyReportTolerance(*g.ws, opts->toleranceSamples),
          {g.gear->Key(), opts->toleranceSamples, kReportToleranceSeed, kDefaultRodTolerance, 0}};
    // Points into the local optional, so it holds only as long as this callback runs.
    const ReportTolerance* tol = tolerance ? &*tolerance : nullptr;
    if (opts->format == "json") {
      Emit(DumpJson(ReportJson(rep, heading, tol)) + "\n", opts->out);
    } else if (opts->format == "text") {
      Emit(ReportText(rep, heading, tol), opts->out);
    } else {
      // Stays an empty function in a build without the GUI; ReportHtml is called with it either
      // way.
      DiagramImages images;
#ifdef GEARSIM_WITH_GUI
      // Has to live until ReportHtml has returned, because the images are drawn through the
      // function passed to it, and not here.
      const GuiApp guiApp;
      const Workspace& ws = *g.ws;
      images = [&ws](int c) { return DrawDiagramPngs(ws, c); };
#endif
      Emit(ReportHtml(rep, heading, images, tol), opts->out);
    }
  });
}

void AddSensitivityCommand(CLI::App& app) {
  struct Options {
    DesignOptions gear;
    // An optional and not a plain string, so that an empty --dims is told apart from no --dims:
    // the empty text reaches SplitList and is refused as an empty list.
    std::optional<std::string> dims;  // absent: every dimension
    std::string format = "json";
    std::string per = "percent";
  };
  auto opts = std::make_shared<Options>();
  CLI::App* cmd = app.add_subcommand(
      "sensitivity", "How much each event moves per 1 % (or unit) of each dimension, and rankings");
  AddDesignOptions(*cmd, opts->gear,
                   "rows (default: every third row of gearsim events, mid gear left out)");
  cmd->add_option("--dims", opts->dims, "comma-separated VariableIds (default: all)");
  cmd->add_option("--format", opts->format, "json or text (default json)")
      ->check(CLI::IsMember({"json", "text"}));
  cmd->add_option("--per", opts->per,
                  "percent: changes per 1 % of each dimension's value (default); unit: per unit")
      ->check(CLI::IsMember({"percent", "unit"}));
  cmd->callback([opts] {
    const StartedGear g = StartGear(opts->gear);
    SensitivityScale scale = SensitivityScale::PerPercent;
    // The check on --per lets only "percent" and "unit" through, so the loop turns a known key
    // into its scale. A key that is not in kScaleNames would silently leave PerPercent in force.
    for (const ScaleName& n : kScaleNames)
      if (n.key == opts->per) scale = n.scale;
    std::vector<int> ids;
    if (!opts->dims) {
      ids = AllDimensionIds(*g.gear);
    } else {
      for (std::string_view item : SplitList(*opts->dims, "--dims", kMaxRows)) {
        const int id = ParseInteger(item, "--dims", 1, kMaxId);
        if (LookUpDimension(*g.gear, id) == nullptr)
          throw UsageError("--dims: gear " + g.Name() + " has no dimension " + std::to_string(id));
        // The IDs keep the order of the option, so a repeat is looked for in the list itself,
        // which kMaxRows keeps short.
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
          throw UsageError("--dims: dimension " + std::to_string(id) + " twice");
        ids.push_back(id);
      }
    }
    const std::vector<float> offsets =
        opts->gear.offsets ? *opts->gear.offsets : DesignOffsets(*g.ws);
    const std::vector<DimensionSensitivity> s = ComputeSensitivity(*g.ws, ids, offsets, scale);
    if (opts->format == "text")
      std::cout << SensitivityText(s, g.Name(), scale);
    else
      std::cout << SensitivityJsonText(s, offsets, g.Name(), scale) << '\n';
  });
}

// --aims KEY,... with --weights W,... (default 1 each; the default aims when --aims is absent).
std::vector<GoalAim> ParseGoal(const std::string& aims, const std::string& weights) {
  // Builds the goal in two passes: first the aims, each with weight 1, then the weights laid over
  // them by position. Two aims with --weights 2,0 thus end with 2 and 0.
  std::vector<GoalAim> goal;
  if (aims.empty()) {
    for (std::string_view key : kDefaultGoalAims) goal.push_back({key, 1});
  } else {
    for (std::string_view item : SplitList(aims, "--aims", kAimCount)) {
      const auto rule = std::find_if(kAimRules.begin(), kAimRules.end(),
                                     [&](const AimRule& r) { return r.key == item; });
      if (rule == kAimRules.end()) throw UsageError("--aims: no aim '" + Echo(item) + "'");
      for (const GoalAim& seen : goal)
        if (seen.key == item) throw UsageError("--aims: " + std::string(item) + " twice");
      // The key comes from the rule table and not from item, which is only a view into the
      // caller's text.
      goal.push_back({rule->key, 1});
    }
  }
  if (!weights.empty()) {
    // The weights also fit the default aims when --aims is absent; their number must then equal
    // that of kDefaultGoalAims.
    const std::vector<float> w = ParseNumberList(weights, "--weights", kAimCount);
    if (w.size() != goal.size())
      throw UsageError("--weights: " + std::to_string(w.size()) + " weights for " +
                       std::to_string(goal.size()) + " aims");
    for (std::size_t i = 0; i < w.size(); ++i) {
      // A single 0 is allowed and keeps the aim in the goal without weight; only a list made up
      // entirely of zeros is refused further down.
      if (w[i] < 0)
        throw UsageError("--weights: the weight of " + std::string(goal[i].key) + " is below 0");
      goal[i].weight = w[i];
    }
    if (std::all_of(w.begin(), w.end(), [](float x) { return x == 0; }))
      throw UsageError("--weights: every weight is 0");
  }
  return goal;
}

// --constraint KEY<=X, KEY>=X or KEY:A:B (the aim's figure between A and B).
AimConstraint ParseConstraint(std::string_view text) {
  // Finds the key in the rule table and returns the table's own copy. The match is exact and
  // nothing is trimmed, so a space between the key and the sign makes it an unknown aim.
  const auto aimOf = [&](std::string_view key) {
    for (const AimRule& r : kAimRules)
      if (r.key == key) return r.key;
    throw UsageError("--constraint: no aim '" + Echo(key) + "'");
  };
  AimConstraint c;
  // The signs are tried in the order "<=", ">=", ":". In "equal-cutoff<=2" the sign is at 12, so
  // the key is the first 12 characters and the limit, from 14 on, is 2. One-sided forms set one
  // limit and leave the other at its AimConstraint default.
  if (const std::size_t le = text.find("<="); le != std::string_view::npos) {
    c.key = aimOf(text.substr(0, le));
    c.high = ParseNumber(text.substr(le + 2), "--constraint");
  } else if (const std::size_t ge = text.find(">="); ge != std::string_view::npos) {
    c.key = aimOf(text.substr(0, ge));
    c.low = ParseNumber(text.substr(ge + 2), "--constraint");
  } else if (const std::size_t c1 = text.find(':'); c1 != std::string_view::npos) {
    const std::size_t c2 = text.find(':', c1 + 1);
    if (c2 == std::string_view::npos)
      throw UsageError("--constraint: AIM<=X, AIM>=X or AIM:A:B, not '" + Echo(text) + "'");
    c.key = aimOf(text.substr(0, c1));
    c.low = ParseNumber(text.substr(c1 + 1, c2 - c1 - 1), "--constraint A");
    c.high = ParseNumber(text.substr(c2 + 1), "--constraint B");
    // A equal to B passes, unlike the bounds of --vary: it asks for one exact figure.
    if (!(c.low <= c.high)) throw UsageError("--constraint: A above B in '" + Echo(text) + "'");
  } else {
    throw UsageError("--constraint: AIM<=X, AIM>=X or AIM:A:B, not '" + Echo(text) + "'");
  }
  return c;
}

void AddOptimiseCommand(CLI::App& app) {
  struct Options {
    DesignOptions gear;
    std::string vary;
    std::string aims, weights;
    std::vector<std::string> constraints;
    bool noGuard = false;
    std::string out;
    std::string format = "json";
  };
  auto opts = std::make_shared<Options>();
  CLI::App* cmd = app.add_subcommand(
      "optimise", "Find the dimensions, within their bounds, that best meet weighted aims");
  AddDesignOptions(*cmd, opts->gear,
                   "rows of the before/after events (default: every third row of gearsim events, "
                   "mid gear left out)");
  cmd->add_option("--vary", opts->vary,
                  "ID[:MIN:MAX],...: the dimensions to vary (an ID alone: +-10 %, at least +-0.05)")
      ->required();
  cmd->add_option("--aims", opts->aims, "the aims of the goal, by key (default equal-cutoff)");
  cmd->add_option("--weights", opts->weights, "a weight of 0 or more per aim (default 1 each)");
  // With expected(1) each --constraint takes exactly one value, and take_all gathers the repeats.
  // Otherwise a vector option could also swallow the arguments that follow it.
  cmd->add_option("--constraint", opts->constraints,
                  "AIM<=X, AIM>=X or AIM:A:B: an aim kept within limits (repeatable)")
      ->take_all()
      ->expected(1);
  cmd->add_flag("--no-guard", opts->noGuard,
                "let the aims outside the goal get worse than at the start");
  AddOutOption(*cmd, opts->out, "data file of the best design, written as Save writes it");
  cmd->add_option("--format", opts->format, "json or text (default json)")
      ->check(CLI::IsMember({"json", "text"}));
  cmd->callback([opts] {
    RefuseOutputOverDataFile(opts->out, opts->gear.file);
    const StartedGear g = StartGear(opts->gear);
    OptimiseProblem problem;
    // Needs the started gear, because an ID alone gets its bounds from the workspace, with any
    // --set already applied.
    problem.vary = ParseVary(opts->vary, *g.ws);
    problem.goal = ParseGoal(opts->aims, opts->weights);
    for (const std::string& c : opts->constraints)
      problem.constraints.push_back(ParseConstraint(c));
    problem.guard = !opts->noGuard;
    OptimiseResult r;
    // The optimiser rejects a problem it cannot take with invalid_argument. That stems from the
    // options, so it is passed on as a usage error.
    try {
      r = Optimise(*g.ws, problem);
    } catch (const std::invalid_argument& e) {
      throw UsageError(std::string("optimise: ") + e.what());
    }
    // Same order as problem.vary, and so as r.best: the three are matched by index from here on.
    std::vector<int> ids;
    for (const VariedDimension& v : problem.vary) ids.push_back(v.id);
    const std::vector<float> offsets =
        opts->gear.offsets ? *opts->gear.offsets : DesignOffsets(*g.ws);
    // The best design gets a workspace of its own, so that the start design stays as it was for
    // the report before.
    auto best = std::make_unique<Workspace>(WithDimensions(*g.ws, ids, r.best));
    // Both reports use the same offsets, so that their rows can be set side by side.
    const DesignReport before = MakeDesignReport(*g.ws, offsets);
    const DesignReport after = MakeDesignReport(*best, offsets);
    const std::string name = g.Name();
    OptimiseOutcome outcome{name, problem.vary, r, {}, {}, before, after, {}};
    for (std::size_t i = 0; i < problem.vary.size(); ++i) {
      // ParseVary has already refused unknown IDs. The null case still adds an empty name, which
      // keeps names in step with vary.
      const DimensionInfo* info = LookUpDimension(*g.gear, problem.vary[i].id);
      outcome.names.push_back(info ? info->field : std::string_view());
    }
    // Only a design that closes the gear is offered as options to run; its values are finite.
    if (r.possible) {
      // The --set options of the design, but those of a varied dimension, which its best value
      // replaces.
      for (const std::string& set : opts->gear.sets) {
        // With --set 12=3, --set 14=5 and --vary 12, only 14=5 is kept here; the loop below then
        // adds 12 with its best value. No dimension is therefore set twice.
        const int id = ParseSetting(set).id;
        if (std::none_of(ids.begin(), ids.end(), [id](int v) { return v == id; }))
          outcome.sets.push_back(set);
      }
      for (std::size_t i = 0; i < problem.vary.size(); ++i)
        outcome.sets.push_back(std::to_string(problem.vary[i].id) + "=" + Shortest(r.best[i]));
    }
    // A function because there are two moments to print: at once when the design is not possible,
    // otherwise only after the save has filled in outcome.out.
    const auto print = [&] {
      if (opts->format == "text")
        std::cout << OptimiseText(outcome);
      else
        std::cout << DumpJson(OptimiseJson(outcome)) << '\n';
    };
    // The outcome is still printed, so the user sees what was found, and the throw then makes the
    // command fail. No data file is written in this case.
    if (!r.possible) {
      print();
      throw std::runtime_error(r.message);
    }
    if (!opts->out.empty()) {
      // The best design as the program would save it, closures as the programs solve them.
      best->run.PolishClosures = false;
      // Saved after both reports are made, so the changed closure setting does not touch them, and
      // before the print, so the output names the file only once it has been written. A failed
      // save throws and prints no outcome.
      const WriteResult w = SaveDataSet(*best, opts->out);
      if (!w.ok) throw std::runtime_error(w.error);
      outcome.out = opts->out;
    }
    print();
  });
}

// --tol ID:T or ID:+-T items: a tolerance of +-T on dimension ID.
std::vector<DimensionTolerance> ParseTolerances(const std::string& text, const GearModel& gear) {
  // Gives one entry per dimension and refuses repeats, as two tolerances on one ID would leave it
  // open which one holds.
  std::vector<DimensionTolerance> out;
  for (std::string_view item : SplitList(text, "--tol", kMaxRows)) {
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos)
      throw UsageError("--tol: ID:T or ID:+-T, not '" + Echo(item) + "'");
    const int id = ParseInteger(item.substr(0, colon), "--tol ID", 1, kMaxId);
    if (LookUpDimension(gear, id) == nullptr)
      throw UsageError("--tol: gear " + std::string(gear.Key()) + " has no dimension " +
                       std::to_string(id));
    for (const DimensionTolerance& seen : out)
      if (seen.id == id) throw UsageError("--tol: dimension " + std::to_string(id) + " twice");
    std::string_view t = item.substr(colon + 1);
    // ParseNumber takes a single sign, so it would refuse "+-0.01". In "12:+-0.01" the text after
    // the colon loses its first 2 characters and reads 0.01, the same as "12:0.01".
    if (t.starts_with("+-")) t.remove_prefix(2);
    const float tol = ParseNumber(t, "--tol T");
    // Catches a minus sign left after the prefix as well: "+--0.01" becomes -0.01 and is refused.
    // A tolerance of 0 is accepted.
    if (tol < 0) throw UsageError("--tol: dimension " + std::to_string(id) + ": T below 0");
    out.push_back({id, tol});
  }
  return out;
}

void AddToleranceCommand(CLI::App& app) {
  struct Options {
    GearOptions gear;
    int samples = kDefaultToleranceSamples;
    int seed = 1;
    std::string tol;
    float rodTolerance = kDefaultRodTolerance;
    float pinClearance = 0;
    std::string format = "text";
  };
  auto opts = std::make_shared<Options>();
  CLI::App* cmd = app.add_subcommand(
      "tolerance", "The spread of every aim over designs made within tolerances, pins with play");
  AddGearOptions(*cmd, opts->gear);
  AddIntegerOption(*cmd, "--samples", opts->samples, 1, kMaxToleranceSamples,
                   "designs sampled (default 1000, at most 100000)");
  AddIntegerOption(*cmd, "--seed", opts->seed, 0, std::numeric_limits<int>::max(),
                   "seed of the sampling (default 1): the same seed, the same designs");
  cmd->add_option("--tol", opts->tol,
                  "ID:T,... (or ID:+-T): a tolerance of +-T on dimension ID, over --rod-tolerance");
  AddNumberOption(*cmd, "--rod-tolerance", opts->rodTolerance,
                  "+-T on every rod and link with a pin at each end (default 0.005)");
  AddNumberOption(
      *cmd, "--pin-clearance", opts->pinClearance,
      "diametral clearance of every pin: play of up to +-C in each pinned rod (default 0)");
  cmd->add_option("--format", opts->format, "text or json (default text)")
      ->check(CLI::IsMember({"text", "json"}));
  cmd->callback([opts] {
    const StartedGear g = StartGear(opts->gear);
    // ParseNumber accepts negative values and these two options are registered without limits, so
    // the sign is checked here. 0 is valid for both.
    if (opts->rodTolerance < 0) throw UsageError("--rod-tolerance: below 0");
    if (opts->pinClearance < 0) throw UsageError("--pin-clearance: below 0");
    ToleranceOptions o;
    // Without --tol the text is empty, which SplitList would refuse as an empty list, so
    // ParseTolerances is skipped.
    const std::vector<DimensionTolerance> given =
        opts->tol.empty() ? std::vector<DimensionTolerance>{} : ParseTolerances(opts->tol, *g.gear);
    o.dims = WithRodTolerance(*g.gear, given, opts->rodTolerance);
    o.pinClearance = opts->pinClearance;
    o.samples = opts->samples;
    // The option admits 0 up to the largest int, so the cast to an unsigned type cannot wrap.
    o.seed = static_cast<std::uint64_t>(opts->seed);
    ToleranceResult r;
    try {
      r = ComputeTolerance(*g.ws, o);
    } catch (const std::invalid_argument& e) {
      throw UsageError(std::string("tolerance: ") + e.what());
    }
    // Repeats the figures the study ran with, so that the output can state them; it must be filled
    // from the same options as o.
    const ToleranceSetting setting{g.gear->Key(), o.samples, o.seed, opts->rodTolerance,
                                   o.pinClearance};
    if (opts->format == "json")
      std::cout << DumpJson(ToleranceJson(r, setting)) << '\n';
    else
      std::cout << ToleranceText(r, setting);
  });
}

void AddCompareCommand(CLI::App& app) {
  struct Options {
    std::string gear;
    std::string a, b;
    std::string format = "text";
    // Compare has its own rows option in place of DesignOptions, since each design is described by
    // its own argument and not by shared gear options.
    std::optional<std::vector<float>> offsets;
  };
  auto opts = std::make_shared<Options>();
  CLI::App* cmd =
      app.add_subcommand("compare", "The events and aims of two designs of one gear side by side");
  cmd->add_option("A", opts->a, "design A: a data file, nominal, or ID=VALUE,... over the nominal")
      ->required();
  cmd->add_option("B", opts->b, "design B, the same way")->required();
  AddNamedOption(*cmd, "--gear", opts->gear,
                 "corvane or halvorn (default: the gear of the designs that are data files)",
                 "GEAR");
  cmd->add_option("--format", opts->format, "text or json (default text)")
      ->check(CLI::IsMember({"text", "json"}));
  AddParsedOption(
      *cmd, "--revarm-offsets", opts->offsets,
      [](std::string_view text, std::string_view option) {
        return ParseNumberList(text, option, kMaxRows);
      },
      "rows (default: every third row of gearsim events, mid gear left out)")
      ->type_name("LIST");
  cmd->callback([opts] {
    // The gear is settled for both texts first, because a nominal or ID=VALUE design cannot be
    // opened without one.
    const std::string gear = CompareGear(opts->gear, opts->a, opts->b);
    const StartedGear a = OpenDesign(gear, opts->a, "A");
    const StartedGear b = OpenDesign(gear, opts->b, "B");
    // Default rows come from design A and serve both designs. Rows taken from each design
    // separately might differ and could then not be compared line by line.
    const std::vector<float> offsets = opts->offsets ? *opts->offsets : DesignOffsets(*a.ws);
    const DesignReport ra = MakeDesignReport(*a.ws, offsets);
    const DesignReport rb = MakeDesignReport(*b.ws, offsets);
    if (opts->format == "json")
      std::cout << DumpJson(CompareJson(ra, rb, gear)) << '\n';
    else
      std::cout << CompareText(ra, rb, gear);
  });
}

}  // namespace

// Registers the commands only. Each callback runs later, when CLI11 has parsed its subcommand, so
// nothing is solved here.
void AddDesignCommands(CLI::App& app) {
  AddReportCommand(app);
  AddSensitivityCommand(app);
  AddOptimiseCommand(app);
  AddToleranceCommand(app);
  AddCompareCommand(app);
}

}  // namespace gearsim::cli
