// Temporary file, full write, fsync, close, rename: see atomic_file.h.
#include "io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>

namespace gearsim {
namespace {

WriteResult Failure(const std::string& path, const std::string& reason) {
  return {false, path + ": " + reason};
}

WriteResult SystemFailure(const std::string& path, int err) {
  return Failure(path, std::strerror(err));
}

// The folder the temporary file goes in: the target's own, so that the rename stays on one
// file system and is atomic.
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes, int& err) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A name that stands for a process's open stream rather than a file: /dev/stdout is a link to
// /proc/self/fd/1, which names whatever standard output is, a regular file included.
bool NamesAStream(const std::string& name) {
  return name.starts_with("/proc/") || name.starts_with("/dev/fd/") || name == "/dev/stdout" ||
         name == "/dev/stderr" || name == "/dev/stdin";
}

// True when following the link at path (link after link, a bounded number) reaches a name of a
// stream: replacing the link would put a file in place of the stream.
bool LinkLeadsToAStream(const std::string& path) {
  constexpr int kMaxHops = 40;  // the system's own limit on a chain of links
  std::string at = path;
  for (int hop = 0; hop < kMaxHops; ++hop) {
    if (NamesAStream(at)) return true;
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    std::string target(4096, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return false;
    target.resize(static_cast<std::size_t>(n));
    at = target.front() == '/' ? target : FolderOf(at) + "/" + target;
  }
  return false;
}

// True when the file's mode bits give the running user no write permission: the owner's bit for
// its owner, the group's for a member of its group, the others' bit for anyone else. The bits
// are read instead of asking the kernel, which lets the superuser write anything: a file made
// read-only is kept as cp and the shell keep it for an ordinary user, whoever runs the program.
bool ModeForbidsWriting(const struct stat& st) {
  if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) == 0;
  bool member = st.st_gid == ::getegid();
  if (!member) {
    gid_t groups[256];
    const int n = ::getgroups(static_cast<int>(std::size(groups)), groups);
    for (int i = 0; i < n; ++i) member = member || groups[i] == st.st_gid;
  }
  if (member) return (st.st_mode & S_IWGRP) == 0;
  return (st.st_mode & S_IWOTH) == 0;
}

}  // namespace

WriteResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) return Failure("(empty name)", "no file name given");
  if (path.back() == '/') return SystemFailure(path, EISDIR);

  // lstat first: a link to a file (or to nothing) is replaced as a link, so what it names is
  // kept. A link to a folder, pipe, device or a process's open stream (as /dev/stdout is) is
  // refused: replacing it would put a file where a stream or folder was meant.
  struct stat target {};
  mode_t mode = 0666;
  bool keepMode = false;
  if (::lstat(path.c_str(), &target) == 0) {
    struct stat named {};
    const bool followed = S_ISLNK(target.st_mode) && ::stat(path.c_str(), &named) == 0;
    const mode_t kind = followed ? named.st_mode : target.st_mode;
    if (S_ISDIR(kind)) return SystemFailure(path, EISDIR);
    if (S_ISREG(target.st_mode)) {
      // Renaming over a read-only file would replace it although it may not be written.
      if (ModeForbidsWriting(target) || ::access(path.c_str(), W_OK) != 0)
        return SystemFailure(path, EACCES);
      mode = target.st_mode & 07777;
      keepMode = true;
    } else if (!S_ISLNK(target.st_mode) || (followed && !S_ISREG(kind))) {
      return Failure(path, "not a regular file (a FIFO, device or socket is never written)");
    } else if (LinkLeadsToAStream(path)) {
      return Failure(path, "a link to an open stream (as /dev/stdout is), not to a file");
    }
  } else if (errno != ENOENT) {
    return SystemFailure(path, errno);
  }

  const std::string folder = FolderOf(path);
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    const int err = errno;
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0) return SystemFailure(path, errno);
    if (!S_ISDIR(dir.st_mode)) return SystemFailure(path, ENOTDIR);
    return SystemFailure(path, err);
  }

  int err = 0;
  const auto step = [&err](bool done) {
    if (!done && err == 0) err = errno;
    return done;
  };
  // mkstemp creates 0600; a new data file or picture gets the usual 0666 less the umask.
  if (!keepMode) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  bool ok = WriteAll(fd, bytes, err) && step(::fchmod(fd, mode) == 0) && step(::fsync(fd) == 0);
  ok = step(::close(fd) == 0) && ok;
  ok = ok && step(::rename(temp.c_str(), path.c_str()) == 0);
  if (!ok) {
    ::unlink(temp.c_str());
    return SystemFailure(path, err);
  }
  // The rename is durable once the folder's entry is on the disk; a folder that cannot be
  // opened or synced (some file systems refuse) does not undo a completed write.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {true, {}};
}

}  // namespace gearsim
