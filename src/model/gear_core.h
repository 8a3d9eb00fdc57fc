// The kinematic core of one gear, apart from the windows: its dimensions, the run inputs the
// solver reads (driver angle, reverse-arm position, selected cylinder, search settings) and the
// solved gear state (pivots, outputs, valve records, the gear's own run state and the error
// flag). Every solve, mid-gear search and valve model works on this value and nothing else, so a
// copy for a thread, a diagram sweep or a design aid is a GearCore, never a whole workspace.
#pragma once

#include "model/dimension_set.h"
#include "model/gear_outputs.h"
#include "model/gear_run_state.h"
#include "model/pivot_table.h"
#include "model/revision.h"
#include "model/run_state.h"
#include "model/valve_events.h"

namespace gearsim {

class GearModel;

struct GearCore {
  explicit GearCore(const GearModel& g) : gear(&g) {}

  const GearModel* gear;
  DimensionSet dims;
  RunState run;
  GearRunStateBox gearState;  // what only this gear keeps from frame to frame
  PivotTable pivots;          // pivot-stored dimensions live here too
  GearOutputs out;
  ValveEvents valves;
  // Bumped by every change of a dimension (an edit, an undo, a reset, a file read); the windows
  // that show the dimensions or what follows from them refresh when it moves.
  Revision dimensionsRevision;
  friend bool operator==(const GearCore&, const GearCore&) = default;
};

// Reads or writes one dimension by VariableId through the gear's registry; a pivot-stored
// dimension reads or writes its pivot coordinate. Unknown ids read 0 and are not written
// (SetDimension then returns false). SetDimension bumps the dimensions' revision.
const DimensionInfo* LookUpDimension(const GearModel& gear, int id);
float GetDimension(const GearCore& core, int id);
bool SetDimension(GearCore& core, int id, float value);

}  // namespace gearsim
