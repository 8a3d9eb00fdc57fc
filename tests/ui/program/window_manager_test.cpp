// Where the windows open under a real window manager, on a 1600 x 1200 screen: the test starts
// its own X server (Xvfb, on a display it picks free) and window manager (openbox), runs itself
// there on the xcb platform, and stops both. Skipped where either program is missing.
//
// On the server: with the small font and then the large one, the dimension dialogs and the
// Valve Events window open wholly on the screen and, where the screen has room beside the main
// window, off it; the maximised main window shows the frame centred.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/program.h"
#include "gears/gear_catalog.h"
#include "model/workspace.h"
#include "support/modal_windows.h"
#include "support/qt_test_app.h"
#include "ui/main/main_form.h"
#include "ui/main/window_placement.h"

extern char** environ;

namespace gearsim {
namespace {

constexpr const char* kChildVariable = "GEARSIM_WINDOW_MANAGER_CHILD";

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string rest = path != nullptr ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string folder = rest.substr(0, colon);
    if (::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    rest = rest.substr(colon + 1);
  }
  return false;
}

// Starts `argv` with `extra` added to the environment; the process id, or -1.
pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& extra) {
  std::vector<std::string> env(extra);
  const auto named = [&](const char* entry) {
    const std::string_view e(entry);
    for (const std::string& x : extra)
      if (e.substr(0, x.find('=') + 1) == std::string_view(x).substr(0, x.find('=') + 1))
        return true;
    return false;
  };
  for (char** e = environ; *e != nullptr; ++e)
    if (!named(*e)) env.emplace_back(*e);
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) return -1;
  return pid;
}

// Waits for the process to end, at most `limit`; kills it after that. Its exit status, or -1.
int Finish(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  if (Finish(pid, std::chrono::seconds(5)) == -1) return;
}

// Starts Xvfb on a display it finds free itself (so that two runs at once never share one) and
// reads the display's number from it, waiting at most 10 s; -1 when it did not start.
int StartServer(pid_t& server) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  server = Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1200x24",
                  "-nolisten", "tcp"},
                 {});
  ::close(fds[1]);
  std::string number;
  pollfd readable{fds[0], POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (server > 0 && number.find('\n') == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    if (::poll(&readable, 1, 100) <= 0) continue;
    char c = 0;
    if (::read(fds[0], &c, 1) != 1) break;
    number += c;
  }
  ::close(fds[0]);
  if (number.find('\n') == std::string::npos || number.size() < 2) return -1;
  return std::stoi(number);
}

std::filesystem::path ShotsFolder() {
  const char* named = std::getenv("GEARSIM_WINDOW_SHOTS");
  std::filesystem::path folder = named != nullptr && *named != 0
                                     ? std::filesystem::path(named)
                                     : std::filesystem::path(::testing::TempDir()) / "xcb_shots";
  std::filesystem::create_directories(folder);
  return folder;
}

void Settle(int ms = 400) { QTest::qWait(ms); }

// Waits until the window manager has done with the window: its frame the same over three
// looks 200 ms apart (at most 10 s). A loaded machine's window manager may answer a resize only
// after a pause, so one unchanged look is not enough.
void SettlePlacement(const QWidget& w) {
  QRect last = w.frameGeometry();
  int same = 0;
  for (int i = 0; i < 50 && same < 3; ++i) {
    QTest::qWait(200);
    const QRect now = w.frameGeometry();
    same = now == last ? same + 1 : 0;
    last = now;
  }
}

// What the child checks on the server.
void CheckPlacement() {
  // The help windows read their instruction files from the working directory.
  ASSERT_EQ(::chdir(GEARSIM_ASSETS_DIR), 0);
  testing::TestApp();
  const std::filesystem::path shots = ShotsFolder();
  auto gear = MakeGear("corvane");
  Workspace ws(*gear);
  StartUp(ws);
  TMainForm form(ws);
  form.Stop();
  WireProgram(form, ws, *gear);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.Timer1Timer();
  Settle();
  const QRect screen = form.screen()->availableGeometry();
  ASSERT_GE(screen.width(), 1600);

  const auto shoot = [&](const std::string& name) {
    form.screen()->grabWindow(0).save(QString::fromStdString((shots / (name + ".png")).string()));
  };
  // `clear`: the window sizes itself to the room beside the main window, so it must not cover it.
  const auto checkBeside = [&](QWidget& w, const std::string& what, bool clear = false) {
    SettlePlacement(form);
    const QRect main = form.frameGeometry();
    const QRect placed = w.frameGeometry();
    EXPECT_TRUE(screen.contains(placed))
        << what << " runs off the screen: " << placed.x() << "," << placed.y() << " "
        << placed.width() << "x" << placed.height();
    if (clear || PlaceBeside(main, placed.size(), screen).has_value()) {
      EXPECT_FALSE(placed.intersects(main))
          << what << " covers the main window: " << placed.x() << "," << placed.y() << " "
          << placed.width() << "x" << placed.height() << " over " << main.x() << "," << main.y()
          << " " << main.width() << "x" << main.height();
    }
    shoot(what);
  };
  for (const bool large : {false, true}) {
    if (large) {
      form.RunCommand(MainCommand::LargeFont);
      form.Timer1Timer();
      SettlePlacement(form);  // the main window grows too
    }
    const std::string size = large ? "large" : "small";
    for (const auto& [command, name] :
         {std::pair{MainCommand::FrameDimensions, "FrameDimensions"},
          std::pair{MainCommand::CylinderDimensions, "CylinderDimensions"}})
      testing::LookAtModalWindows([&, c = command] { form.RunCommand(c); },
                                  [&, n = name](QWidget& w) {
                                    // Once the window manager has placed it.
                                    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
                                    SettlePlacement(w);
                                    checkBeside(w, std::string("xcb-") + size + "-" + n);
                                  });
    form.RunCommand(MainCommand::ValveEvents);
    if (auto* events = form.findChild<QWidget*>("TValveEvents")) {
      ASSERT_TRUE(QTest::qWaitForWindowExposed(events));
      SettlePlacement(*events);
      checkBeside(*events, "xcb-" + size + "-ValveEvents", true);
      events->close();
      Settle(200);
    }
  }
  // The main window at the top left, at both sizes: the windows the toolkit would centre on it
  // (their title bars then above the screen) open beside it, where the screen has room. Every
  // window those commands open is looked at, the positions dialog over a diagram too.
  form.RunCommand(MainCommand::ReferPoints);  // Draw Lines needs the reference points
  for (const bool large : {true, false}) {
    if (!large) form.RunCommand(MainCommand::LargeFont);
    form.move(screen.topLeft());
    form.Timer1Timer();
    SettlePlacement(form);
    const std::string size = large ? "large" : "small";
    for (const auto& [command, name] : {std::pair{MainCommand::DrawLinesCircles, "DrawLines"},
                                        std::pair{MainCommand::PortOpenClose, "Port"},
                                        std::pair{MainCommand::SteamDiagram, "Steam"}}) {
      int looked = 0;
      testing::LookAtModalWindows(
          [&, c = command] { form.RunCommand(c); },
          [&, n = name](QWidget& w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
            SettlePlacement(w);
            checkBeside(w, "xcb-top-" + size + "-" + n + "-" + std::to_string(++looked));
          });
      EXPECT_GE(looked, 1) << name << " opened no window";
    }
  }
  // Maximised, the window shows the frame centred with the strip on it.
  form.showMaximized();
  Settle();
  SettlePlacement(form);
  form.Timer1Timer();
  Settle(200);
  const QWidget* view = form.FrameWidget();
  const QWidget* client = view->parentWidget();
  EXPECT_GT(client->width(), 1280);
  EXPECT_EQ(view->x(), (client->width() - 1280) / 2);
  EXPECT_EQ(view->width(), 1280);
  shoot("xcb-large-MainMaximised");
}

TEST(WindowManager, WindowsOpenBesideTheMainWindowAndOnTheScreen) {
  if (std::getenv(kChildVariable) != nullptr) {
    CheckPlacement();
    return;
  }
  if (!OnPath("Xvfb") || !OnPath("openbox")) GTEST_SKIP() << "Xvfb or openbox not installed";
  pid_t server = -1;
  const int n = StartServer(server);
  if (n < 0) {
    Stop(server);
    GTEST_SKIP() << "Xvfb did not start";
  }
  // Appended, not ":" + a temporary, on which g++ 12 warns falsely at -O2 (-Wrestrict).
  std::string display = ":";
  display += std::to_string(n);
  const pid_t manager = Start({"openbox", "--sm-disable"}, {"DISPLAY=" + display});
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));

  char self[4096] = {};
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(length, 0);
  const pid_t child =
      Start({self, "--gtest_filter=WindowManager.*"},
            {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", std::string(kChildVariable) + "=1"});
  const int status = child > 0 ? Finish(child, std::chrono::seconds(90)) : -1;
  Stop(manager);
  Stop(server);
  EXPECT_EQ(status, 0) << "the checks on the X server failed (see above)";
}

}  // namespace
}  // namespace gearsim
