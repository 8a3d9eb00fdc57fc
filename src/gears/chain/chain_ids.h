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

// Every pivot of the chain-driven gear in pivot-number order, for the Pivot enum and the names of
// the pivot data list: PIVOT(Name) is pivot kName, SPARE(n) an unused slot without a name.
// clang-format off
#define GEARSIM_CHAIN_PIVOTS(PIVOT, SPARE) \
  SPARE(0) \
  PIVOT(DriverAxle) \
  PIVOT(RightCrankPin) \
  PIVOT(RightCrosshead) \
  PIVOT(RightValveDrive) \
  PIVOT(RightRockerUpper) \
  PIVOT(RightRockerPivot) \
  PIVOT(RightRockerLower) \
  PIVOT(RightPlungerFront) \
  PIVOT(RightLeverTop) \
  PIVOT(RightPlungerJoint) \
  PIVOT(RightLeverFoot) \
  PIVOT(CrankSprocket) \
  PIVOT(MidSprocket) \
  PIVOT(RightEccCrankPin) \
  PIVOT(RightLinkTail) \
  PIVOT(RightDie) \
  PIVOT(RightLinkPivot) \
  PIVOT(ReverseArmEnd) \
  PIVOT(RefPoint1) \
  PIVOT(RefPoint2) \
  PIVOT(LiftArmEnd) \
  PIVOT(ReverseArmPivot) \
  PIVOT(RightEccRodLowEnd) \
  PIVOT(RightRadiusRodTail) \
  PIVOT(RightLinkCentre) \
  SPARE(26) \
  PIVOT(CentCrankPin) \
  PIVOT(CentCrosshead) \
  PIVOT(CentValveDrive) \
  PIVOT(CentRockerUpper) \
  PIVOT(CentRockerPivot) \
  PIVOT(CentRockerLower) \
  PIVOT(CentPlungerFront) \
  PIVOT(CentLeverTop) \
  PIVOT(CentPlungerJoint) \
  PIVOT(CentLeverFoot) \
  PIVOT(CentCrankSprocket) \
  PIVOT(CentEccRodLowEnd) \
  PIVOT(CentEccCrankPin) \
  PIVOT(CentLinkTail) \
  PIVOT(CentDie) \
  PIVOT(CentLinkPivot) \
  PIVOT(CentLiftArmEnd) \
  PIVOT(CentReverseArmPivot) \
  PIVOT(CentRadiusRodTail) \
  PIVOT(CentLinkCentre) \
  PIVOT(CentDriverAxle) \
  SPARE(48) \
  PIVOT(LeftDriverAxle) \
  PIVOT(LeftCrankPin) \
  PIVOT(LeftCrosshead) \
  PIVOT(LeftValveDrive) \
  PIVOT(LeftRockerUpper) \
  PIVOT(LeftRockerPivot) \
  PIVOT(LeftRockerLower) \
  PIVOT(LeftPlungerFront) \
  PIVOT(LeftLeverTop) \
  PIVOT(LeftPlungerJoint) \
  PIVOT(LeftLeverFoot) \
  PIVOT(LeftCrankSprocket) \
  PIVOT(LeftEccRodLowEnd) \
  PIVOT(LeftEccCrankPin) \
  PIVOT(LeftLinkTail) \
  PIVOT(LeftDie) \
  PIVOT(LeftLinkPivot) \
  PIVOT(LeftLiftArmEnd) \
  PIVOT(LeftReverseArmPivot) \
  PIVOT(LeftRadiusRodTail) \
  PIVOT(LeftLinkCentre) \
  PIVOT(Chain1Marker) \
  PIVOT(AxleSprocketTop) \
  PIVOT(AxleSprocketBottom) \
  PIVOT(MidSprocketTop) \
  PIVOT(MidSprocketBottom) \
  PIVOT(MidSprocketRear) \
  PIVOT(MidSprocketFront) \
  PIVOT(CrankSprocketRear) \
  PIVOT(CrankSprocketFront) \
  PIVOT(Chain2Marker)
// clang-format on

enum Pivot : int {
#define GEARSIM_PIVOT(name) k##name,
#define GEARSIM_SPARE(n) kSpare##n,
  GEARSIM_CHAIN_PIVOTS(GEARSIM_PIVOT, GEARSIM_SPARE)
#undef GEARSIM_PIVOT
#undef GEARSIM_SPARE
      kPivotCount
};
static_assert(kPivotCount == 80);
static_assert(kChain2Marker == 79 && kLeftLinkCentre == 69 && kCentDriverAxle == 47);

// Fixed pivots of the chain-driven gear under the names the solver uses.
inline constexpr int kPlungerFront = kRightPlungerFront;  // its height is PlungerGuideVert
inline constexpr int kLinkPivot = kRightLinkPivot;

// Pivots from here on are points of the two chains (markers, sprocket rims), never picked.
inline constexpr int kFirstChainPoint = kChain1Marker;
static_assert(kFirstChainPoint == 70 && kFirstChainPoint < kPivotCount);

}  // namespace gearsim::chain
