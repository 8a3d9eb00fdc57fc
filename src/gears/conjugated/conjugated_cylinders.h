// The conjugated gear's cylinders: the centre and left cranks are set back from the driver angle,
// only the centre cylinder is inclined, and the centre engine has its own main rod.
#pragma once

#include "gears/common/table_checks.h"
#include "gears/conjugated/conjugated_ids.h"
#include "model/cylinder_terms.h"

namespace gearsim::conjugated {

// clang-format off
inline constexpr CylinderTable kCylinders{{
    {{0, 1},                {0, 1},              kMainRodLength},
    {{kCentCrankAngle, -1}, {kCentCylAngle, 1},  kCentRodLength},
    {{kLeftCrankAngle, -1}, {0, 1},              kMainRodLength},
}};
// clang-format on
static_assert(CylindersInRange(kCylinders));

}  // namespace gearsim::conjugated
