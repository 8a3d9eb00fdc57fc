// How the chain-driven gear is drawn: the right, centre and left gear as tables of drawing
// steps in drawing order, the window captions and the screen data's link-angle rows.
#include "gears/chain/chain_ids.h"
#include "gears/common/table_checks.h"
#include "model/drawing_table.h"

namespace gearsim {

namespace {

using namespace draw;
using colors::kBlack;
using colors::kBlue;
using colors::kFuchsia;
using colors::kGray;
using colors::kLime;
using colors::kRed;

constexpr int kDriverDiaId = chain::kDriverDia;
constexpr int kExpanLinkRadiusId = chain::kExpanLinkRadius;
constexpr int kSprocketDiaId = chain::kSprocketDia;

constexpr DimLength Dia(float f) { return {f, kDriverDiaId}; }
constexpr DimLength kHalfDriver{0.5f, kDriverDiaId};
constexpr DimLength kHalfSprocket{0.5f, kSprocketDiaId};
constexpr DimLength kLinkRadius{1, kExpanLinkRadiusId};

// The wheel, sprockets, chains, reverse arm and reverse rod belong to the right gear only.
// clang-format off
constexpr DrawStep kRightGear[] = {
    Circles(kBlack, kHalfDriver, {1}),  // driving wheel
    Counterweight(kBlack, {1, kDriverDiaId}),
    Circles(kBlack, Dia(0.08f), {1}),  // axle boss
    Circles(kBlack, Dia(0.05f), {2}),  // crank pin
    Circles(kBlack, Dia(0.04f), {3}),  // crosshead
    Circles(kBlack, kHalfSprocket, {1, 13, 12}),  // axle, middle and crank sprockets
    Circles(kBlack, Dia(0.02f), {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23}),
    Run(kBlack, {71, 73}),  // chains
    Run(kBlack, {72, 74}),
    Run(kBlack, {77, 75}),
    Run(kBlack, {78, 76}),
    Circles(kRed, {0.05f, kSprocketDiaId}, {70, 79}),  // chain markers
    Run(kRed, {17, 15}),       // expansion link arm
    Run(kBlue, {15, 14, 23}),  // eccentric rod and its lower extension
    Run(kLime, {23, 11}),      // union link
    Run(kFuchsia, {11, 10, 9}),  // combination lever
    Run(kBlue, {9, 24}),         // radius rod and extension
    Run(kLime, {21, 22, 18}),    // reverse lift arm and reverse arm
    ReverseRod(kBlack, 18, 1),
    Run(kBlue, {10, 8}),      // valve plunger
    Run(kRed, {8, 7}),        // valve rod
    Run(kLime, {7, 6, 5}),    // valve rocker
    Run(kFuchsia, {5, 4}),    // valve link
    FixedRange(kGray, 0, 9),  // cylinder and valve chest
    FixedRun(kGray, {10, 11}),
    FixedRun(kGray, {12, 13}),
    FixedRun(kGray, {17, 14, 15, 16, 17}),
    PivotToMoving(kBlack, 3, 0),             // piston rod
    MovingRun(kBlack, {4, 1, 2, 3, 4}),      // piston
    MovingRun(kBlack, {9, 6, 7, 8, 9}),      // valve heads
    MovingRun(kBlack, {13, 10, 11, 12, 13}),
    LargeCrosses(kBlack, {0, 6, 12, 13, 17, 22}),  // fixed pivots
    LinkArc(kRed, 25, 17, LinkAngleOf::Right, kLinkRadius),
    SmallCrosses(kRed, {25}),  // link arc centre
    Run(kRed, {2, 3}),         // main rod
};
// clang-format on

// clang-format off
constexpr DrawStep kCentGear[] = {
    Circles(kBlack, Dia(0.08f), {47}),
    Circles(kBlack, Dia(0.05f), {27}),
    Circles(kBlack, Dia(0.04f), {28}),
    CircleRange(kBlack, Dia(0.02f), 29, 44),
    LargeCrosses(kBlack, {31, 37, 42, 44, 47}),
    Run(kRed, {42, 40}),
    Run(kBlue, {40, 39, 38}),
    Run(kLime, {38, 36}),
    Run(kFuchsia, {36, 35, 34}),
    Run(kBlue, {34, 45}),
    Run(kLime, {43, 44}),
    Run(kBlue, {35, 33}),
    Run(kRed, {33, 32}),
    Run(kLime, {32, 31, 30}),
    Run(kFuchsia, {30, 29}),
    LinkArc(kRed, 46, 42, LinkAngleOf::Cent, kLinkRadius),
    SmallCrosses(kRed, {46}),
    Run(kRed, {27, 28}),
    FixedRange(kGray, 20, 29),
    FixedRun(kGray, {30, 31}),
    FixedRun(kGray, {32, 33}),
    FixedRun(kGray, {37, 34, 35, 36, 37}),
    PivotToMoving(kBlack, 28, 20),
    MovingRun(kBlack, {24, 21, 22, 23, 24}),
    MovingRun(kBlack, {29, 26, 27, 28, 29}),
    MovingRun(kBlack, {33, 30, 31, 32, 33}),
};
// clang-format on

// clang-format off
constexpr DrawStep kLeftGear[] = {
    Circles(kBlack, Dia(0.08f), {49}),
    Circles(kBlack, Dia(0.05f), {50}),
    Circles(kBlack, Dia(0.04f), {51}),
    CircleRange(kBlack, Dia(0.02f), 52, 67),
    FixedRange(kGray, 40, 49),
    FixedRun(kGray, {50, 51}),
    FixedRun(kGray, {52, 53}),
    FixedRun(kGray, {57, 54, 55, 56, 57}),
    PivotToMoving(kBlack, 51, 40),
    MovingRun(kBlack, {44, 41, 42, 43, 44}),
    MovingRun(kBlack, {49, 46, 47, 48, 49}),
    MovingRun(kBlack, {53, 50, 51, 52, 53}),
    LargeCrosses(kBlack, {54, 60, 65, 67, 49}),
    Run(kRed, {50, 51}),
    LinkArc(kRed, 69, 65, LinkAngleOf::Left, kLinkRadius),
    SmallCrosses(kRed, {69}),
    Run(kRed, {65, 63}),
    Run(kBlue, {63, 62, 61}),
    Run(kLime, {61, 59}),
    Run(kFuchsia, {59, 58, 57}),
    Run(kBlue, {57, 68}),
    Run(kLime, {66, 67}),
    Run(kBlue, {58, 56}),
    Run(kRed, {56, 55}),
    Run(kLime, {55, 54, 53}),
    Run(kFuchsia, {53, 52}),
};
// clang-format on
static_assert(StepsInRange(kRightGear, chain::kPivotCount) &&
              StepsInRange(kCentGear, chain::kPivotCount) &&
              StepsInRange(kLeftGear, chain::kPivotCount));

// clang-format off
constexpr GearDrawing kGears[] = {
    {GearShownFlag::Right, kRightGear},
    {GearShownFlag::Cent, kCentGear},
    {GearShownFlag::Left, kLeftGear},
};
// clang-format on

}  // namespace

FramePresentation ChainFramePresentation() {
  return {
      .captions = {.main = "Corvane Outside Admission            ",
                   .sine = "Corvane Outside Admission      Sine Diagram    ",
                   .oval = "Corvane Outside Admission      Oval Diagram    ",
                   .steam = "Corvane Outside Admission      Steam Diagram    ",
                   .port = "Corvane Outside Admission      Port Open/Closed    ",
                   .dataTable = "Corvane Outside Admission  Data Table "},
      .gears = kGears,
      .panelLinkAngle = {LinkAngleOf::Right, LinkAngleOf::Cent, LinkAngleOf::Left},
  };
}

}  // namespace gearsim
