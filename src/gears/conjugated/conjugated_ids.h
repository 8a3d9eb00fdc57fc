// VariableIds and pivot indices of the conjugated gear, by name, for its solver, its resets and
// anything else that needs to address one of its dimensions or joints.
#pragma once

namespace gearsim::conjugated {

// Frame dimensions.
enum FrameId : int {
  // These values index ws.dims and must match the row order of kFrameTable. The order in the data
  // file is set separately, by the layout's field list.
  kDriverDia = 1,
  kStroke = 2,
  kMainRodLength = 3,
  kDropLinkToCrossheadVert = 4,
  kDropLinkBackSet = 5,
  kUnionLinkLength = 6,
  kComboLeverUpper = 7,
  kComboLeverBackSet = 8,
  kComboLeverLower = 9,
  kRadiusRodLength = 10,
  kLinkRadius = 11,
  kLinkCrankVert = 12,
  kLinkCrankBackSet = 13,
  kEccentricRodLength = 14,
  kEccCrankCircleDia = 15,
  // Distance from the main crank pin to the return crank pin, not a radius about the axle; that
  // radius is half of kEccCrankCircleDia.
  kEccentricCrankLength = 16,
  kRadiusRodExtenLength = 17,
  // The sign matters: a positive value puts the reach rod end above the reverse arm pivot, zero or
  // a negative one below it.
  kReverseArmVert = 18,
  kReverseArmBackSet = 19,
  kLiftingArmLength = 20,
  kCentRodLength = 21,
  kReverseArmPivVert = 22,  // pivot 16 vertical
  kReverseArmPivHorz = 23,  // pivot 16 horizontal
  kLinkCentrePivVert = 24,  // pivot 9 vertical
  kLinkCentrePivHorz = 25,  // pivot 9 horizontal
  kRevArmToCentNorm = 26,
  kRevArmToCentMax = 27,
  kLeftCrankAngle = 28,
  kCentCrankAngle = 29,
};

// Cylinder dimensions.
enum CylinderId : int {
  kCylCtrToDriverCtr = 101,
  kCentCylToDriverHorz = 102,
  kCylBoreDia = 103,
  kCylBoreLength = 104,
  kCylSteamPortWidth = 105,
  kPistonRodToPistonCtr = 106,
  kPistonWidth = 107,
  kValveClToCylCl = 108,
  kValveBoreDia = 109,
  kValveBoreLength = 110,
  kValveBoreCtrToPort = 111,
  kValveBorePortWidthRear = 112,
  kValveBorePortWidthFront = 113,
  kValveCtrToInsideEnd = 114,
  kValveEndWidthRear = 115,
  kValveEndWidthFront = 116,
  kValveStem = 117,
  kCentValveStem = 118,
  kRightValveExtension = 119,
  kLeftValveExtension = 120,
  // Also the height by which the whole left gear is drawn above the right. With
  // kLeftValveToCentValve it sizes the 1:2 lever: (10.69 - 3.125 / 2) / 3 gives a short arm of
  // 3.0425 and a long arm of 6.085.
  kRightValveToLeftValve = 121,
  kLeftValveToCentValve = 122,
  kValveShortLink = 123,
  kCentValveLongLink = 124,
  kLever12PivotHorz = 125,  // pivot 43 horizontal
  kCentCylAngle = 126,
  kCentPistonRod = 127,
};

inline constexpr int kPivotCount = 50;

// Pivot indices; the left gear's joints are the right gear's plus 20.
enum Pivot : int {
  kDriverAxle = 1,
  kRightCrankPin = 2,
  kRightCrosshead = 3,
  // The height is an input, taken from kValveClToCylCl, while the horizontal position is what
  // DieSearch finds.
  kRightSpindleJoint = 4,
  kRightLeverFoot = 5,
  kRightDropLinkEnd = 6,
  kRightLeverTop = 7,
  kRightDie = 8,
  kLinkPivot = 9,
  kRightLinkFoot = 10,
  kRightEccRodEnd = 11,
  kRightReturnCrankPin = 12,
  kRightLinkCentre = 13,
  kRightRadiusRodTail = 14,
  kLiftArmEnd = 15,
  kReverseArmPivot = 16,
  kReverseArmTop = 17,
  kReachRodEnd = 18,
  // The numbering resumes at 21; 19 and 20 are named RefPoint1 and RefPoint2 in the name table but
  // have no enumerator.
  kLeftDriverAxle = 21,
  kLeftCrankPin = 22,
  kLeftCrosshead = 23,
  kLeftSpindleJoint = 24,
  kLeftLeverFoot = 25,
  kLeftDropLinkEnd = 26,
  kLeftLeverTop = 27,
  kLeftDie = 28,
  kLeftLinkPivot = 29,
  kLeftLinkFoot = 30,
  kLeftEccRodEnd = 31,
  kLeftReturnCrankPin = 32,
  kLeftLinkCentre = 33,
  kLeftRadiusRodTail = 34,
  kLeftLiftArmEnd = 35,
  kLeftReverseArmPivot = 36,
  // The plus 20 rule ends at 36. The reverse arm top and reach rod end, 17 and 18, are shared by
  // both gears, so 37 and 38 are not their left counterparts.
  kRightSpindleFront = 37,
  kLeftSpindleFront = 38,
  kCentValveDrive = 39,
  kLever11Left = 40,
  kLever11Centre = 41,
  kLever11Right = 42,
  kLever12Pivot = 43,
  kLever12LongEnd = 44,
  kCentDriverAxle = 45,
  kCentCrankPin = 46,
  kCentCrosshead = 47,
  kLongLinkLower = 48,
  kLongLinkUpper = 49,
};
static_assert(kLongLinkUpper == kPivotCount - 1, "the highest pivot is the table's last");
// Samples two pairs only; a joint misnumbered between them would still compile.
static_assert(kLeftCrankPin == kRightCrankPin + 20 && kLeftReverseArmPivot == kReverseArmPivot + 20,
              "the left gear's joints are the right gear's plus 20");

}  // namespace gearsim::conjugated
