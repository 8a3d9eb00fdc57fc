// Mid gear of the conjugated gear: the reach rod position at which the radius rod, lying on its
// straight line from the combination lever top towards the link centre pivot, leaves the die at
// the link pivot.
#include <cmath>

#include "gears/conjugated/conjugated_gear.h"
#include "gears/conjugated/conjugated_ids.h"
#include "model/reverse_range.h"
#include "model/workspace.h"

namespace gearsim {

using namespace conjugated;

void ConjugatedGear::MidGearPosition(GearCore& ws) const {
  const DimensionSet& d = ws.dims;
  PivotTable& p = ws.pivots;
  const double pivotVert = p.V[kLinkPivot];      // LinkCentrePivVert
  const double pivotHorz = p.H[kLinkPivot];      // LinkCentrePivHorz
  const double armVert = p.V[kReverseArmPivot];  // ReverseArmPivVert
  const double armHorz = p.H[kReverseArmPivot];  // ReverseArmPivHorz
  const double lift = d[kLiftingArmLength];

  // A zero radius rod or lifting arm has no mid gear: the previous one is kept.
  if (d[kRadiusRodLength] == 0) return;
  const double theta1 =
      std::atan((p.V[kRightSpindleJoint] + d[kComboLeverUpper] - pivotVert) / d[kRadiusRodLength]);
  const float liftEndH = static_cast<float>(armHorz + lift);
  const float liftEndV =
      static_cast<float>(pivotVert - std::sin(theta1) * (pivotHorz - armHorz - lift));
  const double run = liftEndH - armHorz;
  if (run == 0) return;
  p.H[kLiftArmEnd] = liftEndH;
  p.V[kLiftArmEnd] = liftEndV;
  const double theta2 = std::atan((armVert - liftEndV) / run);
  p.H[kReverseArmTop] = static_cast<float>(std::sin(theta2) * d[kReverseArmVert] + armHorz);
  const float c =
      static_cast<float>(p.H[kReverseArmTop] - std::cos(theta2) * d[kReverseArmBackSet]);
  PlaceAtMidGear(ws, c);
}

}  // namespace gearsim
