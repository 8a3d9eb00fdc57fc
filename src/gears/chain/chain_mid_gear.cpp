// Mid gear of the chain-driven gear: the reverse-arm position that leaves the radius rod level
// with its link pivot's line, plus 0.01 model units, and the diagrams' first three positions.
#include <cmath>

#include "gears/chain/chain_gear.h"
#include "gears/chain/chain_ids.h"
#include "model/reverse_range.h"
#include "model/workspace.h"

namespace gearsim {

using namespace chain;

void ChainGear::MidGearPosition(GearCore& ws) const {
  const DimensionSet& dm = ws.dims;
  PivotTable& pv = ws.pivots;
  const double radiusRod = dm[kRadiusRod];
  // With no radius rod the formula has no angle to give: the previous mid gear stays.
  if (radiusRod == 0) return;
  const double theta = std::atan(
      (pv.V[kPlungerFront] + static_cast<double>(dm[kCombinLeverUpper]) - pv.V[kLinkPivot]) /
      radiusRod);
  const double lift = dm[kReverseLiftArm];
  const double t = pv.H[kLinkPivot] - static_cast<double>(pv.H[kReverseArmPivot]) - lift;
  const double c = pv.H[kReverseArmPivot] - std::sin(theta) * dm[kReverseArmVert] -
                   std::cos(theta) * dm[kReverseArmBackSet] + 0.01;
  // NaN dimensions give no position either; keep the previous one rather than a NaN gear.
  if (!std::isfinite(c)) return;
  pv.H[kLiftArmEnd] = static_cast<float>(pv.H[kReverseArmPivot] + lift);
  pv.V[kLiftArmEnd] = static_cast<float>(pv.V[kLinkPivot] - std::sin(theta) * t);
  const float centre = static_cast<float>(c);
  pv.H[kReverseArmEnd] = centre;
  PlaceAtMidGear(ws, centre);
}

}  // namespace gearsim
