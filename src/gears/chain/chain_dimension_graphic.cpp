// Where each dimension of the chain-driven gear lies on the drawing: one entry per small button
// of its two dimension dialogs, read by the dimension graphic (render/dimension_graphic.h).
// Numbers in the points are pivots; F and M are points of the outside cylinder's outlines.
#include <span>

#include "gears/chain/chain_ids.h"
#include "gears/common/table_checks.h"
#include "model/dimension_graphic.h"

namespace gearsim {

namespace {

using namespace graphic;
using namespace chain;

// The zoomed views of the valve gear, the reverse gear, the centre valve and the cylinder.
constexpr GraphicView kWheel = Scale(18.9f);
// The most widely shared view: the right gear's valve rocker and valve link, the piston width, and
// the valve bore and valve end dimensions all use it, so a change here shifts all of those
// pictures. The left valve link has its own view in the table, with the same first two arguments
// but 700 in place of 350.
constexpr GraphicView kValveGear = View(55, -900, 350);
// Serves the two entries for the centre rocker's lower arm, its angle and its length, which stand
// far apart in the table. The centre valve link does not use it: its entry spells out a view that
// differs only in the last argument, 650 instead of 600, so adjust the two together if they are to
// stay alike.
constexpr GraphicView kCentreValve = View(55, -700, 600);
// Shared by the reverse lift arm, the reverse arm, its pivot and the two limit lines, so these
// dimensions are all shown in the same view and a change must suit both the arm entries and the
// limits.
constexpr GraphicView kReverse = View(50, 300, 400);
// Used for the cylinder bore's diameter and length and for the port width. It differs from
// kValveGear only in the last argument, 295 instead of 350. The piston width, although a cylinder
// dimension, is shown with kValveGear.
constexpr GraphicView kCylinder = View(55, -900, 295);
// Used by one entry, the distance from piston rod to piston centre, so it can be tuned without
// moving any other picture.
constexpr GraphicView kPistonRod = View(40, -500, 260);

// The rocker's lower arm continued beyond its pivot, in the ratio of the two arms.
constexpr Ratio kRockerRatio{kOutsideValveRockerLower, kValveRockerUpper};
// Point P of the expansion link arm and point Q of the reverse arm.
constexpr GraphicPoint kLinkArmEnd =
    Map(H(17) + (H(17) - H(25)) * Ratio{kExpanLinkArmHorz, kExpanLinkRadius},
        V(17) + (V(17) - V(25)) * Ratio{kExpanLinkArmHorz, kExpanLinkRadius});
// Turns differences measured along the lift arm, pivots 21 to 22, into lengths of the reverse
// arm's vertical part. With a lift arm of 20 and a vertical length of 30 the ratio is 1.5, so a
// lift-arm difference of 20 becomes 30. The dimensions are named here by their ids, so the ratio
// follows whatever values the gear currently has.
constexpr Ratio kReverseArmRatio{kReverseArmVert, kReverseLiftArm};
// Shared by two entries and therefore kept in one place: it is the far end of the vertical length,
// which starts at pivot 22, and the near end of the backset, which is drawn between it and pivot
// 18. A change to it alters both pictures.
constexpr GraphicPoint kReverseArmFoot =
    Map(H(22) + (V(22) - V(21)) * kReverseArmRatio, V(22) - (H(21) - H(22)) * kReverseArmRatio);
// A vertical line through pivot a across a diameter of the dimension `dia`.
constexpr GraphicPoint DiaEnd(int a, int dia, float sign) {
  // The sign must be -1 or 1, because it scales the half diameter: for a diameter of 80 the two
  // calls give V - 40 and V + 40, which are 80 apart. Each user passes the same pivot and
  // dimension twice, once with each sign. Only the second coordinate is computed; the first is the
  // pivot's own, which keeps the line vertical.
  return Pt(Of(P(a)), Mapped(V(a) + (0.5f * sign) * Dim(dia)));
}
// Gives the end of the level reference line from the driver axle towards the outside cylinder. The
// horizontal distance entry measures to it directly, and the cylinder angle entry uses it as the
// third point, after pivots 3 and 1, so that the angle is taken at pivot 1 between the crosshead
// and the level line.
constexpr GraphicPoint OutsideCylinderAxis(int a) {
  // The argument chooses only the height; the horizontal part is measured from pivot 1 whatever
  // `a` is. With H(1) = 0 and a distance of 150 the point lies at 150. Both callers pass 1, which
  // puts it level with the axle.
  return Pt(Mapped(H(1) + Dim(kOutsideCylToDriverHorz)), Of(P(a)));
}
// The reverse-arm pivot's screen y carries the arm; the limit lines are drawn 5 pixels above it.
constexpr int kRevArmPivot = kReverseArmEnd;
// Negative because screen y grows downwards: with the pivot at y = 200 the line is drawn at 195.
// Both limit entries pass this same offset and the same pivot, so the normal and maximum lines lie
// at one height.
constexpr int kLimitLineDy = -5;

// clang-format off
constexpr DimensionGraphicEntry kEntries[] = {
    Entry(kDriverDia, "Driver Dia", kWheel, {DiaEnd(1, kDriverDia, -1), DiaEnd(1, kDriverDia, 1)}),
    Entry(kStroke, "Stroke", Keep(), {Pv(2), Map(2.0f * H(1) - H(2), 2.0f * V(1) - V(2))}),
    Entry(kCentMainCrankAng, "C Main Crank Ang", Keep(),
          {Pv(27), XY(1, 47),
           Pt(Of(P(2)), Mapped(V(2) + Value(GraphicSource::CentGearShownOffset)))}),
    Entry(kLeftMainCrankAng, "L Main Crank Ang", Keep(),
          {Pv(50), XY(1, 49),
           Pt(Of(P(2)), Mapped(V(2) + Value(GraphicSource::LeftGearShownOffset)))}),
    Entry(kOutsideMainRod, "R/L Main Rod Length", Keep(), {Pv(2), Pv(3)}),
    Entry(kCentMainRod, "C Main Rod Length", Keep(), {Pv(27), Pv(28)}),
    Entry(kRadiusRod, "Radius Rod Length", Keep(), {Pv(9), Pv(16)}),
    Entry(kRadiusRodExten, "Radius Rod Extension", Keep(), {Pv(16), Pv(24)}),
    Entry(kExpanLinkRadius, "Expansion Link Radius", Keep(), {Pv(17), Pv(25)}),
    Entry(kExpanLinkArmHorz, "Expansion Link Arm Horz", Keep(), {Pv(17), kLinkArmEnd}),
    Entry(kExpanLinkArmDownSet, "Exp Link Arm DownSet", Keep(), {Pv(15), kLinkArmEnd}),
    Entry(kExpanLinkPivVert, "Exp Link Pivot Vert", Keep(), {Pv(17), XY(17, 1)}),
    Entry(kExpanLinkPivHorz, "Exp Link Pivot Horz", Keep(), {Pv(17), XY(1, 17)}),
    Entry(kRightEccenRod, "R Eccentric Rod Length", Keep(), {Pv(14), Pv(15)}),
    Entry(kCentEccenRod, "C Eccentric Rod Length", Keep(), {Pv(39), Pv(40)}),
    Entry(kLeftEccenRod, "L Eccentric Rod Length", Keep(), {Pv(62), Pv(63)}),
    Entry(kEccenRodLowExten, "Eccen Rod Low End Exten", Keep(), {Pv(14), Pv(23)}),
    Entry(kMidSprocketPivVert, "Mid Sprocket Pivot Vert", Keep(), {Pv(13), XY(13, 1)}),
    Entry(kMidSprocketPivHorz, "Mid Sprocket Pivot Horz", Keep(), {Pv(13), XY(1, 13)}),
    Entry(kSprocketDia, "Sprocket Diam", Keep(),
          {DiaEnd(1, kSprocketDia, -1), DiaEnd(1, kSprocketDia, 1)}),
    Entry(kEccCrankCirDia, "Eccen Crank Circle Dia", Keep(),
          {DiaEnd(12, kEccCrankCirDia, -1), DiaEnd(12, kEccCrankCirDia, 1)}),
    Entry(kCrankSprocketPivVert, "Eccen Crank Pivot Vert", Keep(), {Pv(12), XY(12, 1)}),
    Entry(kCrankSprocketPivHorz, "Eccen Crank Pivot Horz", Keep(), {Pv(12), XY(1, 12)}),
    Entry(kRightEccenCrankAng, "R Eccen Crank Angle", Keep(),
          {Pv(14), Pv(12), Map(2.0f * H(2) + H(12), 2.0f * V(2) + V(12))}),
    Entry(kCentEccenCrankAng, "C Eccen Crank Angle", Keep(),
          {Pv(39), Pv(37), Map(2.0f * H(2) + H(37), 2.0f * V(2) + V(37))}),
    Entry(kLeftEccenCrankAng, "L Eccen Crank Angle", Keep(),
          {Pv(62), Pv(60), Map(2.0f * H(2) + H(60), 2.0f * V(2) + V(60))}),
    Entry(kRightUnionLink, "Right Union Link", Keep(), {Pv(11), Pv(23)}),
    Entry(kCentUnionLink, "Center Union Link", Keep(), {Pv(36), Pv(38)}),
    Entry(kLeftUnionLink, "Left Union Link", Keep(), {Pv(59), Pv(61)}),
    Entry(kCombinLeverUpper, "Combination Lever Upper", Keep(), {Pv(9), Pv(10)}),
    Entry(kCombinLeverLower, "Combination Lever Lower", Keep(), {Pv(10), Pv(11)}),
    Entry(kValvePlunger, "Valve Plunger Length", Keep(), {Pv(8), Pv(10)}),
    Entry(kPlungerGuideVert, "Valve Plunger Guide Vert", Keep(), {Pv(8), XY(8, 1)}),
    Entry(kRightValveRod, "Right Valve Rod Length", Keep(), {Pv(7), Pv(8)}),
    Entry(kCentValveRod, "Center Valve Rod Length", Keep(), {Pv(32), Pv(33)}),
    Entry(kLeftValveRod, "Left Valve Rod Length", Keep(), {Pv(55), Pv(56)}),
    Entry(kValveRockerUpper, "Valve Rocker Upper Length", kValveGear, {Pv(5), Pv(6)}),
    Entry(kOutsideValveRockerLower, "R/L Valve Rocker Lower Length", kValveGear, {Pv(6), Pv(7)}),
    Entry(kValveRockerPivVert, "Valve Rocker Pivot Vert", kValveGear, {Pv(6), XY(6, 4)}),
    Entry(kValveRockerPivHorz, "Valve Rocker Pivot Horz", kValveGear,
          {Pv(6), Pt(Mapped(Dim(kOutsideCylToDriverHorz)), Of(P(6)))}),
    Entry(kOutsideValveRockerLowerAng, "R/L Valve Rocker Lower Ang", kValveGear,
          {Pv(7), Pv(6), Map(H(6) + (H(6) - H(5)) * kRockerRatio, V(6) + (V(6) - V(5)) * kRockerRatio)}),
    Entry(kCentValveRockerLowerAng, "C Valve Rocker Lower Ang", kCentreValve,
          {Pv(32), Pv(31),
           Map(H(31) + (H(31) - H(30)) * kRockerRatio, V(31) + (V(31) - V(30)) * kRockerRatio)}),
    Entry(kRightValveLink, "Right Valve Link", kValveGear, {Pv(4), Pv(5)}),
    Entry(kCentValveLink, "Center Valve Link", View(55, -700, 650), {Pv(29), Pv(30)}),
    Entry(kLeftValveLink, "Left Valve Link", View(55, -900, 700), {Pv(52), Pv(53)}),
    Entry(kReverseLiftArm, "Reverse Lift Arm Length", kReverse, {Pv(21), Pv(22)}),
    Entry(kReverseArmVert, "Reverse Arm Vert", kReverse, {Pv(22), kReverseArmFoot}),
    Entry(kReverseArmBackSet, "Reverse Arm Horz Backset ", kReverse, {Pv(18), kReverseArmFoot}),
    Entry(kReverseArmPivVert, "Reverse Arm Pivot Vert", kReverse, {Pv(22), XY(22, 1)}),
    Entry(kReverseArmPivHorz, "Reverse Arm Pivot Horz", kReverse, {Pv(22), XY(1, 22)}),
    Entry(kCentGearVertOffset, "Center Gear Vert OffSet", Keep(), {Pv(47), Pv(1)}),
    Entry(kLeftGearVertOffset, "Left Gear Vert OffSet", Keep(), {Pv(49), Pv(1)}),
    TwoColourLine(kRevArmToCentNorm, "Rev Arm to Cent Norm", kReverse, kRevArmToCentNorm,
                  kRevArmPivot, kLimitLineDy),
    TwoColourLine(kRevArmToCentMax, "Rev Arm to Cent Max", kReverse, kRevArmToCentMax,
                  kRevArmPivot, kLimitLineDy),
    Entry(kCentValveRockerLower, "C Valve Rocker Lower Len", kCentreValve, {Pv(31), Pv(32)}),

    Entry(kOutsideCylToDriverHorz, "R/L Cyl ctr to Driver ctr", kWheel,
          {Pv(1), OutsideCylinderAxis(1)}),
    Entry(kOutsideCylAngle, "R/L Cylinder Angle Deg", kWheel,
          {Pv(3), Pv(1), OutsideCylinderAxis(1)}),
    Entry(kCentCylToDriverHorz, "Center Cyl to Driver Horz", kWheel,
          {Pt(Of(P(47)), Mapped(V(47))), Map(H(47) + Dim(kCentCylToDriverHorz), V(47))}),
    Entry(kCentCylAngle, "Center Cylinder Angle Deg", kWheel,
          {Pv(28), Pv(47), Pt(Mapped(H(47) + Dim(kOutsideCylToDriverHorz)), Of(P(47)))}),
    Entry(kCylBoreDia, "Cylinder Bore Dia", kCylinder, {Fp(3), Fp(4)}),
    Entry(kCylBoreLength, "Cylinder Bore Length", kCylinder, {Fp(3), Fp(6)}),
    Entry(kCylPort, "Cyl Steam Port Width", kCylinder, {Fp(3), Fp(15)}),
    Entry(kPistonRodToPistonCtr, "Piston Rod to Piston ctr", kPistonRod,
          {Pv(3), Pt(Mapped(H(3) + Dim(kPistonRodToPistonCtr)), Of(M(0)))}),
    Entry(kPistonWidth, "Piston Width", kValveGear, {Mp(1), Mp(4)}),
    Entry(kValveClToCylCl, "Valve CL to Cyl CL", kValveGear,
          {Pt(HalfWay(F(0), 1, F(9), F(0)), Of(P(4))),
           Pt(HalfWay(F(4), 1, F(5), F(4)), Mapped(V(4) - Dim(kValveClToCylCl)))}),
    Entry(kValveBoreDia, "Valve Bore Dia", kValveGear, {Fp(0), Fp(1)}),
    Entry(kValveBoreLength, "Valve Bore Length", kValveGear, {Fp(1), Fp(8)}),
    Entry(kValveBoreCtrToPort, "Valve Bore ctr to Port", kValveGear,
          {Fp(14), Pt(Mapped(H(1) + Dim(kOutsideCylToDriverHorz)), HalfWay(F(14), 1, F(17), F(14)))}),
    Entry(kValveBorePortWidthFront, "ValveBorePortWidthFront", kValveGear, {Fp(17), Fp(7)}),
    Entry(kValveBorePortWidthRear, "ValveBorePortWidthRear", kValveGear, {Fp(2), Fp(14)}),
    Entry(kValveCtrToInsideEnd, "Valve ctr to Inside of End", kValveGear,
          {Pt(Of(M(8)), HalfWay(M(9), 1, M(8), M(9))),
           Pt(Mapped(H(4) - Dim(kValveCtrToValveDrive)), Of(P(4)))}),
    Entry(kValveEndWidthFront, "Valve End Width  Front", kValveGear, {Mp(11), Mp(12)}),
    Entry(kValveEndWidthRear, "Valve End Width  Rear", kValveGear, {Mp(7), Mp(8)}),
    Entry(kValveCtrToValveDrive, "Valve Cent to Drive Pivot", kValveGear,
          {Pv(4), Pt(Mapped(H(4) - Dim(kValveCtrToValveDrive)), Of(P(4)))}),
};
// clang-format on
static_assert(GraphicsInRange(kEntries, kPivotCount));

}  // namespace

// The span refers to the constexpr table itself, which has static storage, so callers may keep it
// for the life of the program and nothing is copied. The entries follow the VariableId order of
// the dimension fields, not the dialog order: the centre rocker's lower length has id 55 and so
// comes after the two limits, although its button stands in the second column. The 19 cylinder
// entries follow the 55 frame entries. A new entry also has to pass the GraphicsInRange check,
// which stops the build when it fails.
std::span<const DimensionGraphicEntry> ChainDimensionGraphics() { return kEntries; }

}  // namespace gearsim
