// What a solve leaves besides the pivots: angles and heights for drawing, valve travels,
// thresholds and the selected cylinder's values for the diagrams.
#pragma once

namespace gearsim {

struct GearOutputs {
  // Radians.
  float OutsideCylAngleRad = 0;
  float CentCylAngleRad = 0;
  float RightLinkAngle = 0;
  float CentLinkAngle = 0;  // chain gear only
  float LeftLinkAngle = 0;
  // Cylinder centre heights without drawing offset.
  float OutsideCylCentreVert = 0;  // chain gear only
  float CentCylCentreVert = 0;
  // Valve travels, + = valve forward of the centre of its bore.
  float RightValveTravel = 0;
  float CentValveTravel = 0;
  float LeftValveTravel = 0;
  float SelValveTravel = 0;
  // Valve-travel thresholds.
  float FrontSteamTravel = 0;
  float FrontFullTravel = 0;
  float FrontExhaustTravel = 0;
  float RearSteamTravel = 0;
  float RearFullTravel = 0;
  float RearExhaustTravel = 0;
  // Selected-cylinder values.
  float SelValveDrivePos = 0;
  float SelRearSteamBase = 0;
  float SelFrontSteamBase = 0;
  float RearSteamLap = 0;
  float FrontSteamLap = 0;
  float FrontExhaustClearance = 0;
  float RearExhaustClearance = 0;
  friend bool operator==(const GearOutputs&, const GearOutputs&) = default;
};

}  // namespace gearsim
