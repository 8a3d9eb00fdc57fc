// The chain-driven gear behind the GearModel interface.
#pragma once

#include <cstddef>

#include "model/gear_model.h"

namespace gearsim {

// Holds no data of its own: the solving methods write pivots, outputs and run state into the
// GearCore passed in, and the outline methods read them back, so a solve must come first.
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
  void ResetFrameDimensions(GearCore& ws) const override;
  void ResetCylinderDimensions(GearCore& ws) const override;
  // Keeps the previous mid gear when the radius rod is zero or the result is not finite.
  void MidGearPosition(GearCore& ws) const override;
  void DimensionEntered(GearCore& ws, int id) const override;
  const GearPresentation& Presentation() const override;
  const DataFileLayout& FileLayout() const override;
  // Also moves the chain markers on by one StepAngle, so a following AdvanceRunState moves them
  // again. A failed die search returns early, leaving chains and valve travels at their old
  // values.
  void SolveGear(GearCore& ws) const override;
  void AdvanceRunState(GearCore& ws) const override;
  void ComputeValveEvents(GearCore& ws) const override;
  // Index 0 is right, 1 centre, 2 left; others go to the base class. The left line needs the right
  // rocker pivot placed first, since it copies it.
  void SolveCylinderValves(GearCore& ws, int cylinder) const override;
  void ComputeFixedOutline(const GearCore& ws, const ViewTransform& view,
                           Outlines& outline) const override;
  void ComputeMovingOutline(const GearCore& ws, const ViewTransform& view,
                            Outlines& outline) const override;

 private:
  // Piston position and port openings of one cylinder from its valve travel.
  void ComputeValveRecord(GearCore& ws, std::size_t cylinder) const;
};

}  // namespace gearsim
