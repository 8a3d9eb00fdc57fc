// The gearsim executable: JSON on stdout with status 0, and one line on stderr with status 2
// for bad arguments.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cli/json_output.h"
#include "gearsim_version.h"
#include "support/run_gearsim.h"

namespace gearsim::cli {
namespace {

using testing::RunGearsim;
using Result = testing::GearsimResult;

TEST(GearsimExe, SolvesARevolution) {
  const Result r = RunGearsim("solve --gear corvane --angles 0:350:10");
  ASSERT_EQ(r.status, 0) << r.err;
  const Json j = Json::parse(r.out);
  // The range is start, end and step with both ends included: 350 / 10 + 1 = 36 angles, the last
  // at index 35.
  ASSERT_EQ(j["solutions"].size(), 36u);
  EXPECT_EQ(j["solutions"][35]["driverAngle"].get<float>(), 350);
}

TEST(GearsimExe, VersionIsTheProjectVersion) {
  const Result r = RunGearsim("--version");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "gearsim " + std::string(kProgramVersion) + "\n");
  EXPECT_TRUE(r.err.empty()) << r.err;
  // A full disk is a failure, not a printed version.
  if (std::ifstream("/dev/full").good()) {
    // The device is tried for reading first, so this step is skipped on a system without it. Every
    // write to it fails for lack of space.
    EXPECT_EQ(RunGearsim("--version", "/dev/full").status, 1);
  }
}

TEST(GearsimExe, BadArgumentsExitWithTwoAndOneLine) {
  // Some of these are well formed in each part and refused as a whole, such as --revarm together
  // with --revarm-offset. A step of 0 would never reach the end of its range.
  for (const char* args :
       {"", "solve", "solve --gear nothing", "solve --gear corvane --angles 0:10:0",
        "solve --gear corvane --set 7", "solve --gear corvane --set 999=1",
        "solve --gear corvane --cylinder Q", "solve --gear corvane --revarm 1 --revarm-offset 0",
        "solve --gear corvane --revarm abc", "frobnicate", "paths --gear corvane",
        "paths --gear corvane --pivots 1,2,3,4,5,6,7", "paths --gear corvane --pivots 80",
        "paths --gear corvane --pivots 2 --step 0", "paths --gear corvane --pivots 2,,3",
        "paths --gear corvane --pivots 2 --format xml"}) {
    const Result r = RunGearsim(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args;
    // Must come before the newline check: for an empty string size() - 1 wraps round to npos,
    // which is also what find returns, and the check would pass.
    ASSERT_FALSE(r.err.empty()) << args;
    // The first newline is the last character, so there is exactly one line and it is ended.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
  }
}

}  // namespace
}  // namespace gearsim::cli
