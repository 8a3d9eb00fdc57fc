// All state of one running program, grouped by owner. Created once by main() (or by a test, or
// by gearsim) and passed by reference; no program state lives in globals. (The programs' one
// process-wide store is the Qt canvas's cache of rendered glyphs, which holds no state of the
// gear or the windows.)
#pragma once

#include <array>
#include <string>

#include "model/diagram_state.h"
#include "model/dimension_graphic.h"
#include "model/display_state.h"
#include "model/dynamic_variables.h"
#include "model/gear_core.h"
#include "model/gear_model.h"
#include "model/measuring.h"
#include "model/outline.h"
#include "model/overlay_state.h"
#include "model/steam_state.h"
#include "model/view_transform.h"

namespace gearsim {

struct ViewState {
  ViewTransform current;  // the view used for drawing
  ViewTransform HomeView;
  ViewTransform SavedView;
  std::array<ViewTransform, 7> PresetTable{};  // slot 0: capture of "P"; 1..6 the presets
  float GraphicZoom = 7.5f;

  void ShowHome() { current = HomeView; }
  bool AtHome() const {
    return current.ViewScale == HomeView.ViewScale && current.ViewXOffset == HomeView.ViewXOffset &&
           current.ViewYOffset == HomeView.ViewYOffset;
  }
  friend bool operator==(const ViewState&, const ViewState&) = default;
};

// The kinematic core (dimensions, run inputs, solved state) and, around it, the state of the
// windows. A Workspace converts to its GearCore wherever only the gear is needed.
struct Workspace : GearCore {
  explicit Workspace(const GearModel& g) : GearCore(g) {}

  Outlines outline;
  ViewState view;
  DiagramState diagrams;
  SteamState steam;
  DisplayState display;
  DynamicVariableState dynamic;  // dynamic variables and the undo stack
  OverlayState overlay;          // the lines and circles over the drawing
  PivotSlots pivotSlots;         // the pivots picked for the pivot data list
  DimensionGraphicState graphic;
  MeasuringState measure;  // reference points switch, pivot data mode and its picks
  LinesWindowState lines;  // the lines window's choices and row texts
  std::string DataSetName = "Nominal";
  friend bool operator==(const Workspace&, const Workspace&) = default;
};

// The parts of a workspace that one frame of the tick moves on around its drawing: the steam
// display and the error indicator, the cut-off memory of the display state, the dimension
// graphic and the view it zooms, the reverse arm's pivot, and the error flag the indicator
// clears. The frame itself reads the workspace as const.
struct FrameState {
  SteamState& steam;
  DisplayState& display;
  DimensionGraphicState& graphic;
  ViewState& view;
  PivotTable& pivots;
  RunState& run;
};
inline FrameState FrameStateOf(Workspace& ws) {
  return {ws.steam, ws.display, ws.graphic, ws.view, ws.pivots, ws.run};
}

// Run-state defaults (with the gear's search tolerance), pivots 0, 1 and the reference points at
// the origin, the diagram positions emptied, the data-set name "Nominal".
void InitRunState(Workspace& ws);

// The program's start-up: InitRunState, view defaults and presets, nominal dimensions, mid gear.
void StartUp(Workspace& ws);

// The reverse arm put at mid gear as it stands: running forward, and the cut-off readings emptied
// as every change of the reverse arm empties them.
void CentreReverseArm(GearCore& core, DisplayState& display);

// Mid gear recomputed from the dimensions (which also gives the diagrams' positions 1 to 3), then
// the reverse arm put there as CentreReverseArm does.
void FindMidGear(GearCore& core, DisplayState& display);

// The view the gear is drawn, mapped and picked through: the current view moved down by as much
// as the large font makes the control strip taller, so that the taller strip does not come to
// lie over the drawing (with the small font, the current view itself).
ViewTransform ScreenView(const Workspace& ws);
ViewTransform ScreenView(const ViewTransform& view, const DisplayState& display);

// Screen columns of the pivot table from the current view; X of pivot 18 always shows RevArmPos.
void MapPivots(Workspace& ws);

// One full update of the gear for the current state: solve, valve model, mapping to screen, fixed
// and moving outlines, in that order (the tick's order before drawing).
void SolveAndMap(Workspace& ws);

}  // namespace gearsim
