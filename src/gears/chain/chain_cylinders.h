// The chain-driven gear's cylinders: the outside cylinders share one inclination and one main
// rod length; the right crank stands at the driver angle itself.
#pragma once

#include "gears/chain/chain_ids.h"
#include "gears/common/table_checks.h"
#include "model/cylinder_terms.h"

namespace gearsim::chain {

// clang-format off
inline constexpr CylinderTable kCylinders{{
    {{0, 1},                 {kOutsideCylAngle, 1}, kOutsideMainRod},
    {{kCentMainCrankAng, 1}, {kCentCylAngle, 1},    kCentMainRod},
    {{kLeftMainCrankAng, 1}, {kOutsideCylAngle, 1}, kOutsideMainRod},
}};
// clang-format on
static_assert(CylindersInRange(kCylinders));

}  // namespace gearsim::chain
