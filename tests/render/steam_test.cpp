// The steam display and the exhaust beats: phase colours, density, dot counts and the port and
// plume formulas on a small cylinder drawn by hand, for both admission kinds.
#include "render/steam.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <memory>

#include "gears/gear_catalog.h"
#include "model/presentation.h"
#include "model/workspace.h"
#include "render/render_frame.h"
#include "render/steam_random.h"
#include "support/recording_canvas.h"
#include "support/recording_sound_port.h"

namespace gearsim {
namespace {

using testing::Call;
using testing::Op;
using testing::RecordingCanvas;
using testing::RecordingSoundPort;
using testing::SoundCall;

// A generator whose answer is a fixed function of n: the extremes of every region are then
// exact points.
class FixedRandom final : public DotRandom {
 public:
  explicit FixedRandom(std::function<int(int)> f) : f_(std::move(f)) {}
  void Reseed() override { ++reseeds; }
  int Rand(int n) override { return n <= 0 ? 0 : f_(n); }
  int reseeds = 0;

 private:
  std::function<int(int)> f_;
};

// The outside cylinder group in screen pixels: valve bore y 100..140 above a cylinder y 200..260
// running from x 100 (rear cover) to 400 (front cover).
void SetCylinder(Outlines& o) {
  auto f = [&](int k, int x, int y) { o.fixed[static_cast<std::size_t>(k)] = {x, y}; };
  auto m = [&](int k, int x, int y) { o.moving[static_cast<std::size_t>(k)] = {x, y}; };
  f(0, 100, 100);  // valve bore rear, outer wall
  f(1, 100, 140);  // valve bore rear, port-side wall
  f(2, 130, 140);  // rear port outer edge
  f(3, 100, 200);  // cylinder rear, upper
  f(4, 100, 260);  // cylinder rear, lower
  f(5, 400, 260);
  f(6, 400, 200);  // cylinder front, upper
  f(7, 370, 140);  // front port outer edge
  f(9, 400, 100);  // valve bore front, outer wall
  f(10, 360, 100);
  f(11, 270, 100);  // middle opening, front side
  f(12, 140, 100);
  f(13, 230, 100);  // middle opening, rear side
  f(14, 150, 140);  // rear port inner edge
  f(17, 350, 140);  // front port inner edge
  m(1, 200, 200);   // piston rear face
  m(4, 220, 200);   // piston front face
  m(5, 400, 120);   // valve axis, front end
  m(6, 150, 100);   // rear head outer face
  m(9, 160, 100);   // rear head inner face
  m(10, 340, 100);  // front head inner face
  m(13, 350, 100);  // front head outer face
}

struct Fixture {
  explicit Fixture(std::string_view key = "corvane") : gear(MakeGear(key)), ws(*gear) {
    ws.view.current.ViewScale = 22;
    ws.run.StepAngle = 10;
    SetCylinder(ws.outline);
  }
  void Openings(float fst, float fex, float rst, float rex) {
    ws.valves.cyl[kSelCyl] = {0, fst, fex, rst, rex};
  }
  std::vector<Call> Draw() {
    canvas.Clear();
    AdvanceSteam(ws.steam, ws, services);
    DrawSteam(canvas, ws, services);
    std::vector<Call> px;
    for (const Call& c : canvas.calls())
      if (c.op == Op::Pixel) px.push_back(c);
    return px;
  }

  std::unique_ptr<GearModel> gear;
  Workspace ws;
  RecordingCanvas canvas;
  RecordingSoundPort sound;
  SteamRandom random{[] { return 12345u; }};
  FrameServices services{&sound, &random};
};

bool In(const Call& c, int x1, int x2, int y1, int y2) {
  return c.args[0] >= x1 && c.args[0] < x2 && c.args[1] >= y1 && c.args[1] < y2;
}
// Dots inside the front and rear cylinder spaces of the fixture.
std::vector<Call> FrontCylinderDots(const std::vector<Call>& px) {
  std::vector<Call> out;
  for (const Call& c : px)
    if (In(c, 220, 400, 200, 260)) out.push_back(c);
  return out;
}
std::vector<Call> RearCylinderDots(const std::vector<Call>& px) {
  std::vector<Call> out;
  for (const Call& c : px)
    if (In(c, 100, 200, 200, 260)) out.push_back(c);
  return out;
}
Rgb OnlyColour(const std::vector<Call>& dots) {
  EXPECT_FALSE(dots.empty());
  for (const Call& c : dots) EXPECT_EQ(c.pixelColor, dots.front().pixelColor);
  return dots.empty() ? Rgb{1, 2, 3} : dots.front().pixelColor;
}

TEST(SteamPhase, EachEndRunsBlackThenAdmissionExpansionExhaustCompression) {
  for (std::string_view key : {"corvane", "halvorn"}) {
    SCOPED_TRACE(key);
    Fixture fx(key);
    struct Step {
      float st, ex;
      Rgb colour;
      char phase;
    };
    // clang-format off
    const Step steps[] = {
        {-0.1f, -0.2f, colors::kBlack, 0},      // before the first admission
        {0.3f, -0.2f, colors::kRed, 'E'},       // admission
        {-0.1f, -0.2f, colors::kFuchsia, 'E'},  // expansion
        {-0.3f, 0.4f, colors::kBlue, 'C'},      // exhaust
        {-0.1f, -0.1f, colors::kGreen, 'C'},    // compression
        {0.2f, -0.3f, colors::kRed, 'E'},       // admission again
    };
    // clang-format on
    for (const Step& s : steps) {
      // The rear end runs the same cycle one step behind the front.
      fx.Openings(s.st, s.ex, s.st, s.ex);
      const std::vector<Call> px = fx.Draw();
      EXPECT_EQ(OnlyColour(FrontCylinderDots(px)), s.colour);
      EXPECT_EQ(OnlyColour(RearCylinderDots(px)), s.colour);
      EXPECT_EQ(fx.ws.steam.SteamPhase[kFrontEnd], s.phase);
      EXPECT_EQ(fx.ws.steam.SteamPhase[kRearEnd], s.phase);
    }
  }
}

TEST(SteamPhase, RearEndWithNoTestOfItsOwnKeepsTheFrontColour) {
  Fixture fx;
  fx.Openings(0.3f, -0.2f, -0.1f, -0.1f);  // front in admission, rear never admitted yet
  const std::vector<Call> px = fx.Draw();
  EXPECT_EQ(OnlyColour(RearCylinderDots(px)), colors::kRed);
  EXPECT_EQ(fx.ws.steam.SteamPhase[kRearEnd], 0);
}

TEST(SteamDensity, AccumulatesInAdmissionAndExhaustAndStaysWithinItsClamps) {
  struct Case {
    float start, step, st, ex, expected;
  };
  // clang-format off
  const Case cases[] = {
      {20, 10, -0.1f, -0.1f, 25},     // the start value 20 is raised to the floor
      {100, 10, 0.5f, -0.1f, 400},    // admission: += 10*50*(0.5+0.1)
      {400, 10, -0.1f, 0.25f, 250},   // exhaust: -= 10*60*0.25
      {1900, 10, 1.0f, -0.1f, 2000},  // ceiling
      {300, 10, -0.1f, 2.0f, 25},     // floor
      {300, 0, 0.5f, -0.1f, 300},     // stopped gear: nothing accumulates
      {300, 10, -0.1f, -0.1f, 300},   // black: unchanged
  };
  // clang-format on
  for (const Case& c : cases) {
    Fixture fx;
    fx.ws.run.StepAngle = c.step;
    fx.ws.steam.SteamDensity = {c.start, c.start};
    fx.Openings(c.st, c.ex, c.st, c.ex);
    fx.Draw();
    EXPECT_NEAR(fx.ws.steam.SteamDensity[kFrontEnd], c.expected, 1e-3) << c.start << " " << c.st;
    EXPECT_NEAR(fx.ws.steam.SteamDensity[kRearEnd], c.expected, 1e-3);
  }
}

int CountIf(const std::vector<Call>& px, Rgb colour, int x1, int x2, int y1, int y2) {
  int n = 0;
  for (const Call& c : px) n += c.pixelColor == colour && In(c, x1, x2, y1, y2);
  return n;
}
constexpr int kAll = 1 << 20;

TEST(SteamDots, CountsFollowTheZoomForEachAdmissionKind) {
  // Scale 22, densities 25 (front) and 370 (rear), every port lapped: both ends stay black and
  // keep their densities, n = round(25*22/18.5) = 30 and round(370*22/18.5) = 440; the ports get
  // n div 15; live steam is red and the lapped exhaust white.
  struct Case {
    std::string_view key;
    float scale;
    int frontDots, rearDots, liveFront, liveRear, liveTotal, white;
  };
  // clang-format off
  const Case cases[] = {
      // Outside: round(20*s) live dots each side; n div 6 exhaust pairs per end.
      {"corvane", 22, 30, 440, 440, 440, 880, 2 * (30 / 6 + 440 / 6)},
      {"corvane", 11, 15, 220, 220, 220, 440, 2 * (15 / 6 + 220 / 6)},
      // Inside: round(5.4*s) above the middle opening and round(43.2*s) between the heads; n div
      // 5 dots outside each head and n div 12 passage-and-plume pairs.
      {"halvorn", 22, 30, 440, -1, -1, 119 + 950, 30 / 5 + 440 / 5 + 2 * (30 / 12 + 440 / 12)},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.scale));
    Fixture fx(c.key);
    fx.ws.view.current.ViewScale = c.scale;
    fx.ws.steam.SteamDensity = {25, 370};
    fx.Openings(-0.1f, -0.1f, -0.1f, -0.1f);
    const std::vector<Call> px = fx.Draw();
    EXPECT_EQ(CountIf(px, colors::kBlack, 220, 400, 200, 260), c.frontDots);
    EXPECT_EQ(CountIf(px, colors::kBlack, 100, 200, 200, 260), c.rearDots);
    EXPECT_EQ(CountIf(px, colors::kBlack, 300, 401, 140, 200), c.frontDots / 15);
    EXPECT_EQ(CountIf(px, colors::kBlack, 100, 200, 140, 200), c.rearDots / 15);
    EXPECT_EQ(CountIf(px, colors::kBlack, -kAll, kAll, -kAll, kAll),
              c.frontDots + c.rearDots + c.frontDots / 15 + c.rearDots / 15);
    if (c.liveFront >= 0) {
      EXPECT_EQ(CountIf(px, colors::kRed, 350, 400, 100, 140), c.liveFront);
      EXPECT_EQ(CountIf(px, colors::kRed, 100, 150, 100, 140), c.liveRear);
    }
    EXPECT_EQ(CountIf(px, colors::kRed, -kAll, kAll, -kAll, kAll), c.liveTotal);
    EXPECT_EQ(CountIf(px, colors::kWhite, -kAll, kAll, -kAll, kAll), c.white);
  }
}

// Every dot of one colour, as (x, y) pairs, in drawing order.
std::vector<std::pair<int, int>> DotsOf(const std::vector<Call>& px, Rgb colour) {
  std::vector<std::pair<int, int>> out;
  for (const Call& c : px)
    if (c.pixelColor == colour) out.emplace_back(c.args[0], c.args[1]);
  return out;
}

TEST(SteamDots, PortAndPlumeFormulasAtTheExtremesOfTheGenerator) {
  // With rand(n) = n-1 every region collapses onto its far corner; with rand(n) = 0 onto its
  // near one. Front in admission (red), rear in exhaust (blue), so the colours tell the
  // regions apart.
  struct Case {
    std::string_view key;
    bool far;
    std::vector<std::pair<int, int>> red, blue;  // distinct points in first-drawn order
  };
  // clang-format off
  const Case cases[] = {
      // Outside: live front (399,139), live rear (149,139), front cylinder (399,259), front port
      // 370+round(30*59/60)-19 = 381 at y 199. Rear: cylinder (199,259); port
      // 130+round(-30*59/60)+19 = 119; between the heads (339,139); plume
      // round(2*39*2.975+230+20-40*2.975) = 363 at y 100-119.
      {"corvane",
       true,
       {{399, 139}, {149, 139}, {399, 259}, {381, 199}},
       {{199, 259}, {119, 199}, {339, 139}, {363, -19}}},
      {"corvane",
       false,
       {{350, 100}, {100, 100}, {220, 200}, {370, 140}},
       {{100, 200}, {130, 140}, {160, 100}, {250, 100}}},
      // Inside: live above the opening (269, 100-19) and between the heads; rear exhaust:
      // behind the rear head (149,139), rear passage 100+round(130*39/40)+39 = 266 at y 61,
      // plume one bore height higher than outside (y 2*100-140-119).
      {"halvorn",
       true,
       {{269, 81}, {339, 139}, {399, 259}, {381, 199}},
       {{199, 259}, {119, 199}, {149, 139}, {266, 61}, {363, -59}}},
      {"halvorn",
       false,
       {{230, 100}, {160, 100}, {220, 200}, {370, 140}},
       {{100, 200}, {130, 140}, {100, 100}, {250, 60}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.far ? " far" : " near"));
    Fixture fx(c.key);
    FixedRandom extreme(c.far ? std::function<int(int)>([](int n) { return n - 1; })
                              : std::function<int(int)>([](int) { return 0; }));
    fx.services.dotRandom = &extreme;
    fx.ws.steam.SteamPhase = {0, 'E'};  // rear was admitted before, so its exhaust shows blue
    fx.Openings(0.3f, -0.2f, -0.1f, 0.4f);
    const std::vector<Call> px = fx.Draw();
    auto distinct = [](std::vector<std::pair<int, int>> v) {
      std::vector<std::pair<int, int>> out;
      for (const auto& p : v)
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
      return out;
    };
    EXPECT_EQ(distinct(DotsOf(px, colors::kRed)), c.red);
    EXPECT_EQ(distinct(DotsOf(px, colors::kBlue)), c.blue);
    // The front exhaust is lapped: its exhaust dots are white.
    EXPECT_FALSE(DotsOf(px, colors::kWhite).empty());
    EXPECT_EQ(extreme.reseeds, 1);
  }
}

TEST(SteamDots, SameSeedSameDrawingAndANegativeExtentDrawsNothingThere) {
  Fixture a, b;
  a.Openings(0.3f, -0.2f, -0.1f, 0.4f);
  b.Openings(0.3f, -0.2f, -0.1f, 0.4f);
  const std::vector<Call> pa = a.Draw(), pb = b.Draw();
  ASSERT_EQ(pa.size(), pb.size());
  for (std::size_t i = 0; i < pa.size(); ++i) EXPECT_EQ(pa[i].args, pb[i].args);
  for (const Call& c : pa) EXPECT_TRUE(In(c, 100, 401, -19, 260)) << c.args[0] << "," << c.args[1];

  // A piston drawn beyond the front cover leaves the front cylinder space empty.
  a.ws.outline.moving[4] = {410, 200};
  EXPECT_TRUE(FrontCylinderDots(a.Draw()).empty());
}

TEST(DivisorGuard, ReplacesZeroAndBeepsOnlyWhileErrorCheckingIsOn) {
  RunState run;
  RecordingSoundPort sound;
  EXPECT_EQ(DivisorGuard(-7, run, sound), -7);
  EXPECT_TRUE(sound.calls().empty());
  EXPECT_EQ(DivisorGuard(0, run, sound), 1);
  EXPECT_EQ(sound.Count(SoundCall::Beep), 1);
  run.ErrorCheckEnabled = false;
  EXPECT_EQ(DivisorGuard(0, run, sound), 1);
  EXPECT_EQ(sound.Count(SoundCall::Beep), 1);
}

TEST(DivisorGuard, AFlatValveBoreBeepsFromThePortsAndPlume) {
  Fixture fx;
  fx.ws.outline.fixed[3].y = 140;  // ports of zero height: F1 and F3 on one line
  fx.Openings(-0.1f, -0.1f, -0.1f, -0.1f);
  fx.Draw();
  EXPECT_GT(fx.sound.Count(SoundCall::Beep), 0);
}

TEST(SteamText, LegendOnlyWithScreenDataAndTheNoteOfEachGear) {
  for (std::string_view key : {"corvane", "halvorn"}) {
    Fixture fx(key);
    fx.ws.display.FontScaleX = 1.27f;
    fx.ws.display.FontScaleY = 1.22f;
    fx.Draw();
    const std::vector<Call> texts = fx.canvas.Texts();
    ASSERT_EQ(texts.size(), 5u);
    // clang-format off
    const std::tuple<int, int, Rgb, std::string> expected[] = {
        {60, 265, colors::kRed, "ADMISSION"},
        {140, 265, colors::kFuchsia, "EXPANSION"},
        {60, 277, colors::kBlue, "EXHAUST"},
        {124, 277, colors::kGreen, "COMPRESSION"},
        {762, 494, colors::kBlack,
         key == "corvane" ? "For 6 beat Step <= 2" : "For 6 beat Step <= 3"},
    };
    // clang-format on
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].args,
                (std::vector<int>{std::get<0>(expected[i]), std::get<1>(expected[i])}));
      EXPECT_EQ(texts[i].fontColor, std::get<2>(expected[i]));
      EXPECT_EQ(texts[i].text, std::get<3>(expected[i]));
    }
    fx.ws.display.ScreenDataOn = false;
    fx.Draw();
    ASSERT_EQ(fx.canvas.Texts().size(), 1u);
    EXPECT_EQ(fx.canvas.Texts()[0].text.substr(0, 6), "For 6 ");
  }
}

// ---- exhaust beats ----

// Puts every cylinder end in admission with the exhaust lapped, then opens every exhaust.
std::vector<SoundCall> BeatAllEnds(std::string_view key, float step, int admissionFrames,
                                   int dimGraphicId = 0) {
  auto gear = MakeGear(key);
  SteamState steam;
  ValveEvents valves;
  RecordingSoundPort sound;
  const float maxStep = gear->Presentation().steam.SixBeatMaxStep;
  for (int c = 0; c < 3; ++c)
    valves.cyl[static_cast<std::size_t>(c)] = {0, 0.2f, -0.1f, 0.2f, -0.1f};
  for (int i = 0; i < admissionFrames; ++i)
    ExhaustBeats(steam, valves, step, dimGraphicId, maxStep, sound);
  for (int c = 0; c < 3; ++c)
    valves.cyl[static_cast<std::size_t>(c)] = {0, -0.2f, 0.1f, -0.2f, 0.1f};
  ExhaustBeats(steam, valves, step, dimGraphicId, maxStep, sound);
  return sound.calls();
}

int Plays(const std::vector<SoundCall>& calls) {
  int n = 0;
  for (const SoundCall& c : calls) n += c.kind == SoundCall::PlayFile && c.name == "Exhaust.wav";
  return n;
}

TEST(ExhaustBeats, SixBeatsOnlyAtOrBelowEachGearsThreshold) {
  struct Case {
    std::string_view key;
    float step;
    int plays;
  };
  // clang-format off
  const Case cases[] = {
      {"corvane", 2.0f, 6}, {"corvane", 2.5f, 2}, {"halvorn", 3.0f, 6},
      {"halvorn", 3.5f, 2}, {"halvorn", 2.5f, 6}, {"corvane", 10.0f, 2},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(Plays(BeatAllEnds(c.key, c.step, 3)), c.plays) << c.key << " " << c.step;
}

TEST(ExhaustBeats, NoCountingWhileADimensionGraphicRuns) {
  EXPECT_EQ(Plays(BeatAllEnds("corvane", 10, 5, /*dimGraphicId=*/3)), 0);
}

TEST(ExhaustBeats, VolumeFollowsTheAdmissionLengthThenTheWaveIsPlayed) {
  struct Case {
    int m;
    std::uint32_t volume;  // 0: left unchanged
  };
  // clang-format off
  const Case bands[] = {
      {0, 0x07000700u},   {60, 0x07000700u},  {61, 0x14001400u},  {68, 0x14001400u},
      {69, 0x28002800u},  {77, 0x40004000u},  {84, 0x50005000u},  {93, 0x50005000u},
      {94, 0x60006000u},  {114, 0x60006000u}, {115, 0x70007000u}, {130, 0x70007000u},
      {131, 0xF000F000u}, {150, 0xF000F000u}, {151, 0},           {400, 0},
  };
  // clang-format on
  for (const Case& c : bands) {
    const std::optional<std::uint32_t> v = BeatVolume(c.m);
    EXPECT_EQ(v.value_or(0), c.volume) << c.m;
  }

  // Seven frames of admission at 10 degrees: m = 70. The right front end beats first.
  const std::vector<SoundCall> calls = BeatAllEnds("corvane", 10, 7);
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], (SoundCall{SoundCall::SetVolume, {}, 0x28002800u}));
  EXPECT_EQ(calls[1], (SoundCall{SoundCall::PlayFile, "Exhaust.wav"}));

  // 16 frames at 10 degrees (m = 160): played at the previous volume, which is not touched.
  const std::vector<SoundCall> longCalls = BeatAllEnds("corvane", 10, 16);
  ASSERT_EQ(longCalls.size(), 2u);
  EXPECT_EQ(longCalls[0].kind, SoundCall::PlayFile);

  // Stopped (step 0): the counter grows, and the beat plays with m = 0 at the lowest volume.
  const std::vector<SoundCall> stopped = BeatAllEnds("corvane", 0, 40);
  ASSERT_EQ(Plays(stopped), 6);
  EXPECT_EQ(stopped[0], (SoundCall{SoundCall::SetVolume, {}, 0x07000700u}));
}

TEST(ExhaustBeats, AnEndlessStopNeitherOverflowsTheCounterNorTheAngle) {
  SteamState steam;
  steam.BeatCounter[0] = INT_MAX;
  ValveEvents valves;
  RecordingSoundPort sound;
  valves.cyl[kRightCyl] = {0, 0.2f, -0.1f, -0.2f, -0.1f};
  ExhaustBeats(steam, valves, 10, 0, 2, sound);
  EXPECT_EQ(steam.BeatCounter[0], INT_MAX);
  valves.cyl[kRightCyl] = {0, -0.2f, 0.1f, -0.2f, -0.1f};
  ExhaustBeats(steam, valves, 10, 0, 2, sound);
  // An admission far beyond 150 degrees: played at the volume already set.
  EXPECT_EQ(sound.calls(), (std::vector<SoundCall>{{SoundCall::PlayFile, "Exhaust.wav"}}));
}

TEST(ExhaustBeats, DrawSteamBeatsTheRealEndsNotTheSelectedCopy) {
  Fixture fx;
  fx.ws.valves.cyl[kRightCyl] = {0, 0.2f, -0.1f, -0.2f, -0.1f};
  fx.Draw();
  EXPECT_EQ(fx.ws.steam.BeatCounter[0], 1);
  fx.ws.valves.cyl[kRightCyl] = {0, -0.2f, 0.1f, -0.2f, -0.1f};
  fx.Draw();
  EXPECT_EQ(fx.ws.steam.BeatCounter[0], 0);
  EXPECT_EQ(Plays(fx.sound.calls()), 1);
}

// ---- through the frame, on the solved gears ----

namespace frame {

struct Running {
  explicit Running(std::string_view key) : gear(MakeGear(key)), ws(*gear) {
    StartUp(ws);
    ws.run.RevArmPos = ws.run.RevArmCentre + static_cast<float>(ws.gear->ForwardSense()) *
                                                 GetDimension(ws, ws.gear->RevArmToCentNormId());
    ws.view.current.ViewScale = 5;  // beats do not depend on the zoom; fewer dots to record
  }
  // One tick: solve, draw, advance.
  void Tick() {
    SolveAndMap(ws);
    canvas.Clear();
    FrameCaptions captions;
    RunFrame(ws, FrameStateOf(ws), canvas, captions, FrameServices{&sound, nullptr});
    AdvanceDriver(ws.run);
  }
  int Pixels() const {
    int n = 0;
    for (const Call& c : canvas.calls()) n += c.op == Op::Pixel;
    return n;
  }

  std::unique_ptr<GearModel> gear;
  Workspace ws;
  RecordingCanvas canvas;
  RecordingSoundPort sound;
};

TEST(SteamFrame, TwoBeatsARevolutionAboveTheThresholdAndSixAtIt) {
  struct Case {
    std::string_view key;
    float step;
    int beats;
  };
  const Case cases[] = {
      {"corvane", 10, 2}, {"corvane", 2, 6}, {"halvorn", 10, 2}, {"halvorn", 3, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.step));
    Running r(c.key);
    r.ws.display.SteamDisplayOn = true;
    r.ws.run.StepAngle = c.step;
    const int perRev = static_cast<int>(360 / c.step);
    for (int i = 0; i < perRev; ++i) r.Tick();  // the first revolution fills the counters
    r.sound.Clear();
    for (int i = 0; i < perRev; ++i) r.Tick();
    EXPECT_EQ(Plays(r.sound.calls()), c.beats);
    EXPECT_GT(r.Pixels(), 0);
  }
}

TEST(SteamFrame, AHugeViewScaleDrawsOnlyTheDotsThatFallOnTheCanvas) {
  // The regions grow with the view scale while the canvas does not: their dots are drawn for the
  // part on the canvas only, so that no view scale a file can hold makes a frame long.
  for (std::string_view key : {"corvane", "halvorn"}) {
    for (const float scale :
         {1e8f, 1e30f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()}) {
      SCOPED_TRACE(std::string(key) + " " + std::to_string(scale));
      Running r(key);
      r.ws.display.SteamDisplayOn = true;
      r.ws.view.current.ViewScale = scale;
      for (int i = 0; i < 3; ++i) r.Tick();
      EXPECT_LT(r.Pixels(), 1280 * 1024);
    }
  }
}

TEST(SteamFrame, SteamOffDrawsNoDotsAndCountsNoBeatsButTheErrorIndicatorStillRuns) {
  Running r("corvane");
  r.ws.run.ErrorFlag = true;
  for (int i = 0; i < 40; ++i) r.Tick();
  EXPECT_EQ(r.Pixels(), 0);
  EXPECT_EQ(r.ws.steam.BeatCounter, (std::array<int, 6>{}));
  EXPECT_EQ(Plays(r.sound.calls()), 0);
  EXPECT_EQ(r.ws.steam.SteamDensity, (std::array<float, 2>{20, 20}));  // frozen while off
  // The flag raised once blinks one cycle and sounds once.
  EXPECT_EQ(r.sound.Count(SoundCall::PlayNamed), 1);

  // Without the screen data the indicator is not drawn at all.
  Running hidden("corvane");
  hidden.ws.display.ScreenDataOn = false;
  hidden.ws.run.ErrorFlag = true;
  for (int i = 0; i < 15; ++i) hidden.Tick();
  EXPECT_EQ(hidden.ws.steam.ErrorBlink, 0);
  EXPECT_TRUE(hidden.sound.calls().empty());
}

}  // namespace frame

}  // namespace
}  // namespace gearsim
