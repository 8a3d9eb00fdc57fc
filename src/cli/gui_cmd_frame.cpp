// gearsim frame: writes the main window's frame for a given state as a 1280 x 1024 PNG, drawn
// by the same RenderFrame and QtCanvas as the window.
#include <CLI/CLI.hpp>
#include <QImage>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/gear_setup.h"
#include "cli/gui_app.h"
#include "cli/number_options.h"
#include "cli/png_file.h"
#include "gears/gear_catalog.h"
#include "model/display_settings.h"
#include "model/run_controls.h"
#include "render/dimension_graphic.h"
#include "render/render_frame.h"
#include "render/steam_random.h"
#include "ui/canvas/caption_clock.h"
#include "ui/canvas/qt_canvas.h"

namespace gearsim::cli {

namespace {

struct FrameOptions {
  std::string gear;
  std::string file;
  float angle = 0;
  float revArmOffset = 0;
  std::string screenData = "on";
  int lineWidth = 1;
  bool largeFont = false;
  bool steam = false;
  int ticks = 0;
  int dimensionGraphic = 0;  // 0: none
  bool window = false;
  bool steadySteam = false;
  std::string out;
};

// Upper bound of --ticks: a hundred revolutions at the start step of 10 degrees.
constexpr int kMaxTicks = 3600;
// A dimension graphic's view reaches the pivots on its second frame (the tick maps them before
// the graphic sets the view), so that is the first frame that shows it whole.
constexpr int kGraphicFirstWholeFrame = 2;
constexpr int kMaxGraphicId = 999;

void WriteFrame(const FrameOptions& o) {
  const std::unique_ptr<GearModel> gear = ChooseGear(o.gear, o.file);
  const float angle = o.angle;
  const float offset = o.revArmOffset;

  const GuiApp app;

  Workspace ws(*gear);
  StartUp(ws);
  if (!o.file.empty()) OpenGearFile(ws, o.file);
  ws.run.DriverAngle = angle;
  ws.run.RevArmPos = ws.run.RevArmCentre + offset;
  ws.run.direction = RunningDirection(ws.run, gear->ForwardSense());
  ws.display.ScreenDataOn = o.screenData == "on";
  ws.display.LineWidth = o.lineWidth;
  SetFontScale(ws.display, o.largeFont);
  ws.display.SteamDisplayOn = o.steam;
  // Without a seed source the dots' generator starts from 0 at every frame.
  SteamRandom steady(nullptr);
  FrameServices services;
  if (o.steadySteam) services.dotRandom = &steady;
  if (o.dimensionGraphic != 0) {
    if (FindDimensionGraphic(*gear, o.dimensionGraphic) == nullptr)
      throw UsageError("--dimension-graphic: " + o.gear + " has no dimension graphic " +
                       std::to_string(o.dimensionGraphic));
    StartDimensionGraphic(ws.graphic, o.dimensionGraphic);
  }

  QImage image;
  FrameCaptions captions;
  CaptionClock clock = CaptionClockText();
  captions.date = std::move(clock.date);
  captions.time = std::move(clock.time);
  // With --ticks the gear runs as in the window, each tick a solve, a frame and an advance, so
  // the steam phases, densities and beats build up; the last frame drawn is written.
  // A dimension graphic without --ticks is drawn on its first whole frame, the driver standing.
  const int frames = o.ticks > 0 ? o.ticks : o.dimensionGraphic != 0 ? kGraphicFirstWholeFrame : 1;
  for (int i = 0; i < frames; ++i) {
    SolveAndMap(ws);
    image = QtCanvas::NewFrameImage();
    {
      QtCanvas canvas(image);
      RenderFrame(ws, canvas, captions, services);
    }
    if (o.ticks > 0) AdvanceDriver(ws.run);
  }
  if (o.window) image = image.copy(0, 0, kMainClientWidth, kMainClientHeight);
  WritePng(image, o.out);
  std::cout << captions.main << '\n';
}

}  // namespace

void AddFrameCommand(CLI::App& app) {
  auto opts = std::make_shared<FrameOptions>();
  CLI::App* cmd = app.add_subcommand(
      "frame", "Draw the main window's frame for a state and write it as a 1280 x 1024 PNG");
  cmd->add_option("--gear", opts->gear, "corvane or halvorn")
      ->check(CLI::IsMember(std::vector<std::string>(GearKeys().begin(), GearKeys().end())));
  cmd->add_option("--file", opts->file, kFileOptionHelp);
  AddNumberOption(*cmd, "--angle", opts->angle, "driver angle in degrees (default 0)");
  AddNumberOption(*cmd, "--revarm-offset", opts->revArmOffset,
                  "reverse-arm position as a distance from mid gear (default 0)");
  cmd->add_option("--screen-data", opts->screenData, "on or off (default on)")
      ->check(CLI::IsMember({"on", "off"}));
  AddIntegerOption(*cmd, "--line-width", opts->lineWidth, 1, 2, "pen width 1 or 2 (default 1)");
  cmd->add_flag("--large-font", opts->largeFont, "text positions of the large font");
  cmd->add_flag("--steam", opts->steam, "steam display on (silent)");
  AddIntegerOption(*cmd, "--ticks", opts->ticks, 0, kMaxTicks,
                   "run N ticks (solve, draw, advance by the step angle) and write the last frame");
  AddIntegerOption(*cmd, "--dimension-graphic", opts->dimensionGraphic, 1, kMaxGraphicId,
                   "show where the dimension with this VariableId lies, as its small button in "
                   "a dimension dialog does");
  cmd->add_flag("--steady-steam", opts->steadySteam,
                "draw the steam dots from the same random sequence at every run");
  cmd->add_flag("--window", opts->window,
                "write only what the main window shows at its start size (715 x 420)");
  cmd->add_option("--out", opts->out, "the PNG file to write")->required();
  cmd->callback([opts] { WriteFrame(*opts); });
}

}  // namespace gearsim::cli
