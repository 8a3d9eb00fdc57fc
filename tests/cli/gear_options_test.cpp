// gearsim's one set of gear options: every command takes --file alone and prints the gear it
// resolved from it; --gear and --file that disagree, an empty name and an unknown command are
// refused by name with status 2 on one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/json_output.h"
#include "support/run_gearsim.h"
#include "support/scratch_folder.h"

namespace gearsim::cli {
namespace {

using testing::RunGearsim;
using Result = testing::GearsimResult;

// Runs the built program and judges it by its exit status, standard output and standard error.
// Before each test the fixture saves one data file per gear and copies the corvane one to a name
// without a suffix. One test passes these files to the commands with no --gear and reads the gear
// back from the JSON they print. The other passes arguments that contradict each other or are
// incomplete, and also checks that the refused commands left no output file behind.
class GearOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs on files that were not
    // saved.
    ASSERT_EQ(RunGearsim("save --gear corvane --set 7=3.5 --out " + c_).status, 0);
    ASSERT_EQ(RunGearsim("save --gear halvorn --out " + h_).status, 0);
    std::filesystem::copy_file(c_, bare_);
  }

  // Members are initialised in the order they are declared, so the folder must stay above the
  // paths built from it.
  testing::ScratchFolder scratch_;
  const std::string c_ = scratch_ / "design.dco";
  const std::string h_ = scratch_ / "design.dha";
  const std::string bare_ = scratch_ / "design";  // a corvane file told by its size alone
};

TEST_F(GearOptions, EveryCommandNamesTheGearOfItsFile) {
  struct Case {
    std::string command;  // the file's option or place follows
    std::string file;
    std::string gear;
  };
  // Rows without --format json are parsed as JSON all the same, so those commands must print it by
  // default.
  const Case cases[] = {
      {"solve --file", c_, "corvane"},
      {"solve --file", bare_, "corvane"},
      {"events --file", h_, "halvorn"},
      {"events --file", bare_, "corvane"},
      {"paths --pivots 2 --format json --file", h_, "halvorn"},
      {"report --format json --file", c_, "corvane"},
      {"sensitivity --dims 7 --file", h_, "halvorn"},
      {"optimise --vary 17 --file", h_, "halvorn"},
      {"tolerance --samples 4 --format json --file", bare_, "corvane"},
      {"compare --format json nominal", c_, "corvane"},
      {"compare --format json", c_ + " " + bare_, "corvane"},
  };
  for (const Case& c : cases) {
    const Result r = RunGearsim(c.command + " " + c.file);
    // Stops at the first failing command, before its output reaches the parser, which throws on
    // text that is not JSON.
    ASSERT_EQ(r.status, 0) << c.command << ": " << r.err;
    EXPECT_EQ(Json::parse(r.out)["gear"], c.gear) << c.command << " " << c.file;
  }
}

TEST_F(GearOptions, RefusalsNameWhatIsWrong) {
  struct Case {
    // Separate arguments, so that an empty name or one holding a newline reaches the program as it
    // is.
    std::vector<std::string> args;
    std::string message;
  };
  // Each message is only a part of the expected line. The file name with a newline in it must come
  // back with the newline written as a backslash and an n, or the refusal would spread over two
  // lines.
  const Case cases[] = {
      {{"events", "--gear", "corvane", "--file", h_}, "disagree: the file is a halvorn data file"},
      {{"save", "--gear", "halvorn", "--file", bare_, "--out", scratch_ / "x.dha"}, "disagree"},
      {{"compare", c_, h_}, "compare takes two designs of one gear"},
      {{"compare", "--gear", "halvorn", "nominal", c_}, "is a corvane data file, but --gear is"},
      {{"compare", "nominal", "7=3"}, "--gear is required when neither design is a data file"},
      {{"compare", "--gear", "corvane", "", "nominal"}, "A: no design given"},
      {{"save", "--gear", "corvane", "--file", "", "--out", scratch_ / "x.dco"}, "--file: no name"},
      {{"events", "--file", ""}, "--file: no name"},
      {{"solve", "--gear", ""}, "--gear: no name"},
      {{"sensitivity", "--gear", "corvane", "--dims", ""}, "--dims: a list has no empty items"},
      {{"bogus", "--gear", "corvane"}, "unknown command 'bogus'"},
      {{"solve", "--file", scratch_ / "two\nlines.dco"}, "two\\nlines.dco: No such file"},
#ifdef GEARSIM_DIAGRAM_COMMAND
      {{"frame", "--file", c_, "--dimension-graphic", "998", "--out", scratch_ / "f.png"},
       "corvane has no dimension graphic 998"},
      {{"animate", "--gear", "", "--file", h_, "--out", scratch_ / "a.gif"}, "--gear: no name"},
      {{"animate", "--gear", "halvorn", "--file", "", "--out", scratch_ / "a.gif"},
       "--file: no name"},
      {{"animate", "--gear", "corvane", "--file", h_, "--out", scratch_ / "a.gif"}, "disagree"},
#endif
  };
  for (const Case& c : cases) {
    const Result r = RunGearsim(c.args);
    EXPECT_EQ(r.status, 2) << c.args.front() << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The first newline must also be the last character. For an empty text both sides are npos and
    // this passes, so it is the message check above that catches a silent refusal.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "x.dco"));
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "x.dha"));
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "a.gif"));
}

}  // namespace
}  // namespace gearsim::cli
