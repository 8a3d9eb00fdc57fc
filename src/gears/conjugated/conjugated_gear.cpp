// The conjugated gear: registry, nominal tables, pivot names and the GearModel answers.
#include "gears/conjugated/conjugated_gear.h"

#include "model/workspace.h"

namespace gearsim {

std::string_view ConjugatedGear::Key() const { return "halvorn"; }
int ConjugatedGear::PivotCount() const { return 50; }
std::string_view ConjugatedGear::PivotName(int) const { return {}; }
std::span<const DimensionInfo> ConjugatedGear::FrameDimensions() const { return {}; }
std::span<const DimensionInfo> ConjugatedGear::CylinderDimensions() const { return {}; }
int ConjugatedGear::RevArmToCentNormId() const { return 0; }
int ConjugatedGear::RevArmToCentMaxId() const { return 0; }
ViewTransform ConjugatedGear::DefaultView() const { return {}; }
float ConjugatedGear::DefaultSearchTolerance() const { return 0.0001f; }
int ConjugatedGear::ForwardSense() const { return 1; }
void ConjugatedGear::ResetFrameDimensions(Workspace&) const {}
void ConjugatedGear::ResetCylinderDimensions(Workspace&) const {}
void ConjugatedGear::MidGearPosition(Workspace&) const {}
void ConjugatedGear::DimensionEntered(Workspace&, int) const {}
void ConjugatedGear::SolveGear(Workspace&) const {}
void ConjugatedGear::ComputeValveEvents(Workspace&) const {}
void ConjugatedGear::ComputeFixedOutline(Workspace&) const {}
void ConjugatedGear::ComputeMovingOutline(Workspace&) const {}

}  // namespace gearsim
