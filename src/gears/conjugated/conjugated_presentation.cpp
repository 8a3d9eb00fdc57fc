// The conjugated gear's tables for drawing, captions and dialogs.
#include "gears/conjugated/conjugated_dimension_fields.h"
#include "gears/conjugated/conjugated_gear.h"
#include "model/presentation.h"

namespace gearsim {

// The drawing tables and captions (conjugated_drawing.cpp).
FramePresentation ConjugatedFramePresentation();

const GearPresentation& ConjugatedGear::Presentation() const {
  static const GearPresentation presentation{
      .steam = {.admission = ValveAdmission::Inside,
                .SixBeatMaxStep = 3, .SixBeatNote = "For 6 beat Step <= 3"},
      .frame = ConjugatedFramePresentation(),
      .dimensionDialogs = conjugated::kDimensionDialogs,
  };
  return presentation;
}

}  // namespace gearsim
