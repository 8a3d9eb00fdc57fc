// Start-up state and registry-driven access to the dimensions.
#include "model/workspace.h"

namespace gearsim {

namespace {

// clang-format off
constexpr std::array<ViewTransform, 7> kPresetStart{{
    {0, 0, 0},
    {30, 315, 245},
    {50, -150, 395},
    {50, -572, 250},
    {59, -1070, 350},
    {427, -8864, 1082},
    {427, -10260, 1082},
}};
// clang-format on

}  // namespace

// Scans in table order, so the first entry wins if an id occurs twice. The result points into the
// caller's table and is valid only as long as that table; an unknown id gives null.
const DimensionInfo* FindDimension(std::span<const DimensionInfo> table, int id) {
  for (const DimensionInfo& d : table)
    if (d.id == id) return &d;
  return nullptr;
}

void InitRunState(Workspace& ws) {
  ws.run = RunState{};
  ws.gearState.Clear();
  // Must follow the whole-struct reset above, which would put the default tolerance back.
  ws.run.SearchTolerance = ws.gear->DefaultSearchTolerance();
  ws.pivots.count = ws.gear->PivotCount();
  for (int i : {0, 1, kRefPoint1, kRefPoint2}) {
    ws.pivots.H[i] = 0;
    ws.pivots.V[i] = 0;
  }
  ws.DataSetName = "Nominal";
}

void StartUp(Workspace& ws) {
  InitRunState(ws);
  const ViewTransform home = ws.gear->DefaultView();
  ws.view = ViewState{};
  ws.view.current = home;
  ws.view.HomeView = home;
  ws.view.SavedView = home;
  ws.view.PresetTable = kPresetStart;
  // Mid gear is worked out from the dimensions, so both resets come before it.
  ws.gear->ResetFrameDimensions(ws);
  ws.gear->ResetCylinderDimensions(ws);
  ws.gear->MidGearPosition(ws);
}

void CentreReverseArm(GearCore& core, DisplayState& display) {
  RunState& run = core.run;
  run.RevArmPos = run.RevArmCentre;
  // Read after the arm has moved, since the direction follows from RevArmPos.
  run.direction = RunningDirection(run, core.gear->ForwardSense());
  display.ClearCutOffTexts();
}

void FindMidGear(GearCore& core, DisplayState& display) {
  core.gear->MidGearPosition(core);
  CentreReverseArm(core, display);
}

ViewTransform ScreenView(const Workspace& ws) { return ScreenView(ws.view.current, ws.display); }

ViewTransform ScreenView(const ViewTransform& view, const DisplayState& display) {
  ViewTransform v = view;
  // Only the growth of the strip is added: a bottom of 100 at font scale 1.25 would lower the
  // drawing by 25 pixels.
  const double grown = RoundToScreen(kControlStripBottom * static_cast<double>(display.FontScaleY));
  v.ViewYOffset = static_cast<float>(v.ViewYOffset + (grown - kControlStripBottom));
  return v;
}

void MapPivots(Workspace& ws) {
  const ViewTransform v = ScreenView(ws);
  PivotTable& p = ws.pivots;
  for (int i = 0; i < p.count; ++i) {
    const ScreenPoint s = MapToScreen(v, p.H[i], p.V[i]);
    p.X[i] = s.x;
    p.Y[i] = s.y;
  }
  // Comes after the loop so that it replaces any X mapped there for pivot 18. With scale 22 and
  // offset 110, an arm position of 2 gives 154.
  p.X[18] = RoundToScreen(static_cast<double>(ws.run.RevArmPos) * v.ViewScale + v.ViewXOffset);
}

void SolveAndMap(Workspace& ws) {
  ws.gear->SolveGear(ws);
  ws.gear->ComputeValveEvents(ws);
  MapPivots(ws);
  // The same view as MapPivots uses, so outlines and pivots line up.
  const ViewTransform view = ScreenView(ws);
  ws.gear->ComputeFixedOutline(ws, view, ws.outline);
  ws.gear->ComputeMovingOutline(ws, view, ws.outline);
}

}  // namespace gearsim
