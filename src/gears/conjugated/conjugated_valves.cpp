// The conjugated gear's piston positions and inside-admission port openings: live steam enters
// a port past the inner edge of a valve head, exhaust leaves past its outer edge.
#include <array>

#include "gears/common/selected_cylinder.h"
#include "gears/conjugated/conjugated_gear.h"
#include "gears/conjugated/conjugated_ids.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

using namespace conjugated;

// One cylinder: its valve drive pivot, how the valve centre lies from it, where the cylinder
// centre is, and the crank-to-cylinder angle of its piston.
struct CylinderRow {
  int drivePivot;
  int stemId;
  float stemSign;    // +1: the valve centre is ahead of the drive point, -1 behind it
  int cylinderId;    // horizontal distance of the cylinder centre from the axle
  int crankAngleId;  // subtracted from the driver angle; 0 for none
  int cylAngleId;    // added to it; 0 for none
  int mainRodId;
};

// clang-format off
constexpr std::array<CylinderRow, 3> kCylinders{{
    {kRightSpindleJoint, kValveStem, 1, kCylCtrToDriverCtr, 0, 0, kMainRodLength},
    {kCentValveDrive, kCentValveStem, -1, kCentCylToDriverHorz, kCentCrankAngle, kCentCylAngle,
     kCentRodLength},
    {kLeftSpindleJoint, kValveStem, 1, kCylCtrToDriverCtr, kLeftCrankAngle, 0, kMainRodLength},
}};
// clang-format on

}  // namespace

void ConjugatedGear::ComputeValveEvents(Workspace& ws) const {
  const DimensionSet& d = ws.dims;
  const double p = d[kValveBoreCtrToPort];
  const double i = d[kValveCtrToInsideEnd];
  for (std::size_t c = 0; c < kCylinders.size(); ++c) {
    const CylinderRow& row = kCylinders[c];
    float phi = ws.run.DriverAngle;
    if (row.crankAngleId) phi = phi - d[row.crankAngleId];
    if (row.cylAngleId) phi = phi + d[row.cylAngleId];
    ValveRecord& v = ws.valves.cyl[c];
    v.PistonPos = PistonPosition(ws.run, phi, d[row.mainRodId], d[kStroke]);
    const double travel = static_cast<double>(ws.pivots.H[row.drivePivot]) +
                          row.stemSign * d[row.stemId] - d[row.cylinderId];
    v.FrontSteam = static_cast<float>(travel + i - p);
    v.FrontExhaust =
        static_cast<float>(p + d[kValveBorePortWidthFront] - i - d[kValveEndWidthFront] - travel);
    v.RearSteam = static_cast<float>(-travel + i - p);
    v.RearExhaust =
        static_cast<float>(travel + p + d[kValveBorePortWidthRear] - i - d[kValveEndWidthRear]);
  }
  CopySelectedCylinder(ws.valves, ws.run.SelectedCylinder);
}

}  // namespace gearsim
