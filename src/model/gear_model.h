// The one interface through which every program, window, diagram and tool asks its gear for
// what differs between the chain-driven and the conjugated gear. Shared code never asks which
// gear it has: it asks the gear a question.
#pragma once

#include <span>
#include <string_view>

#include "model/cylinder_terms.h"
#include "model/dimension_set.h"
#include "model/view_transform.h"

namespace gearsim {

struct GearCore;
struct Outlines;
struct GearPresentation;
struct DataFileLayout;

class GearModel {
 public:
  virtual ~GearModel() = default;

  // Short key used on the command line and in file names: "corvane" or "halvorn".
  virtual std::string_view Key() const = 0;
  // Size of the pivot table: 80 chain-driven, 50 conjugated.
  virtual int PivotCount() const = 0;
  virtual std::string_view PivotName(int index) const = 0;

  // Registry of the frame (ids 1..) and cylinder (ids 101..) dimensions, in id order; the
  // nominal values are the gear's nominal tables.
  virtual std::span<const DimensionInfo> FrameDimensions() const = 0;
  virtual std::span<const DimensionInfo> CylinderDimensions() const = 0;
  // Ids of the two reverse-arm limits, whose entry follows the Norm/Max rule.
  virtual int RevArmToCentNormId() const = 0;
  virtual int RevArmToCentMaxId() const = 0;

  virtual ViewTransform DefaultView() const = 0;
  virtual float DefaultSearchTolerance() const = 0;
  // +1 when a positive reverse-arm bar position raises RevArmPos (forward lies at
  // RevArmCentre + RevArmToCentNorm, "Fwd" above the centre in the diagrams, forward rows of the
  // port diagram at RevArmCentre + i Max / 18), -1 when it lowers it.
  virtual int ForwardSense() const = 0;
  // The crank, cylinder-angle and main-rod terms of the right, centre and left cylinders.
  virtual const CylinderTable& Cylinders() const = 0;

  // Everything below works on the gear's kinematic core (model/gear_core.h): its dimensions,
  // run inputs and solved state, never on the windows' state.

  // Gear-specific part of the start-up state and of the resets; see Workspace for the
  // shared part.
  virtual void ResetFrameDimensions(GearCore& core) const = 0;
  virtual void ResetCylinderDimensions(GearCore& core) const = 0;
  virtual void MidGearPosition(GearCore& core) const = 0;
  // Called after a dimension has been entered by the user (dialog field or dynamic-variable
  // bar), for the gear's own follow-up rules; nothing by default.
  virtual void DimensionEntered(GearCore& core, int id) const {
    (void)core;
    (void)id;
  }

  // Tables for drawing, captions and dialogs (model/presentation.h).
  virtual const GearPresentation& Presentation() const = 0;
  // The data file's extension and its ordered table of (record, field, variable)
  // (model/data_file_layout.h).
  virtual const DataFileLayout& FileLayout() const = 0;

  // Solves the pivots and outputs at the core's driver angle and reverse-arm position.
  virtual void SolveGear(GearCore& core) const = 0;
  // Piston positions and port openings of every cylinder from the solved gear.
  virtual void ComputeValveEvents(GearCore& core) const = 0;
  // Moves what the gear keeps from one solve to the next (the chain gear's chain markers, and
  // the chain pivots placed from them) on exactly as a SolveGear that closes the gear does,
  // without solving the rest; so that a copy can be brought to where a run of solves would
  // leave it. By default the gear keeps nothing.
  virtual void AdvanceRunState(GearCore& core) const { (void)core; }
  // Solves only as much of the gear as the valve record of one cylinder (kRightCyl, kCentCyl or
  // kLeftCyl) needs and computes that record, bit for bit as SolveGear and ComputeValveEvents
  // would. The rest of the core (other cylinders' pivots and records, the selected cylinder's
  // copies, the chain markers) is left stale or half updated, so this serves private copies
  // that read nothing but that record, such as the exact events' refinement. A failed closure
  // raises the error flag as in the full solve. By default: the full solve; an index that names
  // no cylinder also gets the full solve.
  virtual void SolveCylinderValves(GearCore& core, int cylinder) const {
    (void)cylinder;
    SolveGear(core);
    ComputeValveEvents(core);
  }
  // Screen points of the fixed and the moving cylinder and valve outlines of the solved gear
  // in a view.
  virtual void ComputeFixedOutline(const GearCore& core, const ViewTransform& view,
                                   Outlines& outline) const = 0;
  virtual void ComputeMovingOutline(const GearCore& core, const ViewTransform& view,
                                    Outlines& outline) const = 0;
};

}  // namespace gearsim
