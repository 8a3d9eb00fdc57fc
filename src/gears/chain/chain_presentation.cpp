// The chain gear's tables for drawing, captions and dialogs.
#include "gears/chain/chain_dimension_fields.h"
#include "gears/chain/chain_gear.h"
#include "gears/chain/chain_ids.h"
#include "model/presentation.h"

namespace gearsim {

// The drawing tables and captions (chain_drawing.cpp).
FramePresentation ChainFramePresentation();

const GearPresentation& ChainGear::Presentation() const {
  static const GearPresentation presentation{
      .mainWindow = {.helpMenuCaption = "&Help      ", .gearDisplayMenu = true,
                     .centGearOffsetId = chain::kCentGearVertOffset,
                     .leftGearOffsetId = chain::kLeftGearVertOffset},
      .steam = {.admission = ValveAdmission::Outside,
                .SixBeatMaxStep = 2, .SixBeatNote = "For 6 beat Step <= 2"},
      .frame = ChainFramePresentation(),
      .dimensionDialogs = chain::kDimensionDialogs,
  };
  return presentation;
}

}  // namespace gearsim
