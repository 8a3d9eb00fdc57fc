// Where each dimension of the conjugated gear lies on the drawing: one entry per small button of
// its two dimension dialogs, the calculated lever fields included, read by the dimension graphic
// (render/dimension_graphic.h). Numbers in the points are pivots; F and M are outline points
// (group 0 the outside cylinders; moving points from 40 the centre cylinder).
#include <span>

#include "gears/common/table_checks.h"
#include "gears/conjugated/conjugated_ids.h"
#include "model/dimension_graphic.h"

namespace gearsim {

namespace {

using namespace graphic;
using namespace conjugated;

// Graphic ids of the calculated fields of the cylinder dialog.
enum CalculatedGraphicId : int {
  // These ids match the second id of the five calculated rows in kCylinderFields, 28 to 32 plus
  // 100, so the two lists must change together. This one is the upright from the centre axle's
  // level to the cylinder centre.
  kCentCylCentVertCalc = 128,
  // Drawn as an upright beside the outline, 15 pixels from fixed point 9, between the heights of
  // pivots 38 and 43.
  kLeftValveToLeverPivotCalc = 129,
  // Runs from pivot 40 to pivot 41, half of the lever that the gear drawing shows from 40 to 42.
  kLever11Calc = 130,
  // Pivot 41 to the fixed pivot 43, in the same view as the valve-to-pivot distance it is part of.
  kLever12ShortCalc = 131,
  // Pivot 43 to pivot 44, the rest of the lever; it has a view of its own, written in its entry.
  kLever12LongCalc = 132,
};

// Shared by the dimensions that reach across the gear, such as the main rods and the cylinder
// distances, so a change here affects them all.
constexpr GraphicView kWhole = Scale(18.9f);
// For the driver, stroke and return crank entries. The two crank angles keep its first two numbers
// and change only the third.
constexpr GraphicView kWheel = View(30, 290, 212);
// For the drop link and union link; the combination lever entries use the same first number with
// other positions.
constexpr GraphicView kCrosshead = View(62, -780, 212);
// Covers the link, the radius rod and its extension, pivots 7 to 14.
constexpr GraphicView kLink = View(33, -100, 320);
// Covers the lifting arm and reverse arm, pivots 15 to 18.
constexpr GraphicView kReverse = View(62, -90, 490);
// Also serves the two reverse arm limit lines, so moving it for the pivots moves those as well.
constexpr GraphicView kFixedPivots = View(28, 200, 300);
// Frames the outside cylinder, its piston and its valve; entries about the valve stems and
// extensions set their own view.
constexpr GraphicView kCylinder = View(55, -900, 295);
// Used where the line starts at the left valve or the top of the 1:1 lever.
constexpr GraphicView kLevers = View(55, -1100, 850);
// Differs from kLevers only in the last number, 800 for 850, to suit lines that end at pivot 43.
constexpr GraphicView kLeverPivot = View(55, -1100, 800);

// Point P: the combination lever continued above its top joint, in the ratio of its two arms.
constexpr Ratio kLeverRatio{kComboLeverUpper, kComboLeverLower};
// Both coordinates are pivot 4 plus the step from pivot 5 to pivot 4 times upper / lower, so the
// point stays in line with the lever at any tilt. With an upper arm of 3, a lower arm of 30, pivot
// 4 at (100, 50) and pivot 5 at (110, 20), the ratio is 0.1 and the point is (99, 53). The upper
// arm and back set entries both end here, which makes them meet at one corner.
constexpr GraphicPoint kLeverTop =
    Map(H(4) - (H(5) - H(4)) * kLeverRatio, V(4) + (V(4) - V(5)) * kLeverRatio);
// The reverse arm's screen point; the limit lines are drawn 5 pixels below it.
constexpr int kRevArmPivot = kReachRodEnd;
// Passed to both the normal and the maximum limit line, so the two appear at the same level and
// can be compared.
constexpr int kLimitLineDy = 5;
// The centre cylinder's axis, at its computed height above the centre axle.
constexpr ModelExpr kCentCylHeight = Value(GraphicSource::CentCylCentreVert) + V(45);
// Already a mapped axis, used as it is in a point, whereas kCentCylHeight is still a model
// expression that each entry wraps in Mapped. The horizontal, angle and height entries share this
// axis, so their ends coincide at the cylinder centre.
constexpr GraphicAxis kCentCylX = Mapped(H(1) + Dim(kCentCylToDriverHorz));

// clang-format off
constexpr DimensionGraphicEntry kEntries[] = {
    Entry(kDriverDia, "Driver Dia", kWheel,
          {Pt(Of(P(1)), Mapped(V(1) - 0.5f * Dim(kDriverDia))),
           Pt(Of(P(1)), Mapped(V(1) + 0.5f * Dim(kDriverDia)))}),
    Entry(kStroke, "Stroke", kWheel, {Pv(2), Map(2.0f * H(1) - H(2), 2.0f * V(1) - V(2))}),
    Entry(kMainRodLength, "Main Rod Length", kWhole, {Pv(2), Pv(3)}),
    Entry(kDropLinkToCrossheadVert, "Drop Link to CrossH Vert", kCrosshead, {Pv(3), XY(3, 6)}),
    Entry(kDropLinkBackSet, "Drop Link to CrossH BkS", kCrosshead, {XY(3, 6), Pv(6)}),
    Entry(kUnionLinkLength, "Union Link Length", kCrosshead, {Pv(6), Pv(5)}),
    Entry(kComboLeverUpper, "Combo Lever Upper", View(62, -872, 335), {Pv(4), kLeverTop}),
    Entry(kComboLeverBackSet, "Combo Lever BkS", View(62, -872, 335), {Pv(7), kLeverTop}),
    Entry(kComboLeverLower, "Combo Lever Lower", View(62, -872, 270), {Pv(5), Pv(4)}),
    Entry(kRadiusRodLength, "Radius Rod Length", kLink, {Pv(7), Pv(8)}),
    Entry(kLinkRadius, "Link Radius", kLink, {Pv(9), Pv(13)}),
    Entry(kLinkCrankVert, "Link Crank Vert", kLink, {Pv(9), Pv(10)}),
    Entry(kLinkCrankBackSet, "Link Crank BkS", kLink, {Pv(11), Pv(10)}),
    Entry(kEccentricRodLength, "Eccentric Rod Length", View(30, 200, 250), {Pv(11), Pv(12)}),
    Entry(kEccCrankCircleDia, "Ecc Crank Circle Dia", kWheel,
          {Pv(12), Map(2.0f * H(1) - H(12), 2.0f * V(1) - V(12))}),
    Entry(kEccentricCrankLength, "Eccentric Crank Length", kWheel, {Pv(2), Pv(12)}),
    Entry(kRadiusRodExtenLength, "Radius Rod Exten Length", kLink, {Pv(8), Pv(14)}),
    Entry(kReverseArmVert, "Reverse Arm  Vert", kReverse, {Pv(17), Pv(16)}),
    Entry(kReverseArmBackSet, "Reverse Arm BkS", kReverse, {Pv(18), Pv(17)}),
    Entry(kLiftingArmLength, "Lifting Arm Length", kReverse, {Pv(15), Pv(16)}),
    Entry(kCentRodLength, "Center Rod Length", kWhole, {Pv(46), Pv(47)}),
    Entry(kReverseArmPivVert, "Reverse Arm Pivot Vert", View(28, 200, 270), {XY(16, 1), Pv(16)}),
    Entry(kReverseArmPivHorz, "Reverse Arm Pivot Horz", kFixedPivots, {XY(1, 16), Pv(16)}),
    Entry(kLinkCentrePivVert, "Link Center Pivot Vert", kFixedPivots, {XY(9, 1), Pv(9)}),
    Entry(kLinkCentrePivHorz, "Link Center Pivot Horz", kFixedPivots, {XY(1, 9), Pv(9)}),
    TwoColourLine(kRevArmToCentNorm, "Rev Arm to Cent Norm", kFixedPivots, kRevArmToCentNorm,
                  kRevArmPivot, kLimitLineDy),
    TwoColourLine(kRevArmToCentMax, "Rev Arm to Cent Max", kFixedPivots, kRevArmToCentMax,
                  kRevArmPivot, kLimitLineDy),
    Entry(kLeftCrankAngle, "Left Crank Angle", View(30, 290, 550),
          {Pv(22), Pv(21), Pt(Of(P(2)), Mapped(V(2) + Dim(kRightValveToLeftValve)))}),
    Entry(kCentCrankAngle, "Center Crank Angle", View(30, 290, 350),
          {Pv(46), Pv(45), Pt(Of(P(2)), Mapped(0.4f * Dim(kRightValveToLeftValve) + V(2)))}),

    Entry(kCylCtrToDriverCtr, "Cyl ctr to Driver ctr", kWhole,
          {Pv(1), Pt(Mapped(H(1) + Dim(kCylCtrToDriverCtr)), Of(P(1)))}),
    Entry(kCentCylToDriverHorz, "Center Cyl to Driver Horz", kWhole,
          {Pt(Of(P(1)), Mapped(kCentCylHeight)), Pt(kCentCylX, Mapped(kCentCylHeight))}),
    Entry(kCylBoreDia, "Cylinder Bore Dia", kCylinder, {Fp(3), Fp(4)}),
    Entry(kCylBoreLength, "Cylinder Bore Length", kCylinder, {Fp(3), Fp(6)}),
    Entry(kCylSteamPortWidth, "Cyl Steam Port Width", kCylinder, {Fp(3), Fp(15)}),
    Entry(kPistonRodToPistonCtr, "Piston Rod to Piston ctr", View(40, -500, 260),
          {Pv(3), Pt(Mapped(H(3) + Dim(kPistonRodToPistonCtr)), Of(P(3)))}),
    Entry(kPistonWidth, "Piston Width", kCylinder, {Mp(1), Mp(4)}),
    Entry(kValveClToCylCl, "Valve CL to Cyl CL", kCylinder,
          {Pt(Of(F(0), -5), Of(P(4))), Pt(Of(F(0), -5), Of(P(3)))}),
    Entry(kValveBoreDia, "Valve Bore Dia", kCylinder, {Fp(0), Fp(1)}),
    Entry(kValveBoreLength, "Valve Bore Length", kCylinder, {Fp(1), Fp(8)}),
    Entry(kValveBoreCtrToPort, "Valve Bore ctr to Port", kCylinder,
          {Fp(14), Pt(Mapped(H(1) + Dim(kCylCtrToDriverCtr)), Of(F(14)))}),
    Entry(kValveBorePortWidthRear, "ValveBorePortWidthRear", kCylinder, {Fp(2), Fp(14)}),
    Entry(kValveBorePortWidthFront, "ValveBorePortWidthFront", kCylinder, {Fp(17), Fp(7)}),
    Entry(kValveCtrToInsideEnd, "Valve ctr to Inside of End", kCylinder,
          {Pt(Of(M(8)), Of(M(5))), Pt(Mapped(H(4) + Dim(kValveStem)), Of(M(5)))}),
    Entry(kValveEndWidthRear, "Valve End Width  Rear", kCylinder, {Mp(7), Mp(8)}),
    Entry(kValveEndWidthFront, "Valve End Width  Front", kCylinder, {Mp(11), Mp(12)}),
    Entry(kValveStem, "Valve Stem to Valve Cent ", View(55, -900, 375),
          {Pv(4), Pt(Mapped(H(4) + Dim(kValveStem)), Of(P(4)))}),
    Entry(kCentValveStem, "Center Valve Stem to Valve Cent", View(55, -800, 595),
          {Pv(39), Pt(HalfWay(M(49), 1, M(10), M(9)), Of(P(39)))}),
    Entry(kRightValveExtension, "R Valve Extension", View(55, -1100, 350),
          {Pv(37), Pt(Mapped(H(4) + Dim(kValveStem)), Of(P(37)))}),
    Entry(kLeftValveExtension, "L Valve Extension", View(55, -1100, 900),
          {Pv(38), Pt(Mapped(H(24) + Dim(kValveStem)), Of(P(38)))}),
    Entry(kRightValveToLeftValve, "R Valve CL to L Valve CL", kWhole,
          {Pt(Of(F(0), -10), Of(P(24))), Pt(Of(F(0), -10), Of(P(4)))}),
    Entry(kLeftValveToCentValve, "L Valve CL to Cent Valve CL", kLevers,
          {Pt(Of(F(9), 15), Of(P(38))),
           Pt(Of(F(9), 15), Mapped(V(38) - Dim(kLeftValveToCentValve)))}),
    Entry(kValveShortLink, "Valve Short Link", View(55, -1100, 295), {Pv(37), Pv(44)}),
    Entry(kCentValveLongLink, "Cent Valve Long Link", View(55, -1100, 705), {Pv(39), Pv(48)},
          {Pv(49), Pv(42)}),
    Entry(kLever12PivotHorz, "1:2 lever Pivot Horz", Scale(17), {XY(1, 43), Pv(43)}),
    Entry(kCentCylAngle, "Center Cylinder Angle", kWhole,
          {Pt(kCentCylX, Mapped(kCentCylHeight)), Pv(45), Pt(kCentCylX, Of(P(45)))}),
    Entry(kCentPistonRod, "Cent Piston Rod", View(40, -400, 460),
          {Pv(47), Pt(HalfWay(M(40), -1, M(44), M(41)), HalfWay(M(40), -1, M(44), M(41)))}),
    Entry(kCentCylCentVertCalc, "Cent Cylinder Cent Vert Calc", kWhole,
          {Pt(kCentCylX, Mapped(kCentCylHeight)), Pt(kCentCylX, Of(P(45)))}),
    Entry(kLeftValveToLeverPivotCalc, "L Valve to 1:2 Lever Pivot Calc", kLeverPivot,
          {Pt(Of(F(9), 15), Of(P(38))), Pt(Of(F(9), 15), Of(P(43)))}),
    Entry(kLever11Calc, "1 of 1:1 Lever Calc", kLevers, {Pv(40), Pv(41)}),
    Entry(kLever12ShortCalc, "1 of 1:2 Lever Calc", kLeverPivot, {Pv(41), Pv(43)}),
    Entry(kLever12LongCalc, "2 of 1:2 Lever Calc", View(32, -500, 400), {Pv(43), Pv(44)}),
};
// clang-format on
static_assert(GraphicsInRange(kEntries, kPivotCount));

}  // namespace

// The span owns nothing; it points at a constant table that lasts as long as the program, so
// callers may keep it. The compile-time check above covers point counts and indices, not ids, so a
// new dialog button needs its matching entry added by hand.
std::span<const DimensionGraphicEntry> ConjugatedDimensionGraphics() { return kEntries; }

}  // namespace gearsim
