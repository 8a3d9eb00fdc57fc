// A cylinder solved alone gives its valve record bit for bit as the whole solve does, on both
// gears, every cylinder, across the reverse range and the revolution, with the searches plain
// and polished. The workspace solved alone is never solved whole in between, so whatever the
// other cylinders' partial solves left behind must not reach the record.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "gears/gear_catalog.h"
#include "model/workspace.h"

namespace gearsim {
namespace {

struct CylinderSolveCase {
  const char* gear;
  bool polish;
};
constexpr CylinderSolveCase kCases[] = {
    {"corvane", false}, {"corvane", true}, {"halvorn", false}, {"halvorn", true}};

std::uint32_t Bits(float x) { return std::bit_cast<std::uint32_t>(x); }

TEST(CylinderSolve, GivesTheWholeSolvesValveRecordBitForBit) {
  for (const CylinderSolveCase& k : kCases) {
    auto gear = MakeGear(k.gear);
    auto whole = std::make_unique<Workspace>(*gear);
    StartUp(*whole);
    whole->run.PolishClosures = k.polish;
    auto alone = std::make_unique<Workspace>(*whole);
    const float norm = GetDimension(*whole, gear->RevArmToCentNormId());
    const float centre = whole->run.RevArmCentre;
    for (float offset : {0.0f, norm, -norm, 0.35f * norm, -0.6f * norm}) {
      for (int a = 0; a < 360; a += 7) {
        for (int c : {kLeftCyl, kRightCyl, kCentCyl}) {
          for (Workspace* ws : {whole.get(), alone.get()}) {
            ws->run.RevArmPos = centre + offset;
            ws->run.DriverAngle = static_cast<float>(a) + 0.37f;
            ws->run.ErrorFlag = false;
          }
          gear->SolveGear(*whole);
          gear->ComputeValveEvents(*whole);
          gear->SolveCylinderValves(*alone, c);
          const std::string where = std::string(k.gear) + (k.polish ? " polished" : "") +
                                    " offset " + std::to_string(offset) + " angle " +
                                    std::to_string(a) + " cylinder " + std::to_string(c);
          ASSERT_FALSE(whole->run.ErrorFlag) << where;
          EXPECT_FALSE(alone->run.ErrorFlag) << where;
          const ValveRecord& w = whole->valves.cyl[static_cast<std::size_t>(c)];
          const ValveRecord& s = alone->valves.cyl[static_cast<std::size_t>(c)];
          EXPECT_EQ(Bits(s.PistonPos), Bits(w.PistonPos)) << where;
          EXPECT_EQ(Bits(s.FrontSteam), Bits(w.FrontSteam)) << where;
          EXPECT_EQ(Bits(s.FrontExhaust), Bits(w.FrontExhaust)) << where;
          EXPECT_EQ(Bits(s.RearSteam), Bits(w.RearSteam)) << where;
          EXPECT_EQ(Bits(s.RearExhaust), Bits(w.RearExhaust)) << where;
        }
      }
    }
  }
}

// An index that names no cylinder gets the whole solve.
TEST(CylinderSolve, AnyOtherIndexSolvesTheWholeGear) {
  for (const char* key : {"corvane", "halvorn"}) {
    auto gear = MakeGear(key);
    auto whole = std::make_unique<Workspace>(*gear);
    StartUp(*whole);
    whole->run.DriverAngle = 123.5f;
    auto other = std::make_unique<Workspace>(*whole);
    gear->SolveGear(*whole);
    gear->ComputeValveEvents(*whole);
    gear->SolveCylinderValves(*other, 7);
    for (std::size_t c = 0; c < 4; ++c)
      EXPECT_EQ(Bits(other->valves.cyl[c].FrontSteam), Bits(whole->valves.cyl[c].FrontSteam))
          << key << " " << c;
    EXPECT_EQ(other->pivots.H, whole->pivots.H) << key;
  }
}

}  // namespace
}  // namespace gearsim
