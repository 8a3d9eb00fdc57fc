// The conjugated gear's registry and nominal values, its pivot names and the simple answers of
// the GearModel interface; the resets that copy the nominal tables into a workspace.
#include "gears/conjugated/conjugated_gear.h"

#include <array>

#include "gears/common/table_checks.h"
#include "gears/conjugated/conjugated_cylinders.h"
#include "gears/conjugated/conjugated_ids.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

using namespace conjugated;
using D = DimensionInfo;
// One-letter names keep the registry rows below short; they stay inside this file's unnamed
// namespace.
constexpr DimKind L = DimKind::Length;
// Marks the rows held in degrees: the two crank angles and the centre cylinder's inclination. The
// nominal centre crank angle, 247.133, is 240 plus the nominal inclination of 7.133. They are
// separate entries in two tables, so a change to one nominal value does not carry over to the
// other.
constexpr DimKind A = DimKind::Angle;

// Frame dimensions in id order; the "Nominal" column is NominalFrameTable.
// clang-format off
constexpr std::array<DimensionInfo, 29> kFrameTable{{
    {kDriverDia, "Driver Dia", "DriverDia", L, 9.75f},
    {kStroke, "Stroke", "Stroke", L, 3.25f},
    {kMainRodLength, "Main Rod Length", "MainRodLength", L, 16.5f},
    {kDropLinkToCrossheadVert, "Drop Link to CrossH Vert", "DropLinkToCrossheadVert", L, 1.5f},
    {kDropLinkBackSet, "Drop Link BkS", "DropLinkBackSet", L, 0},
    {kUnionLinkLength, "Union Link Length", "UnionLinkLength", L, 1.937f},
    {kComboLeverUpper, "Combo Lever Upper", "ComboLeverUpper", L, 0.4f},
    {kComboLeverBackSet, "Combo Lever BkS", "ComboLeverBackSet", L, 0},
    {kComboLeverLower, "Combo Lever Lower", "ComboLeverLower", L, 3.75f},
    {kRadiusRodLength, "Radius Rod Length", "RadiusRodLength", L, 9},
    {kLinkRadius, "Link Radius", "LinkRadius", L, 9},
    {kLinkCrankVert, "Link Crank Vert", "LinkCrankVert", L, 2.238f},
    {kLinkCrankBackSet, "Link Crank BkS", "LinkCrankBackSet", L, 0.241f},
    {kEccentricRodLength, "Eccentric Rod Length", "EccentricRodLength", L, 9.409f},
    {kEccCrankCircleDia, "Ecc Crank Circle Dia", "EccCrankCircleDia", L, 1.62f},
    {kEccentricCrankLength, "Eccentric Crank Length", "EccentricCrankLength", L, 1.858f},
    {kRadiusRodExtenLength, "Radius Rod Exten Length", "RadiusRodExtenLength", L, 2.5f},
    {kReverseArmVert, "Reverse Arm  Vert", "ReverseArmVert", L, 2.344f},
    {kReverseArmBackSet, "Reverse Arm BkS", "ReverseArmBackSet", L, 0},
    {kLiftingArmLength, "Lifting Arm Length", "LiftingArmLength", L, 2.75f},
    {kCentRodLength, "Center Rod Length", "CentRodLength", L, 12.94f},
    {kReverseArmPivVert, "Reverse Arm Pivot Vert", "ReverseArmPivVert", L, 2.797f,
     kReverseArmPivot, Axis::V},
    {kReverseArmPivHorz, "Reverse Arm Pivot Horz", "ReverseArmPivHorz", L, 5.25f,
     kReverseArmPivot, Axis::H},
    {kLinkCentrePivVert, "Link Center Pivot Vert", "LinkCentrePivVert", L, 2.797f, kLinkPivot,
     Axis::V},
    {kLinkCentrePivHorz, "Link Center Pivot Horz", "LinkCentrePivHorz", L, 9.625f, kLinkPivot,
     Axis::H},
    {kRevArmToCentNorm, "", "RevArmToCentNorm", L, 0.9f},
    {kRevArmToCentMax, "", "RevArmToCentMax", L, 1.1f},
    {kLeftCrankAngle, "Left Crank Angle", "LeftCrankAngle", A, 120},
    {kCentCrankAngle, "Center Crank Angle", "CentCrankAngle", A, 247.133f},
}};
// clang-format on

// Cylinder dimensions in id order; the "Nominal" column is NominalCylinderTable.
// clang-format off
constexpr std::array<DimensionInfo, 27> kCylinderTable{{
    {kCylCtrToDriverCtr, "Cyl ctr to Driver ctr", "CylCtrToDriverCtr", L, 23.125f},
    {kCentCylToDriverHorz, "Cent Cyl to Driver Horz", "CentCylToDriverHorz", L, 18.6f},
    {kCylBoreDia, "Cylinder Bore Dia", "CylBoreDia", L, 2.5f},
    {kCylBoreLength, "Cylinder Bore Length", "CylBoreLength", L, 4.1f},
    {kCylSteamPortWidth, "Cyl Steam Port Width", "CylSteamPortWidth", L, 0.25f},
    {kPistonRodToPistonCtr, "Piston Rod to Piston ctr", "PistonRodToPistonCtr", L, 6.62f},
    {kPistonWidth, "Piston Width", "PistonWidth", L, 0.377f},
    {kValveClToCylCl, "Valve CL to Cyl CL", "ValveClToCylCl", L, 2.32f},
    {kValveBoreDia, "Valve Bore Dia", "ValveBoreDia", L, 1},
    {kValveBoreLength, "Valve Bore Length", "ValveBoreLength", L, 4.625f},
    {kValveBoreCtrToPort, "Valve Bore ctr to Port", "ValveBoreCtrToPort", L, 1.52f},
    {kValveBorePortWidthRear, "ValveBorePortWidthRear", "ValveBorePortWidthRear", L, 0.19f},
    {kValveBorePortWidthFront, "ValveBorePortWidthFront", "ValveBorePortWidthFront", L, 0.19f},
    {kValveCtrToInsideEnd, "Valve ctr to InsideEnd", "ValveCtrToInsideEnd", L, 1.38f},
    {kValveEndWidthRear, "Valve End Width  Rear", "ValveEndWidthRear", L, 0.33f},
    {kValveEndWidthFront, "Valve End Width  Front", "ValveEndWidthFront", L, 0.33f},
    {kValveStem, "Valve Stem", "ValveStem", L, 4.523f},
    {kCentValveStem, "Center Valve Stem", "CentValveStem", L, 4.684f},
    {kRightValveExtension, "R Valve Extension", "RightValveExtension", L, 4.3f},
    {kLeftValveExtension, "L Valve Extension", "LeftValveExtension", L, 4.5f},
    {kRightValveToLeftValve, "R Valve to L Valve", "RightValveToLeftValve", L, 10.69f},
    {kLeftValveToCentValve, "L Valve to Cent Valve", "LeftValveToCentValve", L, 3.125f},
    {kValveShortLink, "Valve Short Link", "ValveShortLink", L, 1},
    {kCentValveLongLink, "Center Valve Long Link", "CentValveLongLink", L, 5.32f},
    {kLever12PivotHorz, "1:2 Lever Pivot Horz", "Lever12PivotHorz", L, 28.55f, kLever12Pivot,
     Axis::H},
    {kCentCylAngle, "Center Cylinder Angle", "CentCylAngle", A, 7.133f},
    {kCentPistonRod, "Center Piston Rod", "CentPistonRod", L, 5.8f},
}};
// clang-format on

static_assert(IdsAscend(kFrameTable) && IdsAscend(kCylinderTable));
// Ascending order alone would allow a table to start anywhere, so the first ids are pinned here.
// The dialog grids and the lever formulas use literal ids such as 28, 121 and 122 that count from
// these starts. A gap further along a table would still pass both checks.
static_assert(kFrameTable[0].id == 1 && kCylinderTable[0].id == 101);
// Rows that name no pivot carry -1 and are passed over; the reverse arm, link and 1:2 lever pivot
// rows must lie below kPivotCount. A wrong index thus stops the build instead of reaching past the
// pivot table at run time.
static_assert(PivotsInRange(kFrameTable, kPivotCount) &&
              PivotsInRange(kCylinderTable, kPivotCount));

// clang-format off
constexpr std::array<std::string_view, kPivotCount> kPivotNames{
    "",
    "DriverAxle",
    "RightCrankPin",
    "RightCrosshead",
    "RightSpindleJoint",
    "RightLeverFoot",
    "RightDropLinkEnd",
    "RightLeverTop",
    "RightDie",
    "LinkPivot",
    "RightLinkFoot",
    "RightEccRodEnd",
    "RightReturnCrankPin",
    "RightLinkCentre",
    "RightRadiusRodTail",
    "LiftArmEnd",
    "ReverseArmPivot",
    "ReverseArmTop",
    "ReachRodEnd",
    "RefPoint1",
    "RefPoint2",
    "LeftDriverAxle",
    "LeftCrankPin",
    "LeftCrosshead",
    "LeftSpindleJoint",
    "LeftLeverFoot",
    "LeftDropLinkEnd",
    "LeftLeverTop",
    "LeftDie",
    "LeftLinkPivot",
    "LeftLinkFoot",
    "LeftEccRodEnd",
    "LeftReturnCrankPin",
    "LeftLinkCentre",
    "LeftRadiusRodTail",
    "LeftLiftArmEnd",
    "LeftReverseArmPivot",
    "RightSpindleFront",
    "LeftSpindleFront",
    "CentValveDrive",
    "Lever11Left",
    "Lever11Centre",
    "Lever11Right",
    "Lever12Pivot",
    "Lever12LongEnd",
    "CentDriverAxle",
    "CentCrankPin",
    "CentCrosshead",
    "LongLinkLower",
    "LongLinkUpper",
};
// clang-format on

void CopyNominal(GearCore& ws, std::span<const DimensionInfo> table) {
  // Goes through SetDimension by id instead of writing ws.dims directly, because some rows also
  // name a pivot and axis: the link pivot's height, for one, is read by mid gear from pivots.V and
  // not from the dimension set. The loop names just the ids of the given table, so a frame reset
  // does not ask for any cylinder dimension to change.
  for (const DimensionInfo& d : table) SetDimension(ws, d.id, d.nominal);
}

}  // namespace

std::string_view ConjugatedGear::Key() const { return "halvorn"; }

// The same constant sizes kPivotNames and bounds the compile-time checks of the registries and
// drawing steps. Raising it without adding a name still compiles and leaves an empty name at the
// end.
int ConjugatedGear::PivotCount() const { return kPivotCount; }

// An index is a position in kPivotNames, so the order of that list matters: 9 gives "LinkPivot"
// and 43 "Lever12Pivot". Slot 0 has an empty name, so a caller can't tell it from an index out of
// range by the result.
std::string_view ConjugatedGear::PivotName(int index) const {
  // Tested while the index is still signed; after the cast below, -1 would become a huge
  // subscript.
  if (index < 0 || index >= kPivotCount) return {};
  return kPivotNames[static_cast<std::size_t>(index)];
}

// The span refers to the constant table itself, so it stays valid for the whole run and lists the
// rows in ascending id order.
std::span<const DimensionInfo> ConjugatedGear::FrameDimensions() const { return kFrameTable; }

// The calculated dialog fields 128 to 132 have no row here, so they have no nominal value and a
// reset does not set them.
std::span<const DimensionInfo> ConjugatedGear::CylinderDimensions() const { return kCylinderTable; }

// This and the next function return ids, not lengths; the limits themselves are dimensions,
// nominally 0.9 and 1.1, that the user can edit in the frame dialog.
int ConjugatedGear::RevArmToCentNormId() const { return kRevArmToCentNorm; }
int ConjugatedGear::RevArmToCentMaxId() const { return kRevArmToCentMax; }

ViewTransform ConjugatedGear::DefaultView() const { return {18, 89, 390}; }

// The conjugated gear's searches stop at a coarser step than the chain-driven gear's.
float ConjugatedGear::DefaultSearchTolerance() const { return 0.0001f; }

// A positive reverse-arm bar position moves the reach rod end forward, towards forward gear.
int ConjugatedGear::ForwardSense() const { return 1; }

// The table holds dimension ids and signs rather than values, so it needs no refresh when a crank
// angle or rod length is changed.
const CylinderTable& ConjugatedGear::Cylinders() const { return conjugated::kCylinders; }

// No pivot has to be adjusted afterwards, as it does in the cylinder reset: the frame rows that
// belong to a pivot name it themselves.
void ConjugatedGear::ResetFrameDimensions(GearCore& ws) const { CopyNominal(ws, kFrameTable); }

// The valve centre line's row names no pivot, yet mid gear takes that height from the right
// spindle joint, so the reset has to copy it across. With nominal values mid gear then starts from
// 2.32 + 0.4 - 2.797 = -0.077 over a radius rod of 9.
void ConjugatedGear::ResetCylinderDimensions(GearCore& ws) const {
  // Must come first, since the next statement reads the dimension just set; in the other order the
  // pivot would keep the height from before the reset.
  CopyNominal(ws, kCylinderTable);
  ws.pivots.V[kRightSpindleJoint] = ws.dims[kValveClToCylCl];
}

// The valve drive points slide on the valve centre line; mid gear reads its height from the
// right spindle joint, so an entered valve centre line moves that pivot at once rather than only
// at the next solve.
void ConjugatedGear::DimensionEntered(GearCore& ws, int id) const {
  // Reads the value from ws.dims, so the caller has to store the entry before calling this. Other
  // ids leave the pivots as they are.
  if (id == kValveClToCylCl) ws.pivots.V[kRightSpindleJoint] = ws.dims[kValveClToCylCl];
}

}  // namespace gearsim
