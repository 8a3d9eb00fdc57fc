// gearsim paths: options and action.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/number_options.h"
#include "cli/paths_output.h"
#include "cli/standard_output.h"

namespace gearsim::cli {

// Registers the paths subcommand and the action behind it. Parsing fills a shared Options block
// through references bound to its members; when the command is chosen, the callback merges the
// gear options into a copy of the request, runs PivotPaths and prints the finished output. Errors
// in the gear's closure go to the error stream, and only for text, so piped output stays a plain
// table.
void AddPathsCommand(CLI::App& app) {
  struct Options {
    PathsRequest request;
    GearOptions gear;
    std::string format = "text";
  };
  // Held by shared_ptr because the options keep references into it and parsing happens after this
  // function has returned; the callback's copy of the pointer keeps it alive until then.
  auto opts = std::make_shared<Options>();
  CLI::App* cmd = app.add_subcommand(
      "paths", "Print the paths of pivots over one revolution, as the pivot data table does");
  AddGearOptions(*cmd, opts->gear);
  AddParsedOption(
      *cmd, "--pivots", opts->request.pivots,
      [](std::string_view text, std::string_view option) {
        std::vector<int> out;
        // No gear is at hand here, so an index is checked only against the general range 0 to
        // 1000, not against the pivots the gear has.
        for (std::string_view item : SplitList(text, option, kMaxPathPivots))
          out.push_back(ParseInteger(item, option, 0, 1000));
        return out;
      },
      "comma-separated pivot indices (text: at most 6, csv and json: at most 80)")
      ->type_name("LIST")
      ->required();
  AddNumberOption(*cmd, "--step", opts->request.step,
                  "driver angle step in degrees, 0.01 to 360 (default 10)");
  CLI::Option* offset = AddNumberOption(*cmd, "--revarm-offset", opts->request.revArmOffset,
                                        "reverse-arm position as a distance from mid gear");
  CLI::Option* absolute =
      AddNumberOption(*cmd, "--revarm", opts->request.revArm, "reverse-arm position (model units)");
  offset->excludes(absolute);
  cmd->add_option("--format", opts->format, "text, csv or json (default text)")
      ->check(CLI::IsMember({"text", "csv", "json"}));
  cmd->callback([opts] {
    PathsRequest request = opts->request;
    request.gear = opts->gear.gear;
    request.file = opts->gear.file;
    request.sets = ParseSettings(opts->gear.sets);
    // IsMember has already limited the word to three, so the last branch can only mean text.
    request.format = opts->format == "csv"    ? PathsFormat::Csv
                     : opts->format == "json" ? PathsFormat::JsonDocument
                                              : PathsFormat::Text;
    const PathsResult result = PivotPaths(request);
    std::cout << result.output;
    CheckWritten(std::cout);
    // The text table has no column for it, so a gear that cannot close is said beside it.
    if (result.errorRows > 0 && request.format == PathsFormat::Text)
      std::cerr << "gearsim: the gear cannot close at " << result.errorRows
                << " of the angles; their positions are not a solution\n";
  });
}

}  // namespace gearsim::cli
