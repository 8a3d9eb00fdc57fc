// gearsim's outputs are checked: a command whose standard output or file could not be written
// fails with status 1 and one line on stderr giving the reason, and never harms what was there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "cli/design_output.h"
#include "cli/report_output.h"
#include "support/run_gearsim.h"

namespace gearsim::cli {
namespace {

struct Result {
  int status;
  std::string err;
};

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// gearsim with standard output sent to `out`.
Result RunTo(const std::string& args, const std::string& out) {
  const testing::GearsimResult r = testing::RunGearsim(args, out);
  return {r.status, r.err};
}

TEST(GearsimOutput, AFailedWriteToStandardOutputIsAFailure) {
  for (const char* args : {"solve --gear corvane", "solve --gear halvorn --angles 0:359:1",
                           "events --gear corvane --revarm-offsets 1", "--help"}) {
    const Result r = RunTo(args, "/dev/full");
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_EQ(r.err, "gearsim: cannot write the output: No space left on device\n") << args;
  }
}

#ifdef GEARSIM_DIAGRAM_COMMAND
namespace fs = std::filesystem;

class PictureFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("gearsim_png_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string At(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

constexpr const char* kCommands[] = {"frame --gear corvane", "diagram port --gear halvorn"};

TEST_F(PictureFileTest, TargetsThatAreNoFileAreRefusedWithTheReason) {
  ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0600), 0);
  struct Case {
    std::string target;
    std::string reason;
  };
  for (const char* command : kCommands)
    for (const Case& c : {Case{At("fifo"), "not a regular file"},
                          Case{At("none/x.png"), "No such file or directory"},
                          Case{dir_.string(), "Is a directory"}}) {
      // A FIFO would block the write forever: the command must come back on its own.
      const Result r = RunTo(std::string(command) + " --out " + c.target, "/dev/null");
      EXPECT_EQ(r.status, 1) << command << " " << c.target;
      EXPECT_NE(r.err.find("gearsim: " + c.target + ": " + c.reason), std::string::npos) << r.err;
    }
  EXPECT_TRUE(fs::is_fifo(At("fifo")));
}

TEST_F(PictureFileTest, ASymlinkIsReplacedNotWrittenThrough) {
  for (const char* command : kCommands) {
    { std::ofstream(At("kept.txt")) << "not a picture"; }
    fs::remove(At("link.png"));
    fs::create_symlink(At("kept.txt"), At("link.png"));
    const Result r = RunTo(std::string(command) + " --out " + At("link.png"), "/dev/null");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;  // nothing but the project's own lines on stderr
    EXPECT_FALSE(fs::is_symlink(At("link.png")));
    EXPECT_EQ(Slurp(At("link.png")).substr(1, 3), "PNG");
    EXPECT_EQ(Slurp(At("kept.txt")), "not a picture");
  }
}
#endif

// A diagram the build could not draw fails the HTML report instead of leaving it out unsaid.
TEST(ReportHtmlCheck, ADiagramWithoutBytesFailsTheReport) {
  const DesignReport rep;
  ReportHeading h;
  h.gear = "corvane";
  const DiagramImages missingPort = [](int) {
    return std::array<std::string, 4>{"sine", "oval", "steam", ""};
  };
  EXPECT_THROW(ReportHtml(rep, h, missingPort, nullptr), std::runtime_error);
  const DiagramImages all = [](int) {
    return std::array<std::string, 4>{"sine", "oval", "steam", "port"};
  };
  EXPECT_NO_THROW(ReportHtml(rep, h, all, nullptr));
  EXPECT_NO_THROW(ReportHtml(rep, h, {}, nullptr));  // a build without drawing
}

}  // namespace
}  // namespace gearsim::cli
