// What the windows, drawings and dialogs ask of a gear beyond its kinematics: drawing tables,
// captions, dialog field tables, diagram rules. Each gear defines its instance in its
// presentation file; each window group adds the members it needs.
#pragma once

#include "model/dimension_fields.h"
#include "model/drawing_table.h"

namespace gearsim {

// Where live steam enters the valve: from the valve chest outside the heads, or between them.
enum class ValveAdmission { Outside, Inside };

// The steam display's questions to the gear.
struct SteamPresentation {
  ValveAdmission admission = ValveAdmission::Outside;
  // The centre and left cylinders' beats play only at steps up to this angle.
  float SixBeatMaxStep = 2;
  const char* SixBeatNote = "";  // the note drawn under the steam display
};

// The main window's questions to the gear.
struct MainWindowPresentation {
  const char* helpMenuCaption = "&Help";
  // The " L Cyl", "C Cyl", "R Cyl" items, which hide the gears or move them over the right one.
  bool gearDisplayMenu = false;
  // Dimensions holding the centre and left gears' own vertical drawing offsets.
  int centGearOffsetId = 0;
  int leftGearOffsetId = 0;
};

struct GearPresentation {
  MainWindowPresentation mainWindow;
  SteamPresentation steam;
  FramePresentation frame;
  DimensionDialogs dimensionDialogs;  // the frame and cylinder dialogs' field grids
};

}  // namespace gearsim
