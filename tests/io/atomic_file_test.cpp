// The atomic writer: a complete write replaces the target; every refusal or failure leaves what
// was there byte for byte and names the reason.
#include "io/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/scratch_folder.h"

namespace gearsim {
namespace {

namespace fs = std::filesystem;
using gearsim::testing::ReadBytes;

class AtomicFile : public ::testing::Test {
 protected:
  // Nothing but the named entries is left in the folder: no temporary file survives.
  void ExpectOnly(std::initializer_list<std::string> names) {
    std::size_t count = 0;
    for (const auto& e : fs::directory_iterator(dir_)) {
      ++count;
      EXPECT_NE(std::find(names.begin(), names.end(), e.path().filename().string()), names.end())
          << e.path();
    }
    EXPECT_EQ(count, names.size());
  }

  gearsim::testing::ScratchFolder scratch_;
  const fs::path& dir_ = scratch_.Path();
};

TEST_F(AtomicFile, WritesNewFileAndReplacesAnOldOneKeepingItsMode) {
  const fs::path target = dir_ / "gear.dco";
  std::string bytes("a\0b", 3);
  ASSERT_TRUE(WriteFileAtomically(target, bytes).ok);
  EXPECT_EQ(ReadBytes(target), bytes);

  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomically(target, "second").ok);
  EXPECT_EQ(ReadBytes(target), "second");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ExpectOnly({"gear.dco"});
}

TEST_F(AtomicFile, ReplacesASymlinkItselfNotWhatItNames) {
  const fs::path named = dir_ / "kept.png";
  const fs::path link = dir_ / "link.png";
  std::ofstream(named) << "precious";
  fs::create_symlink(named, link);
  ASSERT_TRUE(WriteFileAtomically(link, "new").ok);
  EXPECT_EQ(ReadBytes(named), "precious");
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(link), "new");
}

TEST_F(AtomicFile, RefusalsAndFailuresLeaveEverythingAsItWasAndSayWhy) {
  const fs::path old = dir_ / "old.dha";
  std::ofstream(old) << "old contents";
  // Read-only in a folder that may be written: renaming over it would replace it all the same.
  const fs::path readOnly = dir_ / "read-only.dco";
  std::ofstream(readOnly) << "kept";
  ::chmod(readOnly.c_str(), 0444);
  fs::create_directory(dir_ / "folder");
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  fs::create_symlink(dir_ / "pipe", dir_ / "to-pipe");
  fs::create_symlink("/dev/null", dir_ / "to-device");
  fs::create_symlink(dir_ / "folder", dir_ / "to-folder");
  // /dev/stdout is a link to /proc/self/fd/1, which names a process's open stream even when
  // that stream is a regular file; a chain of links leads there as well.
  const int fd = ::open(old.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  fs::create_symlink("/proc/self/fd/" + std::to_string(fd), dir_ / "to-stream");
  fs::create_symlink("to-stream", dir_ / "to-link");

  struct Case {
    fs::path target;
    std::string reason;
  };
  const Case cases[] = {
      {dir_ / "folder", "Is a directory"},
      {dir_ / "folder/", "Is a directory"},
      {dir_ / "pipe", "not a regular file"},
      {dir_ / "missing" / "x.dco", "No such file or directory"},
      {old / "x.dco", "Not a directory"},
      {"", "no file name given"},
      {readOnly, "Permission denied"},
      // A link is replaced as a link only when it names a file or nothing: one naming a pipe,
      // a device (as /dev/stdout does) or a folder is refused like what it names.
      {dir_ / "to-pipe", "not a regular file"},
      {dir_ / "to-device", "not a regular file"},
      {dir_ / "to-folder", "Is a directory"},
      {dir_ / "to-stream", "an open stream"},
      {dir_ / "to-link", "an open stream"},
  };
  for (const Case& c : cases) {
    const WriteResult r = WriteFileAtomically(c.target.string(), "new");
    EXPECT_FALSE(r.ok) << c.target;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.target << ": " << r.error;
  }
  EXPECT_EQ(ReadBytes(old), "old contents");
  EXPECT_EQ(ReadBytes(readOnly), "kept");
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
  ::close(fd);
  for (const char* link : {"to-pipe", "to-device", "to-folder", "to-stream", "to-link"})
    EXPECT_TRUE(fs::is_symlink(dir_ / link)) << link;
  ExpectOnly({"old.dha", "read-only.dco", "folder", "pipe", "to-pipe", "to-device", "to-folder",
              "to-stream", "to-link"});
}

}  // namespace
}  // namespace gearsim
