// The chain-driven gear behind the GearModel interface.
#pragma once

#include <cstddef>

#include "model/gear_model.h"

namespace gearsim {

// Holds no data of its own: the methods are const and read and write the Workspace they are given,
// so one object can serve several workspaces. The definitions are spread over the source files of
// this folder by task.
class ChainGear final : public GearModel {
 public:
  std::string_view Key() const override;
  int PivotCount() const override;
  std::string_view PivotName(int index) const override;
  std::span<const DimensionInfo> FrameDimensions() const override;
  std::span<const DimensionInfo> CylinderDimensions() const override;
  int RevArmToCentNormId() const override;
  int RevArmToCentMaxId() const override;
  ViewTransform DefaultView() const override;
  float DefaultSearchTolerance() const override;
  int ForwardSense() const override;
  const CylinderTable& Cylinders() const override;
  void ResetFrameDimensions(Workspace& ws) const override;
  void ResetCylinderDimensions(Workspace& ws) const override;
  // Leaves the previous position unchanged when the radius rod is zero or the result is not
  // finite.
  void MidGearPosition(Workspace& ws) const override;
  void DimensionEntered(Workspace& ws, int id) const override;
  const GearPresentation& Presentation() const override;
  const DataFileLayout& FileLayout() const override;
  void SolveGear(Workspace& ws) const override;
  void ComputeValveEvents(Workspace& ws) const override;
  void SolveCylinderValves(Workspace& ws, int cylinder) const override;
  // Needs current cylinder angles and centre heights in ws.out.
  void ComputeFixedOutline(Workspace& ws) const override;
  // Needs solved crosshead and valve drive pivots as well as those angles.
  void ComputeMovingOutline(Workspace& ws) const override;

 private:
  // Piston position and port openings of one cylinder from its valve travel.
  void ComputeValveRecord(Workspace& ws, std::size_t cylinder) const;
};

}  // namespace gearsim
