// The chain-driven gear's registry: its dimensions with their nominal values, its pivot names,
// the start-up answers of the GearModel interface and the two resets. The solver, valve model,
// outlines and mid gear live in their own files of this folder.
#include "gears/chain/chain_gear.h"

#include <array>

#include "gears/chain/chain_cylinders.h"
#include "gears/chain/chain_ids.h"
#include "gears/common/table_checks.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

using enum DimKind;
using namespace chain;

// clang-format off
constexpr DimensionInfo kFrame[] = {
    {kDriverDia, "Driver Dia", "DriverDia", Length, 9.25f},
    {kStroke, "Stroke", "Stroke", Length, 3.0f},
    {kCentMainCrankAng, "C Main Crank Ang", "CentMainCrankAng", Angle, 113.837f},
    {kLeftMainCrankAng, "L Main Crank Ang", "LeftMainCrankAng", Angle, 240.0f},
    {kOutsideMainRod, "R/L Main Rod", "OutsideMainRod", Length, 16.5f},
    {kCentMainRod, "C Main Rod", "CentMainRod", Length, 12.0f},
    {kRadiusRod, "Radius Rod", "RadiusRod", Length, 3.375f},
    {kRadiusRodExten, "Radius Rod Exten", "RadiusRodExten", Length, 3.7f},
    {kExpanLinkRadius, "Expan Link Radius", "ExpanLinkRadius", Length, 3.375f},
    {kExpanLinkArmHorz, "Expan Link Arm Horz", "ExpanLinkArmHorz", Length, 1.7f},
    {kExpanLinkArmDownSet, "Exp Link Arm DownSet", "ExpanLinkArmDownSet", Length, 0.62f},
    {kExpanLinkPivVert, "Exp Link Piv Vert", "ExpanLinkPivVert", Length, 3.237f, kRightLinkPivot, Axis::V},
    {kExpanLinkPivHorz, "Exp Link Piv Horz", "ExpanLinkPivHorz", Length, 6.461f, kRightLinkPivot, Axis::H},
    {kRightEccenRod, "Right Eccen Rod", "RightEccenRod", Length, 4.99f},
    {kCentEccenRod, "Center Eccen Rod", "CentEccenRod", Length, 4.99f},
    {kLeftEccenRod, "Left Eccen Rod", "LeftEccenRod", Length, 4.99f},
    {kEccenRodLowExten, "Eccen Rod Low Exten", "EccenRodLowExten", Length, 0.6f},
    {kMidSprocketPivVert, "Mid Sproc Piv Vert", "MidSprocketPivVert", Length, 0.0f, kMidSprocket, Axis::V},
    {kMidSprocketPivHorz, "Mid Sproc Piv Horz", "MidSprocketPivHorz", Length, 5.92f, kMidSprocket, Axis::H},
    {kSprocketDia, "Sprocket Dia", "SprocketDia", Length, 1.865f},
    {kEccCrankCirDia, "Ecc Crank Cir Dia", "EccCrankCirDia", Length, 1.125f},
    {kCrankSprocketPivVert, "Crank Sprocket Piv Vert", "CrankSprocketPivVert", Length, -2.3f, kCrankSprocket, Axis::V},
    {kCrankSprocketPivHorz, "Crank Sprocket Piv Horz", "CrankSprocketPivHorz", Length, 4.7f, kCrankSprocket, Axis::H},
    {kRightEccenCrankAng, "Right Eccen Crank Ang", "RightEccenCrankAng", Angle, 1.432f},
    {kCentEccenCrankAng, "Cent Eccen Crank Ang", "CentEccenCrankAng", Angle, 121.432f},
    {kLeftEccenCrankAng, "Left Eccen Crank Angle", "LeftEccenCrankAng", Angle, 241.432f},
    {kRightUnionLink, "Right Union Link", "RightUnionLink", Length, 4.7f},
    {kCentUnionLink, "Center Union Link", "CentUnionLink", Length, 4.7f},
    {kLeftUnionLink, "Left Union Link", "LeftUnionLink", Length, 4.7f},
    {kCombinLeverUpper, "Combin Lever Upper", "CombinLeverUpper", Length, 0.72f},
    {kCombinLeverLower, "Combin Lever Lower", "CombinLeverLower", Length, 4.45f},
    {kValvePlunger, "Valve Plunger", "ValvePlunger", Length, 3.0f},
    {kPlungerGuideVert, "Plunge Guide Vert", "PlungerGuideVert", Length, 2.45f, kRightPlungerFront, Axis::V},
    {kRightValveRod, "Right Valve Rod", "RightValveRod", Length, 10.913f},
    {kCentValveRod, "Center Valve Rod", "CentValveRod", Length, 6.271f},
    {kLeftValveRod, "Left Valve Rod", "LeftValveRod", Length, 10.913f},
    {kValveRockerUpper, "Valve Rocker Upper", "ValveRockerUpper", Length, 1.0f},
    {kOutsideValveRockerLower, "R/L Valve Rock Lower", "OutsideValveRockerLower", Length, 0.371f},
    {kValveRockerPivVert, "Valve Rock Piv Vert", "ValveRockerPivVert", Length, 0.855f},
    {kValveRockerPivHorz, "Valve Rock Piv Horz", "ValveRockerPivHorz", Length, 0.296f},
    {kOutsideValveRockerLowerAng, "R/L Val Rock Low Ang", "OutsideValveRockerLowerAng", Angle, -4.05f},
    {kCentValveRockerLowerAng, "C Val Rock Lower Ang", "CentValveRockerLowerAng", Angle, 10.0f},
    {kRightValveLink, "Right Valve Link", "RightValveLink", Length, 1.16f},
    {kCentValveLink, "Center Valve Link", "CentValveLink", Length, 1.16f},
    {kLeftValveLink, "Left Valve Link", "LeftValveLink", Length, 1.16f},
    {kReverseLiftArm, "Reverse Lift Arm", "ReverseLiftArm", Length, 1.75f},
    {kReverseArmVert, "Reverse Arm Vert", "ReverseArmVert", Length, 0.87f},
    {kReverseArmBackSet, "Reverse Arm BackSet", "ReverseArmBackSet", Length, 0.2f},
    {kReverseArmPivVert, "Reverse Arm Piv Vert", "ReverseArmPivVert", Length, 3.2f, kReverseArmPivot, Axis::V},
    {kReverseArmPivHorz, "Reverse Arm Piv Horz", "ReverseArmPivHorz", Length, 2.1f, kReverseArmPivot, Axis::H},
    {kCentGearVertOffset, "Cent Gear Vert Offset", "CentGearVertOffset", Length, 2.5f},
    {kLeftGearVertOffset, "Left Gear Vert Offset", "LeftGearVertOffset", Length, 5.0f},
    {kRevArmToCentNorm, "", "RevArmToCentNorm", Length, 0.4f},
    {kRevArmToCentMax, "", "RevArmToCentMax", Length, 0.5f},
    {kCentValveRockerLower, "C Valve Rocker Lower", "CentValveRockerLower", Length, 0.355f},
};
// clang-format on

// clang-format off
constexpr DimensionInfo kCylinder[] = {
    {kOutsideCylToDriverHorz, "R/L Cylin to Driver Horz", "OutsideCylToDriverHorz", Length, 24.16f},
    {kOutsideCylAngle, "R/L Cylinder Angle Deg ", "OutsideCylAngle", Angle, 1.432f},
    {kCentCylToDriverHorz, "Cent Cyl to Driver Horz", "CentCylToDriverHorz", Length, 19.49f},
    {kCentCylAngle, "Center Cylin Angle Deg", "CentCylAngle", Angle, 7.595f},
    {kCylBoreDia, "Cylinder Bore  Dia", "CylBoreDia", Length, 2.25f},
    {kCylBoreLength, "Cylinder Bore Length", "CylBoreLength", Length, 4.0f},
    {kCylPort, "Cylinder Port", "CylPort", Length, 0.25f},
    {kPistonRodToPistonCtr, "Piston Rod to Piston ctr", "PistonRodToPistonCtr", Length, 7.666f},
    {kPistonWidth, "Piston Width", "PistonWidth", Length, 0.377f},
    {kValveClToCylCl, "Valve CL to Cylin CL", "ValveClToCylCl", Length, 2.42f},
    {kValveBoreDia, "Valve Bore Diameter", "ValveBoreDia", Length, 1.375f},
    {kValveBoreLength, "Valve Bore Length", "ValveBoreLength", Length, 5.5f},
    {kValveBoreCtrToPort, "Valve Bore ctr to Port", "ValveBoreCtrToPort", Length, 1.563f},
    {kValveBorePortWidthFront, "ValveBorePortWidthFront", "ValveBorePortWidthFront", Length, 0.203f},
    {kValveBorePortWidthRear, "ValveBorePortWidthRear", "ValveBorePortWidthRear", Length, 0.203f},
    {kValveCtrToInsideEnd, "Valve ctr to Inside End", "ValveCtrToInsideEnd", Length, 1.563f},
    {kValveEndWidthFront, "Valve End Width Front", "ValveEndWidthFront", Length, 0.406f},
    {kValveEndWidthRear, "Valve End Width Rear", "ValveEndWidthRear", Length, 0.406f},
    {kValveCtrToValveDrive, "Valve ctr to Valve Drive", "ValveCtrToValveDrive", Length, 1.16f},
};
// clang-format on

static_assert(IdsAscend(kFrame) && IdsAscend(kCylinder));
// The dialog grids write ids as bare numbers, frame rows from 1 and cylinder rows from 101, so a
// registry that started elsewhere would no longer line up with them. Together with the ascending
// check this also keeps a new row from being put in front of the first one unnoticed.
static_assert(kFrame[0].id == 1 && kCylinder[0].id == 101);
// Some rows name a pivot and an axis, and their value is kept as that pivot's coordinate. Checking
// the pivot number here makes a bad one stop the build instead of writing outside the pivot table
// at run time.
static_assert(PivotsInRange(kFrame, kPivotCount) && PivotsInRange(kCylinder, kPivotCount));

// Index = pivot number; spare pivots have no name.
constexpr std::array<std::string_view, chain::kPivotCount> kPivotNames{
#define GEARSIM_PIVOT(name) #name,
#define GEARSIM_SPARE(n) "",
    GEARSIM_CHAIN_PIVOTS(GEARSIM_PIVOT, GEARSIM_SPARE)
#undef GEARSIM_PIVOT
#undef GEARSIM_SPARE
};

// Writes a registry's nominal values: separate fields into the DimensionSet, fixed-pivot
// coordinates into the PivotTable.
void ApplyNominal(GearCore& ws, std::span<const DimensionInfo> table) {
  // Going through SetDimension by id, rather than writing ws.dims directly, lets each row reach
  // its own storage. For example, kExpanLinkPivVert puts 3.237 into the V coordinate of
  // kRightLinkPivot, while kStroke puts 3.0 into the DimensionSet. Copies held elsewhere, such as
  // the shown offsets in ws.run, are not touched here, so the two resets refresh them afterwards.
  for (const DimensionInfo& d : table) SetDimension(ws, d.id, d.nominal);
}

}  // namespace

std::string_view ChainGear::Key() const { return "corvane"; }
// Valid pivot numbers run from 0 to one less than this. The same constant sizes kPivotNames and
// bounds the compile-time checks on the registries and the drawing steps.
int ChainGear::PivotCount() const { return chain::kPivotCount; }

// An empty result has two meanings: the index is out of range, or it belongs to a spare pivot. A
// caller that must tell them apart has to compare the index with PivotCount. The returned view
// points at a string literal, so it stays valid for the whole run.
std::string_view ChainGear::PivotName(int index) const {
  // The negative test has to come before the cast below, because -1 converted to std::size_t
  // becomes a huge index.
  if (index < 0 || index >= chain::kPivotCount) return {};
  return kPivotNames[static_cast<std::size_t>(index)];
}

// The span looks straight into the constant table, so it never dangles and nothing is copied. Rows
// come in id order, which is not the dialog's order: kCentValveRockerLower is last here but stands
// at the foot of the dialog's second column.
std::span<const DimensionInfo> ChainGear::FrameDimensions() const { return kFrame; }
// No row of this table names a pivot, so every cylinder value is kept in the DimensionSet.
std::span<const DimensionInfo> ChainGear::CylinderDimensions() const { return kCylinder; }
int ChainGear::RevArmToCentNormId() const { return chain::kRevArmToCentNorm; }
int ChainGear::RevArmToCentMaxId() const { return chain::kRevArmToCentMax; }
ViewTransform ChainGear::DefaultView() const { return {22, 110, 350}; }
float ChainGear::DefaultSearchTolerance() const { return 0.00001f; }
// A positive reverse-arm bar position lowers RevArmPos: forward is RevArmCentre - Norm.
int ChainGear::ForwardSense() const { return -1; }

// The rows hold dimension ids instead of lengths and angles, so the table stays constant while
// dimensions are edited. The right and left cylinders name the same ids for inclination and main
// rod, so changing kOutsideMainRod alters both.
const CylinderTable& ChainGear::Cylinders() const { return chain::kCylinders; }

// Restores the frame registry only; cylinder values keep whatever was entered until
// ResetCylinderDimensions runs.
void ChainGear::ResetFrameDimensions(GearCore& ws) const {
  ApplyNominal(ws, kFrame);
  // The shown offsets are separate copies in ws.run, so they are refreshed after ApplyNominal has
  // stored the nominal values, 2.5 for the centre gear and 5.0 for the left. Copying first would
  // pick up the offsets from before the reset.
  ws.run.CentGearShownOffset = ws.dims[chain::kCentGearVertOffset];
  ws.run.LeftGearShownOffset = ws.dims[chain::kLeftGearVertOffset];
}

void ChainGear::ResetCylinderDimensions(GearCore& ws) const {
  ApplyNominal(ws, kCylinder);
  // The registry row for kValveClToCylCl names no pivot, so ApplyNominal stores 2.42 in the
  // DimensionSet alone. This line carries it over to the V coordinate of pivot 4, and it must
  // follow ApplyNominal to read the reset value.
  ws.pivots.V[4] = ws.dims[chain::kValveClToCylCl];
}

// Typing a drawing offset, or undoing one, shows it at once; file loading changes only the
// dimension.
void ChainGear::DimensionEntered(GearCore& ws, int id) const {
  // The new value is read back from ws.dims, so it must already be stored when this is called.
  // Entering 3.0 for the centre offset sets CentGearShownOffset to 3.0 and leaves the left gear's
  // copy alone; an id that matches neither test changes nothing.
  if (id == chain::kCentGearVertOffset) ws.run.CentGearShownOffset = ws.dims[id];
  if (id == chain::kLeftGearVertOffset) ws.run.LeftGearShownOffset = ws.dims[id];
}

}  // namespace gearsim
