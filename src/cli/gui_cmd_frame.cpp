// gearsim frame: writes the main window's frame for a given state as a 1280 x 1024 picture,
// drawn by the same RenderFrame as the window: a PNG through the window's QtCanvas, an SVG or
// PDF through the vector canvas, or the gear alone as a DXF drawing in the gear's own units.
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
#include "cli/output_format.h"
#include "gears/gear_catalog.h"
#include "io/dxf_file.h"
#include "model/pivot_table.h"
#include "model/presentation.h"
#include "render/dimension_graphic.h"
#include "render/gear_cad.h"
#include "render/render_frame.h"
#include "render/steam_random.h"
#include "ui/canvas/caption_clock.h"
#include "ui/canvas/picture_file.h"
#include "ui/canvas/qt_canvas.h"

namespace gearsim::cli {

namespace {

struct FrameOptions {
  GearOptions gear;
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
  bool caption = false;
  // The reference points as the reference points dialog takes them: V1, H1, V2, H2.
  std::optional<std::vector<float>> refPoints;
  // The pivots of the pivot data list's slots 1, 2, ... in order.
  std::vector<int> pivotData;
  std::string format;  // empty: from the suffix of out
  std::string out;
};

constexpr std::string_view kFrameFormats[] = {"png", "svg", "pdf", "dxf"};

// The reference points dialog's four fields.
constexpr std::size_t kRefPointFields = 4;

// Upper bound of --ticks: a hundred revolutions at the start step of 10 degrees.
constexpr int kMaxTicks = 3600;
// A dimension graphic's view reaches the pivots on its second frame (the tick maps them before
// the graphic sets the view), so that is the first frame that shows it whole.
constexpr int kGraphicFirstWholeFrame = 2;
constexpr int kMaxGraphicId = 999;
// Above every gear's pivots; each gear's own limit is checked once the gear is known.
constexpr int kMaxPivotDataIndex = 1000;

void WriteFrame(const FrameOptions& o) {
  const std::string format = ResolveOutputFormat(o.format, o.out, kFrameFormats);
  RefuseOutputOverDataFile(o.out, o.gear.file);
  const float angle = o.angle;
  const float offset = o.revArmOffset;

  const GuiApp app;

  const StartedGear g = OpenGear(o.gear);
  const GearModel* gear = g.gear.get();
  Workspace& ws = *g.ws;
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
      throw UsageError("--dimension-graphic: " + g.Name() + " has no dimension graphic " +
                       std::to_string(o.dimensionGraphic));
    StartDimensionGraphic(ws.graphic, o.dimensionGraphic);
  }
  // The measuring tools go on as their menu items switch them; the strip they also switch is not
  // part of the frame.
  if (o.refPoints) {
    const std::vector<float>& p = *o.refPoints;
    ws.pivots.V[kRefPoint1] = p[0];
    ws.pivots.H[kRefPoint1] = p[1];
    ws.pivots.V[kRefPoint2] = p[2];
    ws.pivots.H[kRefPoint2] = p[3];
    ShowRefPoints(ws.measure);
  }
  if (!o.pivotData.empty()) {
    const int last = gear->Presentation().mainWindow.lastPickablePivot;
    for (std::size_t k = 0; k < o.pivotData.size(); ++k) {
      const int p = o.pivotData[k];
      // A pick on the drawing never takes a reference point itself.
      if (p > last || p == kRefPoint1 || p == kRefPoint2)
        throw UsageError("--pivot-data: " + std::to_string(p) + " is no pivot a pick of " +
                         g.Name() + " can take (1 to " + std::to_string(last) + ", not " +
                         std::to_string(kRefPoint1) + " or " + std::to_string(kRefPoint2) + ")");
      PivotSlot& slot = ws.pivotSlots.Slot(static_cast<int>(k) + 1);
      slot.PivotIndex = static_cast<float>(p);
      slot.Used = 1;
    }
    ShowPivotData(ws.measure);
  }

  FrameCaptions captions;
  CaptionClock clock = CaptionClockText();
  captions.date = std::move(clock.date);
  captions.time = std::move(clock.time);
  const PictureArea area =
      o.window ? PictureArea{kMainClientWidth, kMainClientHeight, kFrameWidth, kFrameHeight}
               : PictureArea{kFrameWidth, kFrameHeight};
  // With --ticks the gear runs as in the window, each tick a solve, a frame and an advance, so
  // the steam phases, densities and beats build up; the last frame drawn is written.
  // A dimension graphic without --ticks is drawn on its first whole frame, the driver standing.
  const int frames = o.ticks > 0 ? o.ticks : o.dimensionGraphic != 0 ? kGraphicFirstWholeFrame : 1;
  std::string bytes;
  for (int i = 0; i < frames; ++i) {
    SolveAndMap(ws);
    const FrameState moved = FrameStateOf(ws);
    AdvanceFrame(ws, moved, services);
    const auto draw = [&](Canvas& canvas) { RenderFrame(ws, canvas, captions, services); };
    if (i + 1 < frames) {
      QImage image = QtCanvas::NewFrameImage();
      QtCanvas canvas(image);
      draw(canvas);
    } else if (format == "dxf") {
      // The captions are filled as in the picture formats; the drawing written is the gear's
      // alone.
      QImage image = QtCanvas::NewFrameImage();
      {
        QtCanvas canvas(image);
        draw(canvas);
      }
      bytes = DxfBytes(GearCadDrawing(ws));
    } else {
      bytes = DrawPicture(*PictureFormatNamed(format), area, draw, gear->Key());
    }
    FinishFrame(ws, moved);
    if (o.ticks > 0) AdvanceDriver(ws.run);
  }
  WritePictureFile(o.out, bytes);
  // Only when asked: a picture that was written is not failed by a full or closed output.
  if (o.caption) std::cout << captions.main << '\n';
}

}  // namespace

void AddFrameCommand(CLI::App& app) {
  auto opts = std::make_shared<FrameOptions>();
  CLI::App* cmd = app.add_subcommand(
      "frame", "Draw the main window's frame for a state and write it as a 1280 x 1024 picture");
  AddGearOptions(*cmd, opts->gear);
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
  cmd->add_flag("--caption", opts->caption,
                "print the frame's caption line on standard output (nothing is printed without)");
  cmd->add_flag("--steady-steam", opts->steadySteam,
                "draw the steam dots from the same random sequence at every run");
  cmd->add_flag("--window", opts->window,
                "write only what the main window shows at its start size (715 x 420)");
  AddParsedOption(
      *cmd, "--ref-points", opts->refPoints,
      [](std::string_view text, std::string_view option) {
        std::vector<float> p = ParseNumberList(text, option, kRefPointFields);
        if (p.size() != kRefPointFields)
          throw UsageError(std::string(option) + ": four numbers V1,H1,V2,H2, not " +
                           std::to_string(p.size()));
        return p;
      },
      "reference points on at V1,H1,V2,H2, as the reference points dialog sets them")
      ->type_name("V1,H1,V2,H2");
  AddParsedOption(
      *cmd, "--pivot-data", opts->pivotData,
      [](std::string_view text, std::string_view option) {
        std::vector<int> out;
        for (std::string_view item : SplitList(text, option, kPivotSlotCount))
          out.push_back(ParseInteger(item, option, 1, kMaxPivotDataIndex));
        return out;
      },
      "pivot data on, its slots 1 to 6 taking these pivots in order (reference points with it)")
      ->type_name("LIST");
  cmd->add_option("--format", opts->format,
                  "png, svg, pdf, or dxf for the gear alone in its own units (default: the "
                  "suffix of --out)");
  cmd->add_option("--out", opts->out, "the picture file to write (.png, .svg, .pdf or .dxf)")
      ->required();
  cmd->callback([opts] { WriteFrame(*opts); });
}

}  // namespace gearsim::cli
