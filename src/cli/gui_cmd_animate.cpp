// gearsim animate: the main window's drawing frame by frame as the running program shows it,
// each tick a solve, a frame and an advance of the driver by the step angle, encoded as a
// WebM (VP9), MP4 (H.264) or GIF file.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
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
#include "io/atomic_file.h"
#include "io/video_file.h"
#include "render/render_frame.h"
#include "render/steam_random.h"
#include "ui/canvas/caption_clock.h"
#include "ui/canvas/qt_canvas.h"

namespace gearsim::cli {

namespace {

constexpr std::string_view kVideoFormats[] = {"webm", "mp4", "gif"};
// The running program ticks 64 times a second.
constexpr int kDefaultFps = 64;
constexpr int kMaxFps = 120;
// Ten minutes at the program's rate: a bound on the frames one command encodes.
constexpr int kMaxFrames = 64 * 600;
constexpr float kMaxRevolutions = 100;

struct AnimateOptions {
  GearOptions gear;
  float angle = 0;
  float revArmOffset = 0;
  bool steam = false;
  int seed = 1;
  int fps = kDefaultFps;
  std::optional<float> seconds;
  std::optional<float> revolutions;
  std::string format;
  std::string out;
};

// The steam dots of an animation: a fixed sequence from the seed, a fresh stretch of it for every
// frame, so that the dots shimmer as in the window but every run draws the same film.
class SeededDots final : public DotRandom {
 public:
  explicit SeededDots(std::uint32_t seed) : seed_(seed) {}
  void Reseed() override { state_ = seed_ + 0x9e3779b9u * ++frames_; }
  int Rand(int n) override {
    if (n <= 0) return 0;
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>(
        (static_cast<std::uint64_t>(state_ >> 8) * static_cast<std::uint64_t>(n)) >> 24);
  }

 private:
  std::uint32_t seed_, state_ = 0, frames_ = 0;
};

// The number of frames: --seconds at the frame rate, or --revolutions of the driver at the gear's
// step angle (one revolution by default).
int FrameCount(const AnimateOptions& o, float stepAngle) {
  double frames = 0;
  if (o.seconds) {
    frames = std::ceil(static_cast<double>(*o.seconds) * o.fps);
  } else {
    const double revolutions = o.revolutions ? *o.revolutions : 1.0;
    const double step = std::abs(static_cast<double>(stepAngle));
    if (!(step > 0)) throw UsageError("--revolutions: the driver does not turn (step angle 0)");
    frames = std::ceil(revolutions * 360.0 / step);
  }
  if (!(frames >= 1) || frames > kMaxFrames)
    throw UsageError("the animation would have " + std::to_string(static_cast<long long>(frames)) +
                     " frames; from 1 to " + std::to_string(kMaxFrames) + " can be encoded");
  return static_cast<int>(frames);
}

// A bar on standard error while it is a terminal; nothing otherwise.
class Progress {
 public:
  explicit Progress(int total) : total_(total), shown_(::isatty(STDERR_FILENO) == 1) {}
  void Step(int done) {
    if (!shown_) return;
    constexpr int kWidth = 40;
    const int filled = done * kWidth / std::max(1, total_);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kWidth, ' ');
    std::fprintf(stderr, "\ranimate: [%s] %d/%d frames", bar.c_str(), done, total_);
    if (done == total_) std::fputc('\n', stderr);
    std::fflush(stderr);
  }

 private:
  int total_;
  bool shown_;
};

void WriteAnimation(const AnimateOptions& o) {
  const VideoFormat format = *VideoFormatNamed(ResolveOutputFormat(o.format, o.out, kVideoFormats));
  if (!VideoEncoderAvailable(format))
    throw UsageError("--out: this build's libavcodec cannot encode " +
                     std::string(VideoFormatName(format)));
  RefuseOutputOverDataFile(o.out, o.gear.file);
  const std::vector<DimensionSetting> sets = ParseSettings(o.gear.sets);

  const GuiApp app;
  StartedGear started = StartGear(o.gear.gear, sets, o.gear.file);
  Workspace& ws = *started.ws;
  ws.run.DriverAngle = o.angle;
  ws.run.RevArmPos = ws.run.RevArmCentre + o.revArmOffset;
  ws.run.direction = RunningDirection(ws.run, started.gear->ForwardSense());
  ws.display.SteamDisplayOn = o.steam;
  const int frames = FrameCount(o, ws.run.StepAngle);

  SeededDots dots(static_cast<std::uint32_t>(o.seed));
  FrameServices services;
  services.dotRandom = &dots;
  FrameCaptions captions;
  CaptionClock clock = CaptionClockText();
  captions.date = std::move(clock.date);
  captions.time = std::move(clock.time);

  VideoEncoder encoder(format, kMainClientWidth, kMainClientHeight, o.fps);
  QImage image;
  Progress progress(frames);
  for (int i = 0; i < frames; ++i) {
    SolveAndMap(ws);
    image = QtCanvas::NewFrameImage();
    {
      QtCanvas canvas(image);
      RunFrame(ws, FrameStateOf(ws), canvas, captions, services);
    }
    encoder.AddFrame(reinterpret_cast<const std::uint32_t*>(image.constBits()),
                     image.bytesPerLine());
    AdvanceDriver(ws.run);
    progress.Step(i + 1);
  }
  const WriteResult result = WriteFileAtomically(o.out, encoder.Finish());
  if (!result.ok) throw std::runtime_error(result.error);
}

}  // namespace

void AddAnimateCommand(CLI::App& app) {
  auto opts = std::make_shared<AnimateOptions>();
  CLI::App* cmd = app.add_subcommand(
      "animate",
      "Run the gear as the program runs it and write the main window's drawing as a "
      "WebM, MP4 or GIF animation");
  AddGearOptions(*cmd, opts->gear);
  AddNumberOption(*cmd, "--angle", opts->angle, "driver angle of the first frame (default 0)");
  AddNumberOption(*cmd, "--revarm-offset", opts->revArmOffset,
                  "reverse-arm position as a distance from mid gear (default 0)");
  cmd->add_flag("--steam", opts->steam, "steam display on");
  AddIntegerOption(*cmd, "--seed", opts->seed, 0, 2147483647,
                   "seed of the steam dots (default 1): the same seed draws the same frames");
  AddIntegerOption(*cmd, "--fps", opts->fps, 1, kMaxFps,
                   "frames per second, 1 to 120 (default 64, the program's tick rate)");
  CLI::Option* seconds = AddNumberOption(*cmd, "--seconds", opts->seconds, "length in seconds");
  CLI::Option* revolutions =
      AddNumberOption(*cmd, "--revolutions", opts->revolutions,
                      "length in driver revolutions at the step angle (default 1)");
  seconds->excludes(revolutions);
  cmd->add_option("--format", opts->format, "webm, mp4 or gif (default: the suffix of --out)");
  cmd->add_option("--out", opts->out, "the animation file to write (.webm, .mp4 or .gif)")
      ->required();
  cmd->callback([opts] {
    if (opts->revolutions && !(*opts->revolutions > 0 && *opts->revolutions <= kMaxRevolutions))
      throw UsageError("--revolutions: above 0 and at most 100");
    if (opts->seconds && !(*opts->seconds > 0)) throw UsageError("--seconds: must be above 0");
    WriteAnimation(*opts);
  });
}

}  // namespace gearsim::cli
