// The conjugated gear's piston positions and inside-admission port openings: live steam enters
// a port past the inner edge of a valve head, exhaust leaves past its outer edge.
#include <algorithm>
#include <array>

#include "gears/common/selected_cylinder.h"
#include "gears/common/table_checks.h"
#include "gears/conjugated/conjugated_cylinders.h"
#include "gears/conjugated/conjugated_gear.h"
#include "gears/conjugated/conjugated_ids.h"
#include "model/guards.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

using namespace conjugated;

// One valve, in the order of the cylinder table: its drive pivot, how the valve centre lies from
// it, and where the cylinder centre is.
struct ValveRow {
  int drivePivot;
  int stemId;
  float stemSign;  // +1: the valve centre is ahead of the drive point, -1 behind it
  int cylinderId;  // horizontal distance of the cylinder centre from the axle
};

// clang-format off
constexpr std::array<ValveRow, 3> kValves{{
    {kRightSpindleJoint, kValveStem,     1,  kCylCtrToDriverCtr},
    {kCentValveDrive,    kCentValveStem, -1, kCentCylToDriverHorz},
    {kLeftSpindleJoint,  kValveStem,     1,  kCylCtrToDriverCtr},
}};
// clang-format on
static_assert(kValves.size() == kCylinders.size());
static_assert(std::all_of(kValves.begin(), kValves.end(), [](const ValveRow& v) {
  return IsPivot(v.drivePivot, kPivotCount) && AllDimensionSlots({v.stemId, v.cylinderId});
}));

}  // namespace

void ConjugatedGear::ComputeValveRecord(GearCore& ws, std::size_t c) const {
  const DimensionSet& d = ws.dims;
  const double p = d[kValveBoreCtrToPort];
  const double i = d[kValveCtrToInsideEnd];
  const CylinderTerms& cyl = kCylinders[c];
  const ValveRow& row = kValves[c];
  float phi = ws.run.DriverAngle;
  if (cyl.crank.id) phi = phi + cyl.crank.sign * d[cyl.crank.id];
  if (cyl.cylinder.id) phi = phi + cyl.cylinder.sign * d[cyl.cylinder.id];
  ValveRecord& v = ws.valves.cyl[c];
  v.PistonPos = PistonPosition(ws.run, phi, d[cyl.mainRodId], d[kStroke]);
  const double travel = static_cast<double>(ws.pivots.H[row.drivePivot]) +
                        row.stemSign * d[row.stemId] - d[row.cylinderId];
  v.FrontSteam = static_cast<float>(travel + i - p);
  v.FrontExhaust =
      static_cast<float>(p + d[kValveBorePortWidthFront] - i - d[kValveEndWidthFront] - travel);
  v.RearSteam = static_cast<float>(-travel + i - p);
  v.RearExhaust =
      static_cast<float>(travel + p + d[kValveBorePortWidthRear] - i - d[kValveEndWidthRear]);
}

void ConjugatedGear::ComputeValveEvents(GearCore& ws) const {
  for (std::size_t c = 0; c < kCylinders.size(); ++c) ComputeValveRecord(ws, c);
  CopySelectedCylinder(ws.valves, ws.run.SelectedCylinder);
  CheckValvesFinite(ws.run, ws.valves);
}

}  // namespace gearsim
