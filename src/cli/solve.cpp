// gearsim solve.
#include "cli/solve.h"

#include <memory>

#include "gears/gear_catalog.h"
#include "model/dimension_entry.h"
#include "model/workspace.h"

namespace gearsim::cli {

namespace {

constexpr const char* kCylinderKeys[] = {"R", "C", "L", "Sel"};

Json ValveRecordJson(const ValveRecord& r) {
  return Json{{"PistonPos", r.PistonPos},
              {"FrontSteam", r.FrontSteam},
              {"FrontExhaust", r.FrontExhaust},
              {"RearSteam", r.RearSteam},
              {"RearExhaust", r.RearExhaust}};
}

Json SolutionJson(const Workspace& ws) {
  const GearOutputs& o = ws.out;
  Json pivots = Json::array();
  for (int i = 0; i < ws.gear->PivotCount(); ++i)
    pivots.push_back(Json::array(
        {ws.pivots.H[static_cast<std::size_t>(i)], ws.pivots.V[static_cast<std::size_t>(i)]}));
  Json events = Json::object();
  for (std::size_t c = 0; c < ws.valves.cyl.size(); ++c)
    events[kCylinderKeys[c]] = ValveRecordJson(ws.valves.cyl[c]);
  return Json{
      {"driverAngle", ws.run.DriverAngle},
      {"errorFlag", ws.run.ErrorFlag},
      {"pivots", std::move(pivots)},
      {"valveTravel",
       {{"R", o.RightValveTravel},
        {"C", o.CentValveTravel},
        {"L", o.LeftValveTravel},
        {"Sel", o.SelValveTravel}}},
      {"linkAngle", {{"R", o.RightLinkAngle}, {"C", o.CentLinkAngle}, {"L", o.LeftLinkAngle}}},
      {"thresholds",
       {{"FrontSteamTravel", o.FrontSteamTravel},
        {"FrontFullTravel", o.FrontFullTravel},
        {"FrontExhaustTravel", o.FrontExhaustTravel},
        {"RearSteamTravel", o.RearSteamTravel},
        {"RearFullTravel", o.RearFullTravel},
        {"RearExhaustTravel", o.RearExhaustTravel}}},
      {"valveEvents", std::move(events)},
  };
}

}  // namespace

Json Solve(const SolveRequest& request) {
  const std::unique_ptr<GearModel> gear = MakeGear(request.gear);
  if (!gear) throw UsageError("--gear: unknown gear '" + request.gear + "'");
  if (CylinderOf(request.cylinder) < 0)
    throw UsageError(std::string("--cylinder: must be R, C or L, not '") + request.cylinder + "'");
  // Each Workspace is large but lives only for this command.
  auto ws = std::make_unique<Workspace>(*gear);
  StartUp(*ws);
  for (const DimensionSetting& s : request.sets)
    if (!EnterDimension(*ws, s.id, s.value))
      throw UsageError("--set: gear " + request.gear + " has no dimension " + std::to_string(s.id));
  if (!request.sets.empty()) gear->MidGearPosition(*ws);
  if (request.revArm) ws->run.RevArmPos = *request.revArm;
  if (request.revArmOffset) ws->run.RevArmPos = ws->run.RevArmCentre + *request.revArmOffset;
  ws->run.SelectedCylinder = request.cylinder;
  ws->run.PolishClosures = request.exact;

  Json solutions = Json::array();
  for (float angle : request.angles) {
    ws->run.DriverAngle = angle;
    ws->run.ErrorFlag = false;
    gear->SolveGear(*ws);
    gear->ComputeValveEvents(*ws);
    solutions.push_back(SolutionJson(*ws));
  }
  return Json{{"gear", std::string(gear->Key())},
              {"exact", request.exact},
              {"revArmCentre", ws->run.RevArmCentre},
              {"revArmPos", ws->run.RevArmPos},
              {"solutions", std::move(solutions)}};
}

}  // namespace gearsim::cli
