// ChainGear's answers to the simple questions of the GearModel interface; the solver, valve
// model, outlines and mid gear live in their own files of this folder.
#include "gears/chain/chain_gear.h"

#include "model/workspace.h"

namespace gearsim {

std::string_view ChainGear::Key() const { return "corvane"; }
int ChainGear::PivotCount() const { return 80; }
std::string_view ChainGear::PivotName(int index) const {
  (void)index;
  return {};
}
std::span<const DimensionInfo> ChainGear::FrameDimensions() const { return {}; }
std::span<const DimensionInfo> ChainGear::CylinderDimensions() const { return {}; }
int ChainGear::RevArmToCentNormId() const { return 0; }
int ChainGear::RevArmToCentMaxId() const { return 0; }
ViewTransform ChainGear::DefaultView() const { return {}; }
float ChainGear::DefaultSearchTolerance() const { return 0.01f; }
int ChainGear::ForwardSense() const { return 1; }
void ChainGear::ResetFrameDimensions(Workspace& ws) const { (void)ws; }
void ChainGear::ResetCylinderDimensions(Workspace& ws) const { (void)ws; }
void ChainGear::MidGearPosition(Workspace& ws) const { (void)ws; }
void ChainGear::DimensionEntered(Workspace& ws, int id) const {
  (void)ws;
  (void)id;
}
void ChainGear::SolveGear(Workspace& ws) const { (void)ws; }
void ChainGear::ComputeValveEvents(Workspace& ws) const { (void)ws; }
void ChainGear::ComputeFixedOutline(Workspace& ws) const { (void)ws; }
void ChainGear::ComputeMovingOutline(Workspace& ws) const { (void)ws; }

}  // namespace gearsim
