// gearsim solve's JSON object: its shape, that it is the solve of the program's start-up state,
// and how --set, the reverse arm and the cylinder reach it.
#include "cli/solve.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <streambuf>
#include <utility>

#include "cli/gear_setup.h"
#include "cli/standard_output.h"
#include "gears/chain/chain_gear.h"
#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "model/workspace.h"

namespace gearsim::cli {
namespace {

TEST(Solve, ObjectOfTheStartUpGear) {
  SolveRequest req;
  req.angles = {0, 180};
  const Json j = Solve(req);
  EXPECT_EQ(j["gear"], "corvane");
  EXPECT_EQ(j["revArmPos"], j["revArmCentre"]);  // mid gear by default
  ASSERT_EQ(j["solutions"].size(), 2u);
  const Json& s = j["solutions"][0];
  EXPECT_EQ(s["driverAngle"].get<float>(), 0);
  EXPECT_EQ(s["errorFlag"], false);
  ASSERT_EQ(s["pivots"].size(), 80u);
  EXPECT_EQ(s["pivots"][chain::kRightCrankPin][0].get<float>(), 1.5f);  // at r, 0
  for (const char* key : {"R", "C", "L", "Sel"}) {
    EXPECT_TRUE(s["valveTravel"].contains(key));
    EXPECT_EQ(s["valveEvents"][key].size(), 5u);
  }
  EXPECT_EQ(s["linkAngle"].size(), 3u);
  EXPECT_EQ(s["thresholds"].size(), 6u);
  EXPECT_NEAR(s["valveEvents"]["R"]["FrontSteam"].get<float>(), 0.0131, 0.00005);
  EXPECT_NEAR(j["solutions"][1]["valveEvents"]["R"]["RearSteam"].get<float>(), 0.0132, 0.00005);

  // The same numbers as a workspace started and solved by hand.
  ChainGear gear;
  Workspace ws(gear);
  StartUp(ws);
  ws.run.DriverAngle = 180;
  gear.SolveGear(ws);
  gear.ComputeValveEvents(ws);
  EXPECT_EQ(j["solutions"][1]["pivots"][chain::kRightDie][0].get<float>(),
            ws.pivots.H[chain::kRightDie]);
  EXPECT_EQ(j["solutions"][1]["valveEvents"]["Sel"]["PistonPos"].get<float>(),
            ws.valves.cyl[kSelCyl].PistonPos);
}

TEST(Solve, SetsReverseArmAndCylinder) {
  SolveRequest req;
  req.sets = {{chain::kCentGearVertOffset, 4.0f}, {chain::kExpanLinkPivVert, 3.5f}};
  req.revArmOffset = -0.4f;
  req.cylinder = 'C';
  const Json j = Solve(req);
  const float centre = j["revArmCentre"].get<float>();
  EXPECT_FLOAT_EQ(j["revArmPos"].get<float>(), centre - 0.4f);
  const Json& s = j["solutions"][0];
  EXPECT_EQ(s["pivots"][chain::kRightLinkPivot][1].get<float>(), 3.5f);  // the link pivot moved
  EXPECT_FLOAT_EQ(s["pivots"][chain::kCentDriverAxle][1].get<float>(), 4.0f);  // shown offset
  EXPECT_EQ(s["valveTravel"]["Sel"], s["valveTravel"]["C"]);
  // Mid gear was recomputed after the settings: it differs from the nominal one.
  EXPECT_NE(centre, Solve(SolveRequest{})["revArmCentre"].get<float>());

  SolveRequest abs;
  abs.revArm = 1.5f;
  EXPECT_EQ(Solve(abs)["revArmPos"].get<float>(), 1.5f);
}

TEST(Solve, ErrorFlagIsClearedBeforeEachAngle) {
  SolveRequest req;
  req.sets = {{chain::kReverseArmVert, 0.0f}};  // every solve raises
  req.angles = {0, 90};
  const Json j = Solve(req);
  EXPECT_EQ(j["solutions"][0]["errorFlag"], true);
  EXPECT_EQ(j["solutions"][1]["errorFlag"], true);
  // Main rods shorter than the crank only fail near the quarter: a raised flag does not carry
  // over to the next angle.
  SolveRequest shortRod;
  shortRod.sets = {{chain::kOutsideMainRod, 1.4f}};
  shortRod.angles = {90, 0, 90};
  const Json k = Solve(shortRod);
  EXPECT_EQ(k["solutions"][0]["errorFlag"], true);
  EXPECT_EQ(k["solutions"][1]["errorFlag"], false);
  EXPECT_EQ(k["solutions"][2]["errorFlag"], true);
}

TEST(Solve, RefusesUnknownGearIdOrCylinder) {
  SolveRequest gear;
  gear.gear = "steam";
  EXPECT_THROW(Solve(gear), UsageError);
  SolveRequest id;
  id.sets = {{99, 1}};
  EXPECT_THROW(Solve(id), UsageError);
  SolveRequest cyl;
  cyl.cylinder = 'X';
  EXPECT_THROW(Solve(cyl), UsageError);
}

TEST(Solve, NaNDimensionsPrintAsNull) {
  SolveRequest req;
  req.sets = {{chain::kStroke, std::nanf("")}};
  const std::string text = DumpJson(Solve(req));
  EXPECT_NE(text.find("null"), std::string::npos);
  const Json back = Json::parse(text);
  EXPECT_TRUE(back["solutions"][0]["pivots"][chain::kRightCrankPin][0].is_null());  // NaN / 2
}

TEST(JsonOutput, FloatsReadBackExactly) {
  const float v = 0.1f + 1e-7f;
  const std::string text = DumpJson(Json{{"v", v}, {"w", 1.0f / 3}});
  EXPECT_EQ(text, R"({"v":0.1000001,"w":0.33333334})");
  EXPECT_EQ(Json::parse(text)["v"].get<float>(), v);
}

// The output's own number text and the JSON library's read back to the same float, for floats
// spread through every exponent; whole numbers keep a point, NaN is null, and names that need
// escaping are escaped as the library escapes them.
TEST(JsonOutput, NumbersReadBackAsTheLibrarysTextDoes) {
  Json values = Json::array();
  for (std::uint32_t bits = 0; bits < 0x7F800000u; bits += 1000003u)
    values.push_back(std::bit_cast<float>(bits));
  values.push_back(-2.0f);
  const Json ours = Json::parse(DumpJson(values)), library = Json::parse(values.dump());
  ASSERT_EQ(ours.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_TRUE(ours[i].is_number_float()) << i;
    EXPECT_EQ(ours[i].get<float>(), library[i].get<float>()) << i;
  }
  const Json odd = {{"a\"b\n", std::string("caf\xC3\xA9")}, {"n", NAN}, {"w", 16.0f}};
  EXPECT_EQ(DumpJson(odd), R"({"a\"b\n":"café","n":null,"w":16.0})");
}

// --exact polishes the closures: the die pivots move by no more than the search's reach, the
// crank pins (no search) not at all, and the object says it is exact.
TEST(Solve, ExactMovesOnlyWhatTheSearchesPlace) {
  SolveRequest req;
  req.angles = {0, 123};
  const Json plain = Solve(req);
  req.exact = true;
  const Json exact = Solve(req);
  EXPECT_EQ(plain["exact"], false);
  EXPECT_EQ(exact["exact"], true);
  bool moved = false;
  for (std::size_t a = 0; a < 2; ++a) {
    const Json& p = plain["solutions"][a]["pivots"];
    const Json& e = exact["solutions"][a]["pivots"];
    EXPECT_EQ(p[2], e[2]);
    for (std::size_t i = 0; i < p.size(); ++i)
      for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(p[i][k].get<float>(), e[i][k].get<float>(), 1e-3) << i;
        moved = moved || p[i][k] != e[i][k];
      }
  }
  EXPECT_TRUE(moved);
}

// The object is written one solution at a time; its bytes are those of one dump of the whole
// tree (NaN as null, the same number texts), for both gears.
TEST(Solve, StreamedTextIsTheDumpOfTheWholeObject) {
  // A huge dimension of each gear gives NaN pivots among ordinary ones.
  for (const auto& [gear, id] :
       {std::pair<const char*, int>{"corvane", chain::kReverseArmVert},
        std::pair<const char*, int>{"halvorn", conjugated::kReverseArmVert}}) {
    SolveRequest req;
    req.gear = gear;
    req.angles = {0, 90.5f, -45, 1e20f, 0};
    req.sets = {{id, 1e30f}};
    std::ostringstream out;
    WriteSolve(req, out);
    EXPECT_EQ(out.str(), DumpJson(Json::parse(out.str()))) << gear;
    EXPECT_NE(out.str().find("null"), std::string::npos);
  }
}

// The angles are solved in slices on several threads; every figure, the chain markers carried
// from solve to solve among them, is that of one solve after another on one workspace, also
// where some solves fail to close the gear.
TEST(Solve, SlicesOnThreadsGiveTheFiguresOfOneSolveAfterAnother) {
  struct Case {
    const char* gear;
    std::vector<DimensionSetting> sets;
  };
  const Case cases[] = {
      {"corvane", {}}, {"corvane", {{chain::kEccCrankCirDia, 2.0f}}}, {"halvorn", {}}};
  for (const Case& c : cases) {
    SolveRequest req;
    req.gear = c.gear;
    req.sets = c.sets;
    req.angles = ParseAngleList("0:2999:1");
    const Json j = Solve(req);
    const StartedGear g = StartGear(c.gear, c.sets, "");
    Workspace& ws = *g.ws;
    bool failed = false;
    ASSERT_EQ(j["solutions"].size(), req.angles.size());
    for (std::size_t a = 0; a < req.angles.size(); ++a) {
      ws.run.DriverAngle = req.angles[a];
      ws.run.ErrorFlag = false;
      g.gear->SolveGear(ws);
      g.gear->ComputeValveEvents(ws);
      failed = failed || ws.run.ErrorFlag;
      const Json& s = j["solutions"][a];
      ASSERT_EQ(s["errorFlag"].get<bool>(), ws.run.ErrorFlag) << c.gear << " " << a;
      for (std::size_t i = 0; i < s["pivots"].size(); ++i) {
        const Json& p = s["pivots"][i];
        if (p[0].is_null() || p[1].is_null()) continue;
        ASSERT_EQ(p[0].get<float>(), ws.pivots.H[i]) << c.gear << " " << a << " pivot " << i;
        ASSERT_EQ(p[1].get<float>(), ws.pivots.V[i]) << c.gear << " " << a << " pivot " << i;
      }
      ASSERT_EQ(s["valveTravel"]["Sel"].get<float>(), ws.out.SelValveTravel) << c.gear << " " << a;
    }
    EXPECT_EQ(failed, !c.sets.empty()) << c.gear;
  }
}

// A stream that takes the first n bytes and then fails, as a full disk does.
class FullAfter : public std::streambuf {
 public:
  explicit FullAfter(std::size_t n) : left_(n) {}
  std::size_t written = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    if (static_cast<std::size_t>(n) > left_) return 0;
    left_ -= static_cast<std::size_t>(n);
    written += static_cast<std::size_t>(n);
    return n;
  }
  int_type overflow(int_type) override { return traits_type::eof(); }

 private:
  std::size_t left_;
};

TEST(Solve, StopsAtTheFirstFailedWrite) {
  SolveRequest req;
  req.angles = ParseAngleList("0:99999:1");
  FullAfter full(20000);
  std::ostream out(&full);
  EXPECT_THROW(WriteSolve(req, out), OutputError);
  EXPECT_LE(full.written, 20000u);
}

}  // namespace
}  // namespace gearsim::cli
