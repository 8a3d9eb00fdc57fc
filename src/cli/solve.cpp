// gearsim solve.
#include "cli/solve.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <sstream>
#include <string_view>

#include "cli/gear_setup.h"
#include "cli/standard_output.h"
#include "model/thread_pool.h"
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

  void Write(const GearCore& ws) {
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

// The angles a slice of a block takes at least, and at most; a request of fewer angles than
// twice kMinAnglesPerSlice is solved on the caller's thread alone.
constexpr std::size_t kMinAnglesPerSlice = 64;
constexpr std::size_t kAnglesPerSliceInBlock = 512;

// One thread's share of a block: its copy of the set-up gear and the text of its solutions.
struct Slice {
  explicit Slice(const GearCore& setUp) : core(setUp) {}
  Slice(const Slice&) = delete;
  Slice& operator=(const Slice&) = delete;

  void Solve(std::span<const float> angles, bool first) {
    text.clear();
    failed = false;
    for (float angle : angles) {
      core.run.DriverAngle = angle;
      core.run.ErrorFlag = false;
      core.gear->SolveGear(core);
      core.gear->ComputeValveEvents(core);
      failed = failed || core.run.ErrorFlag;
      if (!first) text += ',';
      first = false;
      solution.Write(core);
    }
  }

  GearCore core;
  std::string text;
  SolutionText solution{text};
  bool failed = false;  // some solve raised the error (and may not have moved the markers)
};

void Write(std::ostream& out, std::string_view text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  CheckWritten(out);
}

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
  Write(out, text);

  // Each solve places the linkage from the set-up gear alone; only the chain markers run on from
  // one solve to the next, and a solve that closes the gear moves them as AdvanceRunState does.
  // So blocks of angles are solved in slices on the shared pool, each slice on its own copy
  // brought to the markers the solves before it leave, and the texts are written in order: the
  // bytes of one solve after another, with memory for one block whatever the number of angles.
  // A block in which a solve failed to close before its last slice (its markers stay where they
  // were) is solved again in one piece from the block's start.
  const std::span<const float> angles = request.angles;
  ThreadPool& pool = ThreadPool::Shared();
  const std::size_t slices =
      std::clamp<std::size_t>(angles.size() / kMinAnglesPerSlice, 1, pool.Threads());
  std::deque<Slice> slice;  // a deque: a slice holds a reference into itself
  for (std::size_t k = 0; k < slices; ++k) slice.emplace_back(*ws);
  GearCore running = *ws;  // the markers where the solves so far leave them
  const std::size_t block = slices * kAnglesPerSliceInBlock;
  for (std::size_t from = 0; from < angles.size(); from += block) {
    const std::span<const float> these =
        angles.subspan(from, std::min(block, angles.size() - from));
    const std::size_t each = (these.size() + slices - 1) / slices;
    const auto part = [&](std::size_t k) {
      const std::size_t begin = std::min(these.size(), k * each);
      return these.subspan(begin, std::min(each, these.size() - begin));
    };
    const GearRunStateBox start = running.gearState;
    for (std::size_t k = 0; k < slices; ++k) {
      slice[k].core.gearState = running.gearState;
      if (k + 1 < slices)
        for (std::size_t i = 0; i < part(k).size(); ++i) gear->AdvanceRunState(running);
    }
    pool.ForEach(slices, [&](std::size_t k) { slice[k].Solve(part(k), from == 0 && k == 0); });
    std::size_t last = 0;  // the last slice with angles
    bool exact = true;
    for (std::size_t k = 0; k < slices && !part(k).empty(); ++k) {
      if (k > 0 && slice[k - 1].failed) exact = false;
      last = k;
    }
    if (!exact) {
      slice[0].core.gearState = start;
      slice[0].Solve(these, from == 0);
      last = 0;
    }
    for (std::size_t k = 0; k <= last; ++k) Write(out, slice[k].text);
    running.gearState = slice[last].core.gearState;
  }
  Write(out, "]}");
}

Json Solve(const SolveRequest& request) {
  std::ostringstream text;
  WriteSolve(request, text);
  return Json::parse(text.str());
}

}  // namespace gearsim::cli
