// The chain-driven gear's registry: its dimensions with their nominal values, its pivot names,
// the start-up answers of the GearModel interface and the two resets. The solver, valve model,
// outlines and mid gear live in their own files of this folder.
#include "gears/chain/chain_gear.h"

#include <array>

#include "gears/chain/chain_cylinders.h"
#include "gears/chain/chain_ids.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

using enum DimKind;
using chain::Id;

// clang-format off
constexpr DimensionInfo kFrame[] = {
    {1, "Driver Dia", "DriverDia", Length, 9.25f},
    {2, "Stroke", "Stroke", Length, 3.0f},
    {3, "C Main Crank Ang", "CentMainCrankAng", Angle, 113.837f},
    {4, "L Main Crank Ang", "LeftMainCrankAng", Angle, 240.0f},
    {5, "R/L Main Rod", "OutsideMainRod", Length, 16.5f},
    {6, "C Main Rod", "CentMainRod", Length, 12.0f},
    {7, "Radius Rod", "RadiusRod", Length, 3.375f},
    {8, "Radius Rod Exten", "RadiusRodExten", Length, 3.7f},
    {9, "Expan Link Radius", "ExpanLinkRadius", Length, 3.375f},
    {10, "Expan Link Arm Horz", "ExpanLinkArmHorz", Length, 1.7f},
    {11, "Exp Link Arm DownSet", "ExpanLinkArmDownSet", Length, 0.62f},
    {12, "Exp Link Piv Vert", "ExpanLinkPivVert", Length, 3.237f, 17, Axis::V},
    {13, "Exp Link Piv Horz", "ExpanLinkPivHorz", Length, 6.461f, 17, Axis::H},
    {14, "Right Eccen Rod", "RightEccenRod", Length, 4.99f},
    {15, "Center Eccen Rod", "CentEccenRod", Length, 4.99f},
    {16, "Left Eccen Rod", "LeftEccenRod", Length, 4.99f},
    {17, "Eccen Rod Low Exten", "EccenRodLowExten", Length, 0.6f},
    {18, "Mid Sproc Piv Vert", "MidSprocketPivVert", Length, 0.0f, 13, Axis::V},
    {19, "Mid Sproc Piv Horz", "MidSprocketPivHorz", Length, 5.92f, 13, Axis::H},
    {20, "Sprocket Dia", "SprocketDia", Length, 1.865f},
    {21, "Ecc Crank Cir Dia", "EccCrankCirDia", Length, 1.125f},
    {22, "Crank Sprocket Piv Vert", "CrankSprocketPivVert", Length, -2.3f, 12, Axis::V},
    {23, "Crank Sprocket Piv Horz", "CrankSprocketPivHorz", Length, 4.7f, 12, Axis::H},
    {24, "Right Eccen Crank Ang", "RightEccenCrankAng", Angle, 1.432f},
    {25, "Cent Eccen Crank Ang", "CentEccenCrankAng", Angle, 121.432f},
    {26, "Left Eccen Crank Angle", "LeftEccenCrankAng", Angle, 241.432f},
    {27, "Right Union Link", "RightUnionLink", Length, 4.7f},
    {28, "Center Union Link", "CentUnionLink", Length, 4.7f},
    {29, "Left Union Link", "LeftUnionLink", Length, 4.7f},
    {30, "Combin Lever Upper", "CombinLeverUpper", Length, 0.72f},
    {31, "Combin Lever Lower", "CombinLeverLower", Length, 4.45f},
    {32, "Valve Plunger", "ValvePlunger", Length, 3.0f},
    {33, "Plunge Guide Vert", "PlungerGuideVert", Length, 2.45f, 8, Axis::V},
    {34, "Right Valve Rod", "RightValveRod", Length, 10.913f},
    {35, "Center Valve Rod", "CentValveRod", Length, 6.271f},
    {36, "Left Valve Rod", "LeftValveRod", Length, 10.913f},
    {37, "Valve Rocker Upper", "ValveRockerUpper", Length, 1.0f},
    {38, "R/L Valve Rock Lower", "OutsideValveRockerLower", Length, 0.371f},
    {39, "Valve Rock Piv Vert", "ValveRockerPivVert", Length, 0.855f},
    {40, "Valve Rock Piv Horz", "ValveRockerPivHorz", Length, 0.296f},
    {41, "R/L Val Rock Low Ang", "OutsideValveRockerLowerAng", Angle, -4.05f},
    {42, "C Val Rock Lower Ang", "CentValveRockerLowerAng", Angle, 10.0f},
    {43, "Right Valve Link", "RightValveLink", Length, 1.16f},
    {44, "Center Valve Link", "CentValveLink", Length, 1.16f},
    {45, "Left Valve Link", "LeftValveLink", Length, 1.16f},
    {46, "Reverse Lift Arm", "ReverseLiftArm", Length, 1.75f},
    {47, "Reverse Arm Vert", "ReverseArmVert", Length, 0.87f},
    {48, "Reverse Arm BackSet", "ReverseArmBackSet", Length, 0.2f},
    {49, "Reverse Arm Piv Vert", "ReverseArmPivVert", Length, 3.2f, 22, Axis::V},
    {50, "Reverse Arm Piv Horz", "ReverseArmPivHorz", Length, 2.1f, 22, Axis::H},
    {51, "Cent Gear Vert Offset", "CentGearVertOffset", Length, 2.5f},
    {52, "Left Gear Vert Offset", "LeftGearVertOffset", Length, 5.0f},
    {53, "", "RevArmToCentNorm", Length, 0.4f},
    {54, "", "RevArmToCentMax", Length, 0.5f},
    {55, "C Valve Rocker Lower", "CentValveRockerLower", Length, 0.355f},
};
// clang-format on

// clang-format off
constexpr DimensionInfo kCylinder[] = {
    {101, "R/L Cylin to Driver Horz", "OutsideCylToDriverHorz", Length, 24.16f},
    {102, "R/L Cylinder Angle Deg ", "OutsideCylAngle", Angle, 1.432f},
    {103, "Cent Cyl to Driver Horz", "CentCylToDriverHorz", Length, 19.49f},
    {104, "Center Cylin Angle Deg", "CentCylAngle", Angle, 7.595f},
    {105, "Cylinder Bore  Dia", "CylBoreDia", Length, 2.25f},
    {106, "Cylinder Bore Length", "CylBoreLength", Length, 4.0f},
    {107, "Cylinder Port", "CylPort", Length, 0.25f},
    {108, "Piston Rod to Piston ctr", "PistonRodToPistonCtr", Length, 7.666f},
    {109, "Piston Width", "PistonWidth", Length, 0.377f},
    {110, "Valve CL to Cylin CL", "ValveClToCylCl", Length, 2.42f},
    {111, "Valve Bore Diameter", "ValveBoreDia", Length, 1.375f},
    {112, "Valve Bore Length", "ValveBoreLength", Length, 5.5f},
    {113, "Valve Bore ctr to Port", "ValveBoreCtrToPort", Length, 1.563f},
    {114, "ValveBorePortWidthFront", "ValveBorePortWidthFront", Length, 0.203f},
    {115, "ValveBorePortWidthRear", "ValveBorePortWidthRear", Length, 0.203f},
    {116, "Valve ctr to Inside End", "ValveCtrToInsideEnd", Length, 1.563f},
    {117, "Valve End Width Front", "ValveEndWidthFront", Length, 0.406f},
    {118, "Valve End Width Rear", "ValveEndWidthRear", Length, 0.406f},
    {119, "Valve ctr to Valve Drive", "ValveCtrToValveDrive", Length, 1.16f},
};
// clang-format on

// Index = pivot number; spare pivots (0, 26, 48) have no name.
// clang-format off
constexpr std::array<std::string_view, chain::kPivotCount> kPivotNames{
    "",                  "DriverAxle",         "RightCrankPin",     "RightCrosshead",
    "RightValveDrive",   "RightRockerUpper",   "RightRockerPivot",  "RightRockerLower",
    "RightPlungerFront", "RightLeverTop",      "RightPlungerJoint", "RightLeverFoot",
    "CrankSprocket",     "MidSprocket",        "RightEccCrankPin",  "RightLinkTail",
    "RightDie",          "RightLinkPivot",     "ReverseArmEnd",     "RefPoint1",
    "RefPoint2",         "LiftArmEnd",         "ReverseArmPivot",   "RightEccRodLowEnd",
    "RightRadiusRodTail", "RightLinkCentre",   "",                  "CentCrankPin",
    "CentCrosshead",     "CentValveDrive",     "CentRockerUpper",   "CentRockerPivot",
    "CentRockerLower",   "CentPlungerFront",   "CentLeverTop",      "CentPlungerJoint",
    "CentLeverFoot",     "CentCrankSprocket",  "CentEccRodLowEnd",  "CentEccCrankPin",
    "CentLinkTail",      "CentDie",            "CentLinkPivot",     "CentLiftArmEnd",
    "CentReverseArmPivot", "CentRadiusRodTail", "CentLinkCentre",   "CentDriverAxle",
    "",                  "LeftDriverAxle",     "LeftCrankPin",      "LeftCrosshead",
    "LeftValveDrive",    "LeftRockerUpper",    "LeftRockerPivot",   "LeftRockerLower",
    "LeftPlungerFront",  "LeftLeverTop",       "LeftPlungerJoint",  "LeftLeverFoot",
    "LeftCrankSprocket", "LeftEccRodLowEnd",   "LeftEccCrankPin",   "LeftLinkTail",
    "LeftDie",           "LeftLinkPivot",      "LeftLiftArmEnd",    "LeftReverseArmPivot",
    "LeftRadiusRodTail", "LeftLinkCentre",     "Chain1Marker",      "AxleSprocketTop",
    "AxleSprocketBottom", "MidSprocketTop",    "MidSprocketBottom", "MidSprocketRear",
    "MidSprocketFront",  "CrankSprocketRear",  "CrankSprocketFront", "Chain2Marker",
};
// clang-format on

// Writes a registry's nominal values: separate fields into the DimensionSet, fixed-pivot
// coordinates into the PivotTable.
void ApplyNominal(Workspace& ws, std::span<const DimensionInfo> table) {
  for (const DimensionInfo& d : table) SetDimension(ws, d.id, d.nominal);
}

}  // namespace

std::string_view ChainGear::Key() const { return "corvane"; }
int ChainGear::PivotCount() const { return chain::kPivotCount; }

std::string_view ChainGear::PivotName(int index) const {
  if (index < 0 || index >= chain::kPivotCount) return {};
  return kPivotNames[static_cast<std::size_t>(index)];
}

std::span<const DimensionInfo> ChainGear::FrameDimensions() const { return kFrame; }
std::span<const DimensionInfo> ChainGear::CylinderDimensions() const { return kCylinder; }
int ChainGear::RevArmToCentNormId() const { return chain::kRevArmToCentNorm; }
int ChainGear::RevArmToCentMaxId() const { return chain::kRevArmToCentMax; }
ViewTransform ChainGear::DefaultView() const { return {22, 110, 350}; }
float ChainGear::DefaultSearchTolerance() const { return 0.00001f; }
// A positive reverse-arm bar position lowers RevArmPos: forward is RevArmCentre - Norm.
int ChainGear::ForwardSense() const { return -1; }

const CylinderTable& ChainGear::Cylinders() const { return chain::kCylinders; }

void ChainGear::ResetFrameDimensions(Workspace& ws) const {
  ApplyNominal(ws, kFrame);
  ws.run.CentGearShownOffset = ws.dims[chain::kCentGearVertOffset];
  ws.run.LeftGearShownOffset = ws.dims[chain::kLeftGearVertOffset];
}

void ChainGear::ResetCylinderDimensions(Workspace& ws) const {
  ApplyNominal(ws, kCylinder);
  ws.pivots.V[4] = ws.dims[chain::kValveClToCylCl];
}

// Typing a drawing offset, or undoing one, shows it at once; file loading changes only the
// dimension.
void ChainGear::DimensionEntered(Workspace& ws, int id) const {
  if (id == chain::kCentGearVertOffset) ws.run.CentGearShownOffset = ws.dims[id];
  if (id == chain::kLeftGearVertOffset) ws.run.LeftGearShownOffset = ws.dims[id];
}

}  // namespace gearsim
