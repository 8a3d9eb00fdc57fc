// The steam display, drawn from tables: each admission kind lists its live-steam and exhaust
// dot groups; the two cylinder ends and their ports are the same for both kinds. One small
// interpreter places the dots.
#include "render/steam.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <span>

#include "model/presentation.h"
#include "model/view_transform.h"
#include "model/workspace.h"
#include "render/steam_random.h"

namespace gearsim {

namespace {

// An outline point of the outside cylinder group: fixed (F) or moving (M), by index.
struct PointRef {
  bool moving = false;
  std::uint8_t index = 0;
};
constexpr PointRef F(int k) { return {false, static_cast<std::uint8_t>(k)}; }
constexpr PointRef M(int k) { return {true, static_cast<std::uint8_t>(k)}; }

enum class Shape : std::uint8_t {
  // x = x(a) + rand(x(b) - x(a)); y = y(c) + ySign * rand(y(d) - y(e)).
  Box,
  // A slanting band: r = rand(y(d) - y(e)), q = r / DivisorGuard(y(d) - y(e)),
  // w = rand(x(wTo) - x(wFrom)); x = x(a) + round((x(b) - x(a)) * q) + wSign * w,
  // y = y(c) + ySign * r.
  Band,
  // The exhaust plume widening upward from the middle opening of the valve bore (F11..F13),
  // three bore heights tall, starting `lift` bore heights above F0.
  Plume,
};

struct DotShape {
  Shape shape = Shape::Box;
  PointRef a{}, b{}, c{}, d{}, e{}, wFrom{}, wTo{};
  int wSign = 1;
  int ySign = 1;
  int lift = 0;
};

enum class DotCount : std::uint8_t {
  Scaled,      // round(k * ViewScale)
  FrontShare,  // (front end's cylinder dots) div k
  RearShare,   // (rear end's cylinder dots) div k
};

enum class DotColour : std::uint8_t {
  Live,          // red
  FrontExhaust,  // blue while the front exhaust is open, else white
  RearExhaust,
};

// `count` repetitions of one dot of each shape, in order.
struct DotGroup {
  DotCount count;
  float k;
  DotColour colour;
  std::array<DotShape, 2> shapes;
  int shapeCount;
};

struct SteamLayout {
  std::span<const DotGroup> live;
  std::span<const DotGroup> exhaust;
};

// clang-format off
constexpr DotShape kBehindRearHead{.a = F(0), .b = M(6), .c = F(0), .d = F(1), .e = F(0)};
constexpr DotShape kBeforeFrontHead{.a = M(13), .b = F(9), .c = F(0), .d = F(1), .e = F(0)};
constexpr DotShape kBetweenHeads{.a = M(9), .b = M(10), .c = F(0), .d = F(1), .e = F(0)};
constexpr DotShape kPlumeAtChest{.shape = Shape::Plume, .lift = 0};
constexpr DotShape kPlumeAbovePassages{.shape = Shape::Plume, .lift = 1};

// Outside admission: live steam outside the heads, exhaust between them.
// clang-format off
constexpr std::array<DotGroup, 2> kOutsideLive{{
    {DotCount::Scaled, 20, DotColour::Live, {kBeforeFrontHead}, 1},
    {DotCount::Scaled, 20, DotColour::Live, {kBehindRearHead}, 1},
}};
constexpr std::array<DotGroup, 2> kOutsideExhaust{{
    {DotCount::FrontShare, 6, DotColour::FrontExhaust, {kBetweenHeads, kPlumeAtChest}, 2},
    {DotCount::RearShare, 6, DotColour::RearExhaust, {kBetweenHeads, kPlumeAtChest}, 2},
}};
// clang-format on

// Inside admission: live steam comes down through the middle opening and fills the space
// between the heads; exhaust leaves outside the heads through passages rising to the plume.
// clang-format off
constexpr DotShape kAboveMiddleOpening{
    .a = F(13), .b = F(11), .c = F(0), .d = F(1), .e = M(5), .ySign = -1};
constexpr DotShape kFrontPassage{.shape = Shape::Band, .a = F(10), .b = F(13), .c = F(0),
                                 .d = F(1), .e = F(0), .wFrom = F(10), .wTo = F(9), .ySign = -1};
constexpr DotShape kRearPassage{.shape = Shape::Band, .a = F(0), .b = F(13), .c = F(0),
                                .d = F(1), .e = F(0), .wFrom = F(0), .wTo = F(12), .ySign = -1};
constexpr std::array<DotGroup, 2> kInsideLive{{
    {DotCount::Scaled, 5.4f, DotColour::Live, {kAboveMiddleOpening}, 1},
    {DotCount::Scaled, 43.2f, DotColour::Live, {kBetweenHeads}, 1},
}};
constexpr std::array<DotGroup, 4> kInsideExhaust{{
    {DotCount::FrontShare, 5, DotColour::FrontExhaust, {kBeforeFrontHead}, 1},
    {DotCount::FrontShare, 12, DotColour::FrontExhaust, {kFrontPassage, kPlumeAbovePassages}, 2},
    {DotCount::RearShare, 5, DotColour::RearExhaust, {kBehindRearHead}, 1},
    {DotCount::RearShare, 12, DotColour::RearExhaust, {kRearPassage, kPlumeAbovePassages}, 2},
}};
// clang-format on

constexpr SteamLayout LayoutOf(ValveAdmission admission) {
  return admission == ValveAdmission::Inside ? SteamLayout{kInsideLive, kInsideExhaust}
                                             : SteamLayout{kOutsideLive, kOutsideExhaust};
}

// The cylinder between piston and cover, and the port from the valve bore, of each end.
struct EndRegions {
  DotShape cylinder;
  DotShape port;
};
// clang-format off
constexpr std::array<EndRegions, 2> kEnds{{
    {{.a = M(4), .b = F(6), .c = F(3), .d = F(4), .e = F(3)},
     {.shape = Shape::Band, .a = F(7), .b = F(6), .c = F(1), .d = F(3), .e = F(1),
      .wFrom = F(17), .wTo = F(7), .wSign = -1}},
    {{.a = F(3), .b = M(1), .c = F(3), .d = F(4), .e = F(3)},
     {.shape = Shape::Band, .a = F(2), .b = F(3), .c = F(1), .d = F(3), .e = F(1),
      .wFrom = F(2), .wTo = F(14)}},
}};
// clang-format on

// clang-format on

struct LegendEntry {
  int dx, dy;
  Rgb colour;
  const char* text;
};
// clang-format off
constexpr std::array<LegendEntry, 4> kLegend{{
    {-40, 5, colors::kRed, "ADMISSION"},
    {40, 5, colors::kFuchsia, "EXPANSION"},
    {-40, 17, colors::kBlue, "EXHAUST"},
    {24, 17, colors::kGreen, "COMPRESSION"},
}};
// clang-format on

struct VolumeBand {
  int maxDegrees;
  std::uint32_t volume;
};
// clang-format off
constexpr std::array<VolumeBand, 8> kVolumeBands{{
    {60, 0x07000700u},
    {68, 0x14001400u},
    {76, 0x28002800u},
    {83, 0x40004000u},
    {93, 0x50005000u},
    {114, 0x60006000u},
    {130, 0x70007000u},
    {150, 0xF000F000u},
}};
// clang-format on

// A non-negative repetition count from a model quantity; NaN gives none.
int DotsOf(double value) { return std::max(0, static_cast<int>(RoundToScreen(value))); }

// Upper bound on one region's dots in a frame. Ordinary views draw a few thousand at most; a
// huge view scale would otherwise ask for billions, nearly all of them off the canvas.
constexpr int kMaxRegionDots = 1 << 15;

// The screen box a region's dots can fall in, in pixels.
struct DotBox {
  double x0, x1, y0, y1;

  void Take(double x, double y) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  // Whole pixels, so that a line of dots (no width) still counts.
  double Area() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
};

// Places dots for one frame; every random draw goes through here so that a region with a
// negative extent yields no dot at all.
class DotPainter {
 public:
  DotPainter(Canvas& canvas, const Outlines& outline, const RunState& run, SoundPort& sound,
             DotRandom& random)
      : canvas_(canvas), outline_(outline), run_(run), sound_(sound), random_(random) {}

  // The part of the box of the shapes' dots that lies on the canvas: 1 when it is all there, 0
  // when none is. At a huge view scale a region is far larger than the canvas and nearly all of
  // its dots would fall off it; drawing only this share of them keeps the dots on screen as
  // dense as they were and the frame's work bounded by the screen.
  double ShareOnCanvas(std::span<const DotShape> shapes) const {
    DotBox box{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (const DotShape& s : shapes) AddBox(s, box);
    const double w = canvas_.Width(), h = canvas_.Height();
    const double cx0 = std::max(box.x0, 0.0), cx1 = std::min(box.x1, w - 1);
    const double cy0 = std::max(box.y0, 0.0), cy1 = std::min(box.y1, h - 1);
    if (!(cx0 <= cx1 && cy0 <= cy1)) return 0;
    const DotBox shown{cx0, cx1, cy0, cy1};
    return std::min(1.0, shown.Area() / box.Area());
  }

  void Draw(const DotShape& s, Rgb colour) {
    switch (s.shape) {
      case Shape::Box: {
        int rx = 0, ry = 0;
        if (!Pick(X(s.b) - X(s.a), rx) || !Pick(Y(s.d) - Y(s.e), ry)) return;
        Put(static_cast<double>(X(s.a)) + rx, static_cast<double>(Y(s.c)) + s.ySign * ry, colour);
        return;
      }
      case Shape::Band: {
        const long long extent = Y(s.d) - Y(s.e);
        int r = 0, w = 0;
        if (!Pick(extent, r)) return;
        const double q = static_cast<double>(r) / Guard(extent);
        if (!Pick(X(s.wTo) - X(s.wFrom), w)) return;
        const double x = static_cast<double>(X(s.a)) +
                         RoundToScreen(static_cast<double>(X(s.b) - X(s.a)) * q) +
                         static_cast<double>(s.wSign) * w;
        Put(x, static_cast<double>(Y(s.c)) + s.ySign * r, colour);
        return;
      }
      case Shape::Plume: {
        const long long height = Y(F(1)) - Y(F(0));
        int r = 0, u = 0;
        if (!Pick(3 * height, r)) return;
        const double q = static_cast<double>(r) / Guard(height);
        const double w = static_cast<double>(X(F(11)) - X(F(13)));
        if (!Pick(RoundToScreen(w), u)) return;
        const double x = 2.0 * u * q + static_cast<double>(X(F(13))) + w / 2 - w * q;
        const double base = static_cast<double>(Y(F(0))) + s.lift * static_cast<double>(-height);
        Put(x, base - r, colour);
        return;
      }
    }
  }

 private:
  // Every place the shape's draws can reach (see Draw), as a box.
  void AddBox(const DotShape& s, DotBox& box) const {
    const auto x = [this](PointRef p) { return static_cast<double>(X(p)); };
    const auto y = [this](PointRef p) { return static_cast<double>(Y(p)); };
    switch (s.shape) {
      case Shape::Box:
        box.Take(x(s.a), y(s.c));
        box.Take(x(s.b), y(s.c) + s.ySign * (y(s.d) - y(s.e)));
        return;
      case Shape::Band: {
        const double wide = s.wSign * (x(s.wTo) - x(s.wFrom));
        for (double across : {0.0, x(s.b) - x(s.a)})
          for (double w : {0.0, wide}) box.Take(x(s.a) + across + w, y(s.c));
        box.Take(x(s.a), y(s.c) + s.ySign * (y(s.d) - y(s.e)));
        return;
      }
      case Shape::Plume: {
        const double height = y(F(1)) - y(F(0));
        const double w = x(F(11)) - x(F(13));
        const double base = y(F(0)) - s.lift * height;
        const double mid = x(F(13)) + w / 2;
        box.Take(mid - 3 * std::fabs(w), base);
        box.Take(mid + 3 * std::fabs(w), base - 3 * height);
        return;
      }
    }
  }

  long long X(PointRef p) const { return At(p).x; }
  long long Y(PointRef p) const { return At(p).y; }
  const ScreenPoint& At(PointRef p) const {
    return p.moving ? outline_.moving[p.index] : outline_.fixed[p.index];
  }

  bool Pick(long long extent, int& out) {
    if (extent < 0) return false;
    out = random_.Rand(static_cast<int>(std::min<long long>(extent, INT_MAX)));
    return true;
  }
  double Guard(long long d) {
    return DivisorGuard(static_cast<int>(std::clamp<long long>(d, INT_MIN, INT_MAX)), run_, sound_);
  }
  void Put(double x, double y, Rgb colour) {
    canvas_.Pixel(RoundToScreen(x), RoundToScreen(y), colour);
  }

  Canvas& canvas_;
  const Outlines& outline_;
  const RunState& run_;
  SoundPort& sound_;
  DotRandom& random_;
};

// Steps the phase of one end from its openings and returns the end's dot colour; `colour` is
// the value left by the previous end (black at the start of the frame).
Rgb AdvancePhase(char& phase, float& density, float steam, float exhaust, float stepAngle,
                 Rgb colour) {
  if (steam > 0) {
    phase = 'E';
    colour = colors::kRed;
  } else if (phase == 'E') {
    colour = colors::kFuchsia;
  }
  if (exhaust > 0) {
    phase = 'C';
    colour = colors::kBlue;
  } else if (phase == 'C') {
    colour = colors::kGreen;
  }
  double d = density;
  if (colour == colors::kRed) d += static_cast<double>(stepAngle) * 50 * (steam + 0.1);
  if (colour == colors::kBlue) d += -static_cast<double>(stepAngle) * 60 * exhaust;
  if (d < 25) d = 25;
  if (d > 2000) d = 2000;
  density = static_cast<float>(d);
  return colour;
}

}  // namespace

int DivisorGuard(int d, const RunState& run, SoundPort& sound) {
  if (d != 0) return d;
  if (run.ErrorCheckEnabled) sound.Beep();
  return 1;
}

std::optional<std::uint32_t> BeatVolume(int m) {
  for (const VolumeBand& band : kVolumeBands)
    if (m <= band.maxDegrees) return band.volume;
  return std::nullopt;
}

void ExhaustBeats(SteamState& steam, const ValveEvents& valves, float stepAngle, int dimGraphicId,
                  float sixBeatMaxStep, SoundPort& sound) {
  const int cylinders = stepAngle <= sixBeatMaxStep ? 3 : 1;
  for (int cyl = 0; cyl < cylinders; ++cyl) {
    const ValveRecord& v = valves.cyl[static_cast<std::size_t>(cyl)];
    const std::array<std::array<float, 2>, 2> ends{
        {{v.FrontSteam, v.FrontExhaust}, {v.RearSteam, v.RearExhaust}}};
    for (int end = 0; end < 2; ++end) {
      const float st = ends[static_cast<std::size_t>(end)][0];
      const float ex = ends[static_cast<std::size_t>(end)][1];
      int& counter = steam.BeatCounter[static_cast<std::size_t>(2 * cyl + end)];
      // A stopped gear keeps counting; the cap keeps a very long stop from overflowing.
      if (ex < 0 && dimGraphicId == 0 && st > 0 && counter < INT_MAX) ++counter;
      if (ex > 0 && counter > 0) {
        const int m = RoundToScreen(static_cast<double>(counter) * stepAngle);
        if (const std::optional<std::uint32_t> volume = BeatVolume(m)) sound.SetVolume(*volume);
        sound.PlayFile(kExhaustSound);
        counter = 0;
      }
    }
  }
}

void AdvanceSteam(SteamState& steam, const Workspace& ws, const FrameServices& services) {
  SilentSoundPort silence;
  SoundPort& sound = services.sound != nullptr ? *services.sound : silence;
  const ValveRecord& sel = ws.valves.cyl[kSelCyl];
  const std::array<std::array<float, 2>, 2> openings{
      {{sel.FrontSteam, sel.FrontExhaust}, {sel.RearSteam, sel.RearExhaust}}};
  Rgb colour = colors::kBlack;
  for (int end : {kFrontEnd, kRearEnd}) {
    const std::size_t e = static_cast<std::size_t>(end);
    colour = AdvancePhase(steam.SteamPhase[e], steam.SteamDensity[e], openings[e][0],
                          openings[e][1], ws.run.StepAngle, colour);
    steam.DotColour[e] = colour;
  }
  // A running dimension graphic stops the beat counting.
  ExhaustBeats(steam, ws.valves, ws.run.StepAngle, ws.graphic.DimGraphicId,
               ws.gear->Presentation().steam.SixBeatMaxStep, sound);
}

void DrawSteam(Canvas& canvas, const Workspace& ws, const FrameServices& services) {
  SilentSoundPort silence;
  SoundPort& sound = services.sound != nullptr ? *services.sound : silence;
  SteamRandom ownRandom;
  DotRandom& random = services.dotRandom != nullptr ? *services.dotRandom : ownRandom;
  const SteamPresentation& kind = ws.gear->Presentation().steam;
  const SteamLayout layout = LayoutOf(kind.admission);
  const double s = ws.view.current.ViewScale;
  const ValveRecord& sel = ws.valves.cyl[kSelCyl];

  random.Reseed();
  DotPainter painter(canvas, ws.outline, ws.run, sound, random);

  std::array<int, 2> endDots{};
  auto groupCount = [&](const DotGroup& g) {
    switch (g.count) {
      case DotCount::Scaled: return DotsOf(g.k * s);
      case DotCount::FrontShare: return endDots[kFrontEnd] / static_cast<int>(g.k);
      case DotCount::RearShare: return endDots[kRearEnd] / static_cast<int>(g.k);
    }
    return 0;
  };
  auto groupColour = [&](const DotGroup& g) {
    switch (g.colour) {
      case DotColour::Live: return colors::kRed;
      case DotColour::FrontExhaust: return sel.FrontExhaust > 0 ? colors::kBlue : colors::kWhite;
      case DotColour::RearExhaust: return sel.RearExhaust > 0 ? colors::kBlue : colors::kWhite;
    }
    return colors::kWhite;
  };
  // The repetitions of a region's dots: all of them at an ordinary view; beyond kMaxRegionDots
  // (a huge view scale) only the share that falls on the canvas, and never more than that.
  auto shown = [&](int n, std::span<const DotShape> shapes) {
    if (n <= kMaxRegionDots) return n;
    return std::min(kMaxRegionDots, DotsOf(n * painter.ShareOnCanvas(shapes)));
  };
  auto drawGroups = [&](std::span<const DotGroup> groups) {
    for (const DotGroup& g : groups) {
      const std::span<const DotShape> shapes(g.shapes.data(),
                                             static_cast<std::size_t>(g.shapeCount));
      const int n = shown(groupCount(g), shapes);
      const Rgb c = groupColour(g);
      for (int i = 0; i < n; ++i)
        for (int k = 0; k < g.shapeCount; ++k)
          painter.Draw(g.shapes[static_cast<std::size_t>(k)], c);
    }
  };

  drawGroups(layout.live);

  const SteamState& steam = ws.steam;
  for (int end : {kFrontEnd, kRearEnd}) {
    const std::size_t e = static_cast<std::size_t>(end);
    const Rgb colour = steam.DotColour[e];
    const int n = DotsOf(static_cast<double>(steam.SteamDensity[e]) * s / 18.5);
    endDots[e] = n;
    const int inCylinder = shown(n, {&kEnds[e].cylinder, 1});
    const int inPort = shown(n / 15, {&kEnds[e].port, 1});
    for (int i = 0; i < inCylinder; ++i) painter.Draw(kEnds[e].cylinder, colour);
    for (int i = 0; i < inPort; ++i) painter.Draw(kEnds[e].port, colour);
  }

  drawGroups(layout.exhaust);

  if (ws.display.ScreenDataOn) {
    const ScreenPoint corner = ws.outline.fixed[4];
    for (const LegendEntry& entry : kLegend) {
      canvas.SetFontColor(entry.colour);
      canvas.TextOut(corner.x + entry.dx, corner.y + entry.dy, entry.text);
    }
    canvas.SetFontColor(colors::kBlack);
  }

  canvas.SetFontColor(colors::kBlack);
  canvas.TextOut(RoundToScreen(600.0 * ws.display.FontScaleX),
                 RoundToScreen(405.0 * ws.display.FontScaleY), kind.SixBeatNote);
}

}  // namespace gearsim
