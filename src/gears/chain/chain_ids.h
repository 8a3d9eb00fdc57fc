// VariableIds of the chain-driven gear's dimensions, shared by its registry, solver, valve model,
// outlines and mid-gear formula. Pivot-stored dimensions have an id but are read from the
// PivotTable (see kPivot... below).
#pragma once

namespace gearsim::chain {

enum Id : int {
  kDriverDia = 1,
  kStroke = 2,
  kCentMainCrankAng = 3,
  kLeftMainCrankAng = 4,
  kOutsideMainRod = 5,
  kCentMainRod = 6,
  kRadiusRod = 7,
  kRadiusRodExten = 8,
  kExpanLinkRadius = 9,
  kExpanLinkArmHorz = 10,
  kExpanLinkArmDownSet = 11,
  kExpanLinkPivVert = 12,
  kExpanLinkPivHorz = 13,
  kRightEccenRod = 14,
  kCentEccenRod = 15,
  kLeftEccenRod = 16,
  kEccenRodLowExten = 17,
  kMidSprocketPivVert = 18,
  kMidSprocketPivHorz = 19,
  kSprocketDia = 20,
  kEccCrankCirDia = 21,
  kCrankSprocketPivVert = 22,
  kCrankSprocketPivHorz = 23,
  kRightEccenCrankAng = 24,
  kCentEccenCrankAng = 25,
  kLeftEccenCrankAng = 26,
  kRightUnionLink = 27,
  kCentUnionLink = 28,
  kLeftUnionLink = 29,
  kCombinLeverUpper = 30,
  kCombinLeverLower = 31,
  kValvePlunger = 32,
  kPlungerGuideVert = 33,
  kRightValveRod = 34,
  kCentValveRod = 35,
  kLeftValveRod = 36,
  kValveRockerUpper = 37,
  kOutsideValveRockerLower = 38,
  kValveRockerPivVert = 39,
  kValveRockerPivHorz = 40,
  kOutsideValveRockerLowerAng = 41,
  kCentValveRockerLowerAng = 42,
  kRightValveLink = 43,
  kCentValveLink = 44,
  kLeftValveLink = 45,
  kReverseLiftArm = 46,
  kReverseArmVert = 47,
  kReverseArmBackSet = 48,
  kReverseArmPivVert = 49,
  kReverseArmPivHorz = 50,
  kCentGearVertOffset = 51,
  kLeftGearVertOffset = 52,
  kRevArmToCentNorm = 53,
  kRevArmToCentMax = 54,
  kCentValveRockerLower = 55,

  kOutsideCylToDriverHorz = 101,
  kOutsideCylAngle = 102,
  kCentCylToDriverHorz = 103,
  kCentCylAngle = 104,
  kCylBoreDia = 105,
  kCylBoreLength = 106,
  kCylPort = 107,
  kPistonRodToPistonCtr = 108,
  kPistonWidth = 109,
  kValveClToCylCl = 110,
  kValveBoreDia = 111,
  kValveBoreLength = 112,
  kValveBoreCtrToPort = 113,
  kValveBorePortWidthFront = 114,
  kValveBorePortWidthRear = 115,
  kValveCtrToInsideEnd = 116,
  kValveEndWidthFront = 117,
  kValveEndWidthRear = 118,
  kValveCtrToValveDrive = 119,
};

// Fixed pivots of the chain-driven gear.
inline constexpr int kDriverAxle = 1;
inline constexpr int kPlungerFront = 8;  // its height is PlungerGuideVert
inline constexpr int kCrankSprocket = 12;
inline constexpr int kMidSprocket = 13;
inline constexpr int kLinkPivot = 17;
inline constexpr int kReverseArmEnd = 18;
inline constexpr int kLiftArmEnd = 21;
inline constexpr int kReverseArmPivot = 22;

inline constexpr int kPivotCount = 80;
// Pivots from here on are points of the two chains (markers, sprocket rims), never picked.
inline constexpr int kFirstChainPoint = 70;
static_assert(kFirstChainPoint < kPivotCount);

}  // namespace gearsim::chain
