// The whole animation tick of each gear: solve, valve model, mapping and outlines, then
// RenderFrame through QtCanvas into the one 1280 x 1024 frame buffer, cleared to white where the
// last frame drew, as the main window does it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <cstdlib>
#include <memory>

#include "gears/gear_catalog.h"
#include "model/dimension_entry.h"
#include "render/render_frame.h"
#include "ui/canvas/qt_canvas.h"

namespace {

// The driver diameter's VariableId, the same in both gears.
constexpr int kDriverDiaId = 1;

// Text needs a GUI application; one is made on first use and kept for the run.
void EnsureGuiApp() {
  static std::unique_ptr<QGuiApplication> app = [] {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tick_bench";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
}

struct TickSetup {
  bool steam = false;
  // A driver diameter far beyond the frame, drawn with the wide pen: the wheels' huge outlines
  // reach the frame only at an edge, or not at all.
  bool hugeWheelWidePen = false;
};

void Tick(benchmark::State& state, const char* key, TickSetup setup = {}) {
  EnsureGuiApp();
  const auto gear = gearsim::MakeGear(key);
  gearsim::Workspace ws(*gear);
  gearsim::StartUp(ws);
  // With the steam display on, every frame also scatters its dots (silent: no sound port).
  ws.display.SteamDisplayOn = setup.steam;
  if (setup.hugeWheelWidePen) {
    gearsim::EnterDimension(ws, kDriverDiaId, 99999999999.0f);
    ws.display.LineWidth = 2;
  }
  gearsim::FrameCaptions captions;
  captions.date = "22.12.2026";
  captions.time = "02:12:11";
  QImage image = gearsim::QtCanvas::NewFrameImage();
  QRect drawn;
  for (auto _ : state) {
    gearsim::SolveAndMap(ws);
    gearsim::QtCanvas::ClearFrame(image, drawn);
    {
      gearsim::QtCanvas canvas(image);
      gearsim::RunFrame(ws, gearsim::FrameStateOf(ws), canvas, captions);
      drawn = canvas.Drawn();
    }
    benchmark::DoNotOptimize(image.constBits());
    // The tick's advance, so that every frame draws a new pose.
    ws.run.DriverAngle += ws.run.StepAngle;
    if (ws.run.DriverAngle > 360.1f) ws.run.DriverAngle -= 360;
  }
}

void BM_TickCorvane(benchmark::State& state) { Tick(state, "corvane"); }
void BM_TickHalvorn(benchmark::State& state) { Tick(state, "halvorn"); }
void BM_TickCorvaneSteam(benchmark::State& state) { Tick(state, "corvane", {.steam = true}); }
void BM_TickHalvornSteam(benchmark::State& state) { Tick(state, "halvorn", {.steam = true}); }
void BM_TickCorvaneHugeWheel(benchmark::State& state) {
  Tick(state, "corvane", {.hugeWheelWidePen = true});
}

// A blank frame: a fresh image per tick (allocated, its pages faulted in, whitened) against the
// one buffer whitened whole in place.
void BM_FreshBlankFrame(benchmark::State& state) {
  for (auto _ : state) {
    QImage image = gearsim::QtCanvas::NewFrameImage();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_ClearWholeFrame(benchmark::State& state) {
  QImage image = gearsim::QtCanvas::NewFrameImage();
  for (auto _ : state) {
    gearsim::QtCanvas::ClearFrame(image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

BENCHMARK(BM_FreshBlankFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearWholeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickCorvane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickCorvaneHugeWheel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickHalvorn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickCorvaneSteam)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickHalvornSteam)->Unit(benchmark::kMicrosecond);

}  // namespace
