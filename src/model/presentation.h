// What the windows, drawings and dialogs ask of a gear beyond its kinematics: drawing tables,
// captions, dialog field tables, diagram rules. Each gear defines its instance in its
// presentation file; each window group adds the members it needs.
#pragma once

#include <span>

#include "model/cylinder_terms.h"
#include "model/dimension_fields.h"
#include "model/dimension_graphic.h"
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

struct GearCore;
struct Workspace;

// How the reverse-arm positions are oriented against the running direction, from the gear's two
// sense values: both of one sign (Same), strictly opposite signs (Opposite), or a zero (Neither).
enum class RevArmOrientation { Same, Opposite, Neither };

// One crank-angle scale of the sine diagram. Its offset is o = round(term + offsetConstant); minor
// ticks at x = o + 10 j for j = minorFrom..minorTo (none when minorTo < minorFrom), major ticks at
// x = o + majorShift + 90 n for n = 1..6, labels at x = o + dx on the line labelY.
struct SineAngleLabel {
  const char* text;
  int dx;
};
struct SineAngleScale {
  DimTerm term;
  float offsetConstant = 0;
  int minorFrom = 0, minorTo = -1;
  int majorShift = 0;
  bool blue = false;  // the second scale of a cylinder is drawn in blue
  SineAngleLabel labels[6];
  int labelY = 353;
  const char* title = "";
  int titleX = 86, titleY = 367;
};

// The diagrams' questions to the gear.
struct DiagramPresentation {
  // Orientation of the reverse arm at the last solve; decides the dialog's header order and the
  // steam diagram's turning direction.
  RevArmOrientation (*Orientation)(const GearCore& core) = nullptr;
  // Sine diagram angle scales per cylinder R, C, L: a black one and an optional second one.
  const SineAngleScale* sineScales[3][2] = {};
  int strokeId = 0;
  int mainRodId = 0;  // the outside main rod, used for all three cylinders by the oval diagram
  // True when the upper "Lead" and "Lap" of the mid-gear block belong to the front port.
  bool leadBlockFrontFirst = false;
};

// The main window's questions to the gear.
struct MainWindowPresentation {
  const char* helpMenuCaption = "&Help";
  // The " L Cyl", "C Cyl", "R Cyl" items, which hide the gears or move them over the right one.
  bool gearDisplayMenu = false;
  // Dimensions holding the centre and left gears' own vertical drawing offsets.
  int centGearOffsetId = 0;
  int leftGearOffsetId = 0;
  // The highest pivot index a mouse pick may choose (pivot data list); the pivots above it are
  // construction points no one wants to track.
  int lastPickablePivot = 0;
};

// The help menu's questions to the gear: its special instructions window.
struct HelpPresentation {
  const char* specialObjectName = "";  // the window's class name
  const char* specialCaption = "";
  const char* specialFile = "";  // the instruction file it shows
};

// The design report's questions to the gear.
struct DesignPresentation {
  // True when the centre valve is driven from the two outside valves through the 2:1 levers, so
  // that its travel should be -(right + left) at every angle.
  bool centreValveConjugated = false;
  // The rods and links with a pin at each end, by dimension id: the lengths that the pins' play
  // lengthens or shortens, and those a tolerance for all rod lengths applies to.
  std::span<const int> pinnedRods;
};

struct GearPresentation {
  MainWindowPresentation mainWindow;
  SteamPresentation steam;
  DiagramPresentation diagrams;
  FramePresentation frame;
  DimensionDialogs dimensionDialogs;  // the frame and cylinder dialogs' field grids
  // Where each dimension of the two dialogs lies on the drawing, by graphic id.
  std::span<const DimensionGraphicEntry> dimensionGraphic;
  HelpPresentation help;
  DesignPresentation design;
};

}  // namespace gearsim
