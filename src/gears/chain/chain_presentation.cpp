// The chain gear's tables for drawing, captions and dialogs.
#include "gears/chain/chain_gear.h"
#include "model/presentation.h"

namespace gearsim {

const GearPresentation& ChainGear::Presentation() const {
  static const GearPresentation presentation{};
  return presentation;
}

}  // namespace gearsim
