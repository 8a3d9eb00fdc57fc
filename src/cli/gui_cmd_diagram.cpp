// gearsim diagram: one of the four valve-event diagrams drawn by the windows' own code into a
// PNG, SVG or PDF file.
#include <CLI/CLI.hpp>
#include <QImage>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/gear_setup.h"
#include "cli/gui_app.h"
#include "cli/number_options.h"
#include "cli/output_format.h"
#include "diagrams/diagrams.h"
#include "diagrams/rev_arm_set.h"
#include "gears/gear_catalog.h"
#include "model/workspace.h"
#include "ui/canvas/picture_file.h"
#include "ui/canvas/qt_canvas.h"

namespace gearsim::cli {

namespace {

// The diagram windows' client area.
constexpr int kWidth = 640;
constexpr int kHeight = 479;

// The positions dialog's nine slots.
constexpr std::size_t kMaxPositions = 9;

constexpr std::string_view kDiagramFormats[] = {"png", "svg", "pdf"};

}  // namespace

// The options live in a shared_ptr that the callback copies, because parsing fills them and runs
// the callback after this function has returned. A UsageError thrown in the callback passes out
// through the parse to RunGearsim.
void AddDiagramCommand(CLI::App& app) {
  struct Options {
    std::string kind;
    GearOptions gear;
    std::string cylinder = "R";
    // Empty means the option was not given, which keeps the workspace's own positions; the scale
    // below works the same way.
    std::optional<std::vector<float>> positions;
    std::optional<float> verticalScale;
    std::string graph = "F";
    std::string format;  // empty: from the suffix of out
    std::string out;
  };
  auto opts = std::make_shared<Options>();
  CLI::App* cmd =
      app.add_subcommand("diagram", "Draw a valve-event diagram into a PNG, SVG or PDF file");
  cmd->add_option("kind", opts->kind, "sine, oval, steam or port")
      ->required()
      ->check(CLI::IsMember({"sine", "oval", "steam", "port"}));
  AddGearOptions(*cmd, opts->gear);
  cmd->add_option("--cylinder", opts->cylinder, "selected cylinder R, C or L (default R)")
      ->check(CLI::IsMember({"R", "C", "L"}));
  AddParsedOption(
      *cmd, "--positions", opts->positions,
      [](std::string_view text, std::string_view option) {
        // The limit of nine keeps the list in slots 1 to 9, clear of index 10, which takes the
        // vertical scale.
        return ParseNumberList(text, option, kMaxPositions);
      },
      "comma-separated reverse-arm positions (1 to 9), as typed into the positions dialog "
      "(default: mid gear and the two normal full-gear positions)")
      ->type_name("LIST");
  AddNumberOption(*cmd, "--vertical-scale", opts->verticalScale, "vertical scale (default 1.5)");
  cmd->add_option("--graph", opts->graph, "port diagram graph F, R or B (default F)")
      ->check(CLI::IsMember({"F", "R", "B"}));
  cmd->add_option("--format", opts->format, "png, svg or pdf (default: the suffix of --out)");
  cmd->add_option("--out", opts->out, "the picture file to write (.png, .svg or .pdf)")->required();
  cmd->callback([opts] {
    // The format and the output name are checked before the application and the gear are set up,
    // so a wrong name fails before any solve or drawing.
    const std::string format = ResolveOutputFormat(opts->format, opts->out, kDiagramFormats);
    RefuseOutputOverDataFile(opts->out, opts->gear.file);
    const GuiApp guiApp;

    // OpenGear, not StartGear, so that the single solve below comes after the cylinder is
    // selected.
    const StartedGear g = OpenGear(opts->gear);
    Workspace* ws = g.ws.get();
    ws->run.SelectedCylinder = opts->cylinder.front();
    SolveAndMap(*ws);
    if (opts->positions) {
      const std::vector<float>& positions = *opts->positions;
      // Clears the default positions first, so a shorter list leaves none of them behind: with
      // "1.5,-2", slot 1 takes 1.5, slot 2 takes -2 and the rest stay 0.
      ws->run.RevArmSet.fill(0);
      for (std::size_t k = 0; k < positions.size(); ++k)
        StorePosition(*ws, ws->diagrams, static_cast<int>(k) + 1, positions[k]);
    }
    // Must come before SettlePositions, like the positions above, so that the entries are settled
    // together.
    if (opts->verticalScale) StorePosition(*ws, ws->diagrams, 10, *opts->verticalScale);
    // The positions dialog ends the list and counts it, as when a window opens.
    SettlePositions(ws->run, ws->diagrams);
    ws->diagrams.GraphDirection = opts->graph.front();

    // The last branch needs no test: the check on "kind" admits four words, and "port" is the one
    // left.
    const DiagramKind kind = opts->kind == "sine"    ? DiagramKind::Sine
                             : opts->kind == "oval"  ? DiagramKind::Oval
                             : opts->kind == "steam" ? DiagramKind::Steam
                                                     : DiagramKind::Port;
    // The whole picture is built in memory before the output is written, so an exception while
    // drawing leaves an existing file alone. guiApp, declared first in the callback, outlives the
    // drawing that needs its fonts.
    const std::string bytes = DrawPicture(
        *PictureFormatNamed(format), PictureArea{kWidth, kHeight},
        [&](Canvas& canvas) { DrawDiagram(kind, *ws, canvas); }, opts->kind);
    WritePictureFile(opts->out, bytes);
  });
}

}  // namespace gearsim::cli
