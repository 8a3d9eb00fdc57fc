// The conjugated gear's tables for drawing, captions and dialogs.
#include "gears/conjugated/conjugated_gear.h"
#include "model/presentation.h"

namespace gearsim {

const GearPresentation& ConjugatedGear::Presentation() const {
  static const GearPresentation presentation{};
  return presentation;
}

}  // namespace gearsim
