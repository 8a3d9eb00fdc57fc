// Runs the gearsim executable from a test: the program itself with an argument vector, no shell
// between, its standard output and error captured (or standard output sent to a file, for the
// tests of failed writes). The test target defines GEARSIM_EXE as the executable's path.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gearsim::testing {

struct GearsimResult {
  int status = -1;  // the exit status; -1 when the program did not exit normally
  std::string out, err;
};

// The words of a command line written out in a test ("frame --gear corvane"), split at spaces:
// the tests' arguments contain none.
inline std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Runs `exe` with `args`. With `stdoutPath`, standard output goes to that file (opened for
// writing) instead of being captured.
inline GearsimResult RunProgram(const std::string& exe, const std::vector<std::string>& args,
                                const std::string& stdoutPath = {}) {
  int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
  if (::pipe(outPipe) != 0) return {};
  if (::pipe(errPipe) != 0) {
    ::close(outPipe[0]);
    ::close(outPipe[1]);
    return {};
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    int out = outPipe[1];
    if (!stdoutPath.empty()) {
      out = ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0) ::_exit(127);
    }
    ::dup2(out, STDOUT_FILENO);
    ::dup2(errPipe[1], STDERR_FILENO);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  GearsimResult result;
  if (pid < 0) {
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    return result;
  }
  // Both pipes are read as they fill, so a program writing much to one never blocks on it.
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& f : fds)
    if (f.fd >= 0) ::close(f.fd);
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

#ifdef GEARSIM_EXE
inline GearsimResult RunGearsim(const std::vector<std::string>& args,
                                const std::string& stdoutPath = {}) {
  return RunProgram(GEARSIM_EXE, args, stdoutPath);
}
inline GearsimResult RunGearsim(std::string_view line, const std::string& stdoutPath = {}) {
  return RunProgram(GEARSIM_EXE, Words(line), stdoutPath);
}
#endif

}  // namespace gearsim::testing
