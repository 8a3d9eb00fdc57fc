// Headless Chromium for the tests that look at a page as a user's browser draws it: where the
// browser is, and the one way of starting it, which loads a local file and writes a screenshot.
// The browser runs in a process group of its own with a fresh profile and home in the test's
// scratch folder, its output goes to a log file (its complaints about a missing session bus and
// the like are noise, never a failure), and a run that outlasts its time limit is killed with
// everything it started.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace gearsim::testing {

// The setting that names the browser; without it the browser is looked up on PATH.
inline constexpr const char* kBrowserSetting = "GEARSIM_CHROMIUM";
inline constexpr const char* kBrowserName = "chromium";

struct BrowserLookup {
  std::string path;     // the browser to run; empty when none was found
  std::string problem;  // set when the setting names no program: a fault, not a missing browser
};

inline bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

inline BrowserLookup FindBrowser() {
  if (const char* set = std::getenv(kBrowserSetting); set != nullptr && *set != '\0') {
    if (IsExecutableFile(set)) return {set, {}};
    return {{}, std::string(kBrowserSetting) + "=" + set + " is no program that can be run"};
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    if (dir.empty()) continue;
    const std::string candidate = std::string(dir) + "/" + kBrowserName;
    if (IsExecutableFile(candidate)) return {candidate, {}};
  }
  return {};
}

struct BrowserRun {
  bool started = false;       // the browser process could be started
  bool timedOut = false;      // it outlasted the limit and was killed
  int status = -1;            // its exit status; -1 when it did not exit normally
  std::filesystem::path log;  // its standard output and error
};

// The browser's flags: headless, no first-run or background traffic, a profile of this run's own,
// the page drawn at one device pixel per CSS pixel. Chromium's sandbox refuses to start as root,
// so only then is it turned off.
inline std::vector<std::string> BrowserArguments(const std::filesystem::path& profile,
                                                 const std::string& url,
                                                 const std::filesystem::path& png, int width,
                                                 int height) {
  std::vector<std::string> args{
      "--headless",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--hide-scrollbars",
      "--force-device-scale-factor=1",
      "--user-data-dir=" + profile.string(),
      "--window-size=" + std::to_string(width) + "," + std::to_string(height),
      "--screenshot=" + png.string()};
  if (::geteuid() == 0) args.push_back("--no-sandbox");
  args.push_back(url);
  return args;
}

// Opens the local file `page` in `browser` with a window of width x height and writes the
// screenshot to `png`. Everything the browser writes stays under `scratch`.
inline BrowserRun TakeScreenshot(const std::string& browser, const std::filesystem::path& page,
                                 const std::filesystem::path& png, int width, int height,
                                 const std::filesystem::path& scratch, std::chrono::seconds limit) {
  BrowserRun run;
  const std::filesystem::path profile = scratch / "browser-profile";
  const std::filesystem::path home = scratch / "browser-home";
  std::error_code ec;
  std::filesystem::remove_all(profile, ec);
  std::filesystem::create_directories(profile, ec);
  std::filesystem::create_directories(home, ec);
  run.log = scratch / "browser.log";

  std::vector<std::string> args = BrowserArguments(
      profile, "file://" + std::filesystem::absolute(page).string(), png, width, height);
  args.insert(args.begin(), browser);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The environment is the test's own with home and caches moved into the scratch folder, built
  // before the fork so that the child only opens the log and starts the browser.
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view v(*e);
    if (v.starts_with("HOME=") || v.starts_with("XDG_CONFIG_HOME=") ||
        v.starts_with("XDG_CACHE_HOME="))
      continue;
    env.emplace_back(v);
  }
  env.push_back("HOME=" + home.string());
  env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
  env.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string logPath = run.log.string();

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_RDONLY);
    if (log < 0 || null < 0) ::_exit(127);
    ::dup2(null, STDIN_FILENO);
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (pid < 0) return run;
  ::setpgid(pid, pid);  // also here, so that the group exists before anything is killed
  run.started = true;

  // The browser is waited for without being reaped, so that its process group cannot have gone
  // to another program by the time the helpers it left behind are killed with it.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    siginfo_t info{};
    const int waited = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    if (waited == 0 && info.si_pid == pid) break;
    if (waited < 0 && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(-pid, SIGKILL);
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  if (!run.timedOut && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  return run;
}

}  // namespace gearsim::testing
