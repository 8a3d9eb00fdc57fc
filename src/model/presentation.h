// What the windows, drawings and dialogs ask of a gear beyond its kinematics: drawing tables,
// captions, dialog field tables, diagram rules. Each gear defines its instance in its
// presentation file; each window group adds the members it needs.
#pragma once

#include "model/drawing_table.h"

namespace gearsim {

struct GearPresentation {
  FramePresentation frame;
};

}  // namespace gearsim
