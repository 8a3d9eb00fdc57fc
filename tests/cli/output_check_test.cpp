// gearsim's standard output is checked: a command whose output could not be written fails with
// status 1 and one line on stderr, whatever the command.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace gearsim::cli {
namespace {

TEST(GearsimOutput, AFailedWriteIsAFailure) {
  const std::string err = ::testing::TempDir() + "gearsim_full_" + std::to_string(::getpid());
  for (const char* args : {"solve --gear corvane", "solve --gear halvorn --angles 0:359:1",
                           "events --gear corvane --revarm-offsets 1", "--help"}) {
    const std::string cmd = std::string(GEARSIM_EXE) + " " + args + " >/dev/full 2>" + err;
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << args;
    EXPECT_EQ(WEXITSTATUS(raw), 1) << args;
    std::ifstream f(err);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), "gearsim: cannot write the output: No space left on device\n") << args;
  }
}

}  // namespace
}  // namespace gearsim::cli
