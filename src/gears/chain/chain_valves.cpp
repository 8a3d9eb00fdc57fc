// The chain-driven gear's valve model: piston positions and the port openings of its
// outside-admission piston valves, from the valve travels of the last solve.
#include "gears/chain/chain_cylinders.h"
#include "gears/chain/chain_gear.h"
#include "gears/chain/chain_ids.h"
#include "gears/common/selected_cylinder.h"
#include "model/guards.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

using namespace chain;

// The valve travel of each cylinder, in the order of the cylinder table.
constexpr float GearOutputs::*kTravels[] = {
    &GearOutputs::RightValveTravel, &GearOutputs::CentValveTravel, &GearOutputs::LeftValveTravel};
static_assert(std::size(kTravels) == kCylinders.size());

}  // namespace

void ChainGear::ComputeValveRecord(GearCore& ws, std::size_t c) const {
  const DimensionSet& dm = ws.dims;
  const double p = dm[kValveBoreCtrToPort], i = dm[kValveCtrToInsideEnd];
  const double pwf = dm[kValveBorePortWidthFront], pwr = dm[kValveBorePortWidthRear];
  const double ewf = dm[kValveEndWidthFront], ewr = dm[kValveEndWidthRear];
  const CylinderTerms& cyl = kCylinders[c];
  ValveRecord& rec = ws.valves.cyl[c];
  float phi = ws.run.DriverAngle;
  if (cyl.crank.id) phi = phi + cyl.crank.sign * dm[cyl.crank.id];
  if (cyl.cylinder.id) phi = phi + cyl.cylinder.sign * dm[cyl.cylinder.id];
  rec.PistonPos = PistonPosition(ws.run, phi, dm[cyl.mainRodId], dm[kStroke]);
  const double d = ws.out.*kTravels[c];
  rec.FrontSteam = static_cast<float>(-d + p + pwf - i - ewf);
  rec.FrontExhaust = static_cast<float>(d - p + i);
  rec.RearSteam = static_cast<float>(d + p + pwr - i - ewr);
  rec.RearExhaust = static_cast<float>(-d - p + i);
}

void ChainGear::ComputeValveEvents(GearCore& ws) const {
  for (std::size_t c = 0; c < kCylinders.size(); ++c) ComputeValveRecord(ws, c);
  CopySelectedCylinder(ws.valves, ws.run.SelectedCylinder);
  CheckValvesFinite(ws.run, ws.valves);
}

}  // namespace gearsim
