// How the conjugated gear is drawn: the two outside link motions with their drop links, the
// centre engine and the levers that work the centre valve, as one table of drawing steps drawn
// in every frame; the window captions and the screen data's link-angle rows.
#include "gears/common/table_checks.h"
#include "gears/conjugated/conjugated_ids.h"
#include "model/drawing_table.h"

namespace gearsim {

namespace {

using namespace draw;
using colors::kAqua;
using colors::kBlack;
using colors::kBlue;
using colors::kFuchsia;
using colors::kGray;
using colors::kLime;
using colors::kRed;

constexpr int kDriverDiaId = conjugated::kDriverDia;
constexpr int kLinkRadiusId = conjugated::kLinkRadius;
constexpr int kLeftCrankAngleId = conjugated::kLeftCrankAngle;
constexpr int kRightValveToLeftValveId = conjugated::kRightValveToLeftValve;

constexpr DimLength Dia(float f) { return {f, kDriverDiaId}; }
constexpr DimLength kWheelDia{1, kDriverDiaId};
constexpr DimLength kHalfDriver{0.5f, kDriverDiaId};
constexpr DimLength kLinkRadius{1, kLinkRadiusId};
// The left gear is drawn this far above the right one.
constexpr DimLength kLeftRaise{1, kRightValveToLeftValveId};

// Pivot 9 is the right link's pivot (the dimensions LinkCentrePivHorz/Vert) and pivot 43 the 1:2
// lever's fixed pivot (horizontal Lever12PivotHorz): both are stored in the pivot table.
// clang-format off
constexpr DrawStep kGear[] = {
    // Right gear.
    Circles(kBlack, kHalfDriver, {1}),
    Counterweight(kBlack, kWheelDia),
    Circles(kBlack, Dia(0.08f), {1}),
    Circles(kBlack, Dia(0.05f), {2}),
    Circles(kBlack, Dia(0.04f), {3}),
    CircleRange(kBlack, Dia(0.02f), 4, 9),
    Circles(kBlack, Dia(0.02f), {11}),  // eccentric rod end
    Circles(kBlack, Dia(0.04f), {12}),  // return crank pin
    RevArmPivot(18),  // before its marker is drawn, so it follows the arm while stopped
    Circles(kBlack, Dia(0.02f), {15, 16, 18}),
    FixedRange(kGray, 0, 9),
    FixedRun(kGray, {10, 11}),
    FixedRun(kGray, {12, 13}),
    FixedRun(kGray, {17, 14, 15, 16, 17}),
    PivotToMoving(kBlack, 3, 0),
    MovingRun(kBlack, {4, 1, 2, 3, 4}),
    Run(kBlack, {4, 37}),  // valve spindle
    MovingRun(kBlack, {9, 6, 7, 8, 9}),
    MovingRun(kBlack, {13, 10, 11, 12, 13}),
    SmallCrosses(kRed, {13}),
    LargeCrosses(kRed, {0, 9, 16}),
    LinkArc(kRed, 13, 9, LinkAngleOf::Right, kLinkRadius),
    LinkArm(kRed, 9, LinkAngleOf::Right, kLinkRadius, 11),
    Run(kBlue, {11, 12}),    // eccentric rod
    Run(kLime, {12, 2}),     // return crank
    Run(kRed, {2, 3}),       // main rod
    Run(kAqua, {3, 6}),      // drop link
    Run(kLime, {6, 5}),      // union link
    Run(kFuchsia, {5, 4, 7}),  // combination lever
    Run(kBlue, {7, 8, 14}),    // radius rod and extension
    Run(kBlue, {14, 15}),
    Run(kLime, {15, 16, 18}),  // lifting arm and reverse arm
    ReverseRod(kBlack, 18, 1),
    // Left gear.
    Circles(kBlack, kHalfDriver, {21}),
    Counterweight(kBlack, kWheelDia, kLeftRaise, {1, kLeftCrankAngleId}),
    Circles(kBlack, Dia(0.08f), {21}),
    Circles(kBlack, Dia(0.05f), {22}),
    Circles(kBlack, Dia(0.04f), {23}),
    Circles(kBlack, Dia(0.02f), {31}),
    Circles(kBlack, Dia(0.04f), {32}),
    Circles(kBlack, Dia(0.02f), {24, 25, 26, 27, 28, 29, 35, 36, 37, 38}),
    Run(kBlue, {31, 32}),
    Run(kLime, {32, 22}),
    Run(kRed, {22, 23}),
    Run(kAqua, {23, 26}),
    Run(kLime, {26, 25}),
    Run(kFuchsia, {25, 24, 27}),
    Run(kBlue, {27, 28, 34}),
    Run(kBlue, {34, 35}),
    Run(kLime, {35, 36}),
    SmallCrosses(kRed, {33}),
    LinkArc(kRed, 33, 29, LinkAngleOf::Left, kLinkRadius),
    LinkArm(kRed, 29, LinkAngleOf::Left, kLinkRadius, 31),
    LargeCrosses(kRed, {21, 29, 36}),
    // The left cylinder is the outside cylinder's outline again, raised to the left gear.
    FixedRange(kGray, 0, 9, kLeftRaise),
    FixedRun(kGray, {10, 11}, kLeftRaise),
    FixedRun(kGray, {12, 13}, kLeftRaise),
    FixedRun(kGray, {17, 14, 15, 16, 17}, kLeftRaise),
    PivotToMoving(kBlack, 23, 20),
    MovingRun(kBlack, {24, 21, 22, 23, 24}),
    Run(kBlack, {24, 38}),
    MovingRun(kBlack, {29, 26, 27, 28, 29}),
    MovingRun(kBlack, {33, 30, 31, 32, 33}),
    // Centre engine.
    Circles(kBlack, Dia(0.02f), {39}),
    Circles(kBlack, Dia(0.08f), {45}),
    Circles(kBlack, Dia(0.05f), {46}),
    Circles(kBlack, Dia(0.04f), {47}),
    Run(kBlack, {45, 46}),  // centre crank
    Run(kRed, {46, 47}),    // centre main rod
    FixedRange(kGray, 20, 29),
    FixedRun(kGray, {30, 31}),
    FixedRun(kGray, {32, 33}),
    FixedRun(kGray, {37, 34, 35, 36, 37}),
    LargeCrosses(kRed, {45}),
    PivotToMoving(kBlack, 47, 40),
    MovingRun(kBlack, {44, 41, 42, 43, 44}),
    MovingToPivot(kBlack, 45, 39),  // centre valve spindle from the valve's rear end
    MovingRun(kBlack, {49, 46, 47, 48, 49}),
    MovingRun(kBlack, {53, 50, 51, 52, 53}),
    // Conjugating levers.
    Circles(kBlack, Dia(0.02f), {43, 44, 41, 40, 42}),
    LargeCrosses(kRed, {43}),
    Run(kRed, {38, 40}),
    Run(kBlue, {40, 42}),  // 1:1 lever
    Run(kRed, {42, 49}),
    DottedRun(kRed, {49, 48}),
    Run(kRed, {48, 39}),  // centre valve long link
    Run(kRed, {37, 44}),  // short link
    Run(kLime, {44, 41}),  // 1:2 lever
};
// clang-format on
static_assert(StepsInRange(kGear, conjugated::kPivotCount));

constexpr GearDrawing kGears[] = {{GearShownFlag::Always, kGear}};

}  // namespace

FramePresentation ConjugatedFramePresentation() {
  return {
      .captions = {.main = "HALVORN Inside Admission            ",
                   .sine = "HALVORN Inside Admission      Sine Diagram    ",
                   .oval = "HALVORN Inside Admission      Oval Diagram    ",
                   .steam = "HALVORN Inside Admission      Steam Diagram    ",
                   .port = "HALVORN Inside Admission      Port Open/Closed    ",
                   .dataTable = "HALVORN Inside Admission  Data Table "},
      .gears = kGears,
      // The centre valve is worked by the levers, not by a link of its own.
      .panelLinkAngle = {LinkAngleOf::Right, LinkAngleOf::None, LinkAngleOf::Left},
  };
}

}  // namespace gearsim
