// Registry-driven access to the dimensions of a gear core.
#include "model/gear_core.h"

#include "model/gear_model.h"

namespace gearsim {

// Searches the frame registry before the cylinder registry, so an id listed in both would resolve
// to its frame entry.
const DimensionInfo* LookUpDimension(const GearModel& gear, int id) {
  if (const DimensionInfo* d = FindDimension(gear.FrameDimensions(), id)) return d;
  return FindDimension(gear.CylinderDimensions(), id);
}

float GetDimension(const GearCore& core, int id) {
  const DimensionInfo* d = LookUpDimension(*core.gear, id);
  if (d == nullptr) return 0;
  // The pivot member is both flag and index: 0 is already a valid pivot, and only a negative value
  // sends the read to dims.
  if (d->pivot >= 0) return d->axis == Axis::H ? core.pivots.H[d->pivot] : core.pivots.V[d->pivot];
  return core.dims[id];
}

bool SetDimension(GearCore& core, int id, float value) {
  const DimensionInfo* d = LookUpDimension(*core.gear, id);
  if (d == nullptr) return false;
  if (d->pivot >= 0) {
    (d->axis == Axis::H ? core.pivots.H : core.pivots.V)[d->pivot] = value;
  } else {
    core.dims[id] = value;
  }
  // Reached only after a value was stored; storing an equal value bumps too.
  core.dimensionsRevision.Bump();
  return true;
}

}  // namespace gearsim
