// The data-file lookup: the working directory wins, then the installed folders in order, and a
// file found nowhere comes back as its bare name so that opening it fails as before.
#include "io/data_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace gearsim {
namespace {
namespace fs = std::filesystem;

// A scratch tree with a working directory and two installed folders; the test runs inside the
// working directory and goes back where it was afterwards.
class DataFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ =
        fs::temp_directory_path() /
        ("gearsim_data_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "share1");
    fs::create_directories(root_ / "share2");
    previous_ = fs::current_path();
    fs::current_path(root_ / "work");
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(root_);
  }
  static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
  std::vector<fs::path> Installed() const { return {root_ / "share1", root_ / "share2"}; }

  fs::path root_;
  fs::path previous_;
};

TEST_F(DataFilesTest, WorkingDirectoryFirstThenInstalledFoldersInOrder) {
  Touch(root_ / "share2" / "Error.wav");
  EXPECT_EQ(FindDataFile("Error.wav", Installed()), root_ / "share2" / "Error.wav");
  Touch(root_ / "share1" / "Error.wav");
  EXPECT_EQ(FindDataFile("Error.wav", Installed()), root_ / "share1" / "Error.wav");
  // A user's own file in the working directory wins, by its bare name.
  Touch(root_ / "work" / "Error.wav");
  EXPECT_EQ(FindDataFile("Error.wav", Installed()), fs::path("Error.wav"));
}

TEST_F(DataFilesTest, MissingEverywhereGivesTheBareNameAndFoldersAreNotFiles) {
  EXPECT_EQ(FindDataFile("instruct.doc", Installed()), fs::path("instruct.doc"));
  // A folder of that name is no data file.
  fs::create_directories(root_ / "share1" / "instruct.doc");
  EXPECT_EQ(FindDataFile("instruct.doc", Installed()), fs::path("instruct.doc"));
  EXPECT_EQ(FindDataFile("", Installed()), fs::path());
  // An absolute name is taken as it is.
  const fs::path absolute = root_ / "elsewhere.doc";
  EXPECT_EQ(FindDataFile(absolute.string(), Installed()), absolute);
}

TEST(InstalledDataFolders, AreAbsoluteAndEndInTheDataFolder) {
  const auto folders = InstalledDataFolders();
  ASSERT_FALSE(folders.empty());
  for (const fs::path& f : folders) {
    EXPECT_TRUE(f.is_absolute()) << f;
    EXPECT_EQ(f.filename(), "gearsim") << f;
    EXPECT_EQ(f.parent_path().filename(), "share") << f;
  }
}

}  // namespace
}  // namespace gearsim
