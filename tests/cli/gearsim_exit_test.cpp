// The gearsim executable: JSON on stdout with status 0, and one line on stderr with status 2
// for bad arguments.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/json_output.h"
#include "gearsim_version.h"

namespace gearsim::cli {
namespace {

struct Result {
  int status;
  std::string out, err;
};

Result RunGearsim(const std::string& args) {
  // ctest runs the cases as parallel processes: each needs its own files.
  const std::string stem = ::testing::TempDir() + "gearsim_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                           std::to_string(::getpid());
  const std::string out = stem + ".out";
  const std::string err = stem + ".err";
  const std::string cmd = std::string(GEARSIM_EXE) + " " + args + " >" + out + " 2>" + err;
  const int raw = std::system(cmd.c_str());
  const auto slurp = [](const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

TEST(GearsimExe, SolvesARevolution) {
  const Result r = RunGearsim("solve --gear corvane --angles 0:350:10");
  ASSERT_EQ(r.status, 0) << r.err;
  const Json j = Json::parse(r.out);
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
    const int raw =
        std::system((std::string(GEARSIM_EXE) + " --version >/dev/full 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
  }
}

TEST(GearsimExe, BadArgumentsExitWithTwoAndOneLine) {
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
    ASSERT_FALSE(r.err.empty()) << args;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
  }
}

}  // namespace
}  // namespace gearsim::cli
