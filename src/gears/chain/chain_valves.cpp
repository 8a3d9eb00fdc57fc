// The chain-driven gear's valve model: piston positions and the port openings of its
// outside-admission piston valves, from the valve travels of the last solve.
#include "gears/chain/chain_gear.h"
#include "gears/chain/chain_ids.h"
#include "gears/common/selected_cylinder.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

using namespace chain;

// Crank-to-cylinder angle terms and main rod of each cylinder, in the order right, centre, left.
struct CylinderLine {
  int crankAngId;  // 0: the right crank, at the driver angle itself
  int cylAngleId;
  int mainRodId;
  float GearOutputs::*travel;
};

// clang-format off
constexpr CylinderLine kCylinders[] = {
    {0, kOutsideCylAngle, kOutsideMainRod, &GearOutputs::RightValveTravel},
    {kCentMainCrankAng, kCentCylAngle, kCentMainRod, &GearOutputs::CentValveTravel},
    {kLeftMainCrankAng, kOutsideCylAngle, kOutsideMainRod, &GearOutputs::LeftValveTravel},
};
// clang-format on

}  // namespace

void ChainGear::ComputeValveEvents(Workspace& ws) const {
  const DimensionSet& dm = ws.dims;
  const double p = dm[kValveBoreCtrToPort], i = dm[kValveCtrToInsideEnd];
  const double pwf = dm[kValveBorePortWidthFront], pwr = dm[kValveBorePortWidthRear];
  const double ewf = dm[kValveEndWidthFront], ewr = dm[kValveEndWidthRear];
  for (std::size_t c = 0; c < 3; ++c) {
    const CylinderLine& cyl = kCylinders[c];
    ValveRecord& rec = ws.valves.cyl[c];
    float phi = ws.run.DriverAngle;
    if (cyl.crankAngId) phi = phi + dm[cyl.crankAngId];
    phi = phi + dm[cyl.cylAngleId];
    rec.PistonPos = PistonPosition(ws.run, phi, dm[cyl.mainRodId], dm[kStroke]);
    const double d = ws.out.*cyl.travel;
    rec.FrontSteam = static_cast<float>(-d + p + pwf - i - ewf);
    rec.FrontExhaust = static_cast<float>(d - p + i);
    rec.RearSteam = static_cast<float>(d + p + pwr - i - ewr);
    rec.RearExhaust = static_cast<float>(-d - p + i);
  }
  CopySelectedCylinder(ws.valves, ws.run.SelectedCylinder);
}

}  // namespace gearsim
