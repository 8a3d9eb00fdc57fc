// gearsim solve.
#include "cli/solve.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <sstream>

#include "cli/gear_setup.h"
#include "cli/standard_output.h"
#include "model/workspace.h"

namespace gearsim::cli {

namespace {

constexpr const char* kCylinderKeys[] = {"R", "C", "L", "Sel"};
static_assert(std::size(kCylinderKeys) == std::tuple_size_v<decltype(ValveEvents::cyl)>);

// One solution object, appended to text. The keys and their order are those of the README's
// "gearsim solve" section; every number goes through AppendJsonFloat, so the bytes are those
// DumpJson gives for the same tree.
// Converting a float to its shortest text is most of the cost of a solution, and many figures
// (fixed pivots, laps, thresholds) are the same from one angle to the next: each number's place
// in the object keeps the text of its last value.
class SolutionText {
 public:
  explicit SolutionText(std::string& text) : t_(text) {}

  void Write(const Workspace& ws) {
    place_ = 0;
    const GearOutputs& o = ws.out;
    t_ += "{\"driverAngle\":";
    Number(ws.run.DriverAngle);
    t_ +=
        ws.run.ErrorFlag ? ",\"errorFlag\":true,\"pivots\":[" : ",\"errorFlag\":false,\"pivots\":[";
    for (int i = 0; i < ws.gear->PivotCount(); ++i) {
      const auto k = static_cast<std::size_t>(i);
      t_ += i == 0 ? "[" : ",[";
      Number(ws.pivots.H[k]);
      t_ += ',';
      Number(ws.pivots.V[k]);
      t_ += ']';
    }
    t_ += "],\"valveTravel\":{";
    Member("R", o.RightValveTravel, true);
    Member("C", o.CentValveTravel);
    Member("L", o.LeftValveTravel);
    Member("Sel", o.SelValveTravel);
    t_ += "},\"linkAngle\":{";
    Member("R", o.RightLinkAngle, true);
    Member("C", o.CentLinkAngle);
    Member("L", o.LeftLinkAngle);
    t_ += "},\"thresholds\":{";
    Member("FrontSteamTravel", o.FrontSteamTravel, true);
    Member("FrontFullTravel", o.FrontFullTravel);
    Member("FrontExhaustTravel", o.FrontExhaustTravel);
    Member("RearSteamTravel", o.RearSteamTravel);
    Member("RearFullTravel", o.RearFullTravel);
    Member("RearExhaustTravel", o.RearExhaustTravel);
    t_ += "},\"valveEvents\":{";
    for (std::size_t c = 0; c < ws.valves.cyl.size(); ++c) {
      const ValveRecord& r = ws.valves.cyl[c];
      if (c > 0) t_ += ',';
      t_ += '"';
      t_ += kCylinderKeys[c];
      t_ += "\":{";
      Member("PistonPos", r.PistonPos, true);
      Member("FrontSteam", r.FrontSteam);
      Member("FrontExhaust", r.FrontExhaust);
      Member("RearSteam", r.RearSteam);
      Member("RearExhaust", r.RearExhaust);
      t_ += '}';
    }
    t_ += "}}";
  }

 private:
  void Member(const char* key, float value, bool first = false) {
    if (!first) t_ += ',';
    t_ += '"';
    t_ += key;
    t_ += "\":";
    Number(value);
  }

  void Number(float value) {
    if (place_ == cache_.size()) cache_.emplace_back();
    Cached& c = cache_[place_++];
    const auto bits = std::bit_cast<std::uint32_t>(value);
    if (!c.valid || c.bits != bits) {
      c.text.clear();
      AppendJsonFloat(c.text, value);
      c.bits = bits;
      c.valid = true;
    }
    t_ += c.text;
  }

  struct Cached {
    bool valid = false;
    std::uint32_t bits = 0;
    std::string text;
  };

  std::string& t_;
  std::vector<Cached> cache_;
  std::size_t place_ = 0;
};

}  // namespace

void WriteSolve(const SolveRequest& request, std::ostream& out) {
  if (CylinderOf(request.cylinder) < 0)
    throw UsageError("--cylinder: must be R, C or L, not '" + Echo({&request.cylinder, 1}) + "'");
  // Each Workspace is large but lives only for this command.
  const StartedGear g = StartGear(request.gear, request.sets, request.file);
  const GearModel* gear = g.gear.get();
  Workspace* ws = g.ws.get();
  if (request.revArm) ws->run.RevArmPos = *request.revArm;
  if (request.revArmOffset) ws->run.RevArmPos = ws->run.RevArmCentre + *request.revArmOffset;
  ws->run.SelectedCylinder = request.cylinder;
  ws->run.PolishClosures = request.exact;

  // Solving leaves the reverse arm where it is, so the head can go out before the solutions.
  std::string text = "{\"gear\":";
  text += DumpJson(Json(std::string(gear->Key())));
  text += request.exact ? ",\"exact\":true" : ",\"exact\":false";
  text += ",\"revArmCentre\":";
  AppendJsonFloat(text, ws->run.RevArmCentre);
  text += ",\"revArmPos\":";
  AppendJsonFloat(text, ws->run.RevArmPos);
  text += ",\"solutions\":[";
  SolutionText solution(text);
  bool first = true;
  for (float angle : request.angles) {
    ws->run.DriverAngle = angle;
    ws->run.ErrorFlag = false;
    gear->SolveGear(*ws);
    gear->ComputeValveEvents(*ws);
    if (!first) text += ',';
    first = false;
    solution.Write(*ws);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    CheckWritten(out);
    text.clear();
  }
  text += "]}";
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  CheckWritten(out);
}

Json Solve(const SolveRequest& request) {
  std::ostringstream text;
  WriteSolve(request, text);
  return Json::parse(text.str());
}

}  // namespace gearsim::cli
