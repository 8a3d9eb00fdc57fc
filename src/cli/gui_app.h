// The GUI application object that gearsim's drawing commands need for fonts. Without a display
// it runs on the offscreen platform, so the commands work on a headless machine. Without a
// runtime folder (XDG_RUNTIME_DIR unset, as for root on a server) it makes a private one for
// the run, so that Qt has one to use and stderr carries only gearsim's own messages.
#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

namespace gearsim {

class GuiApp {
 public:
  GuiApp() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
      // Created with mode 0700, the mode Qt requires of a runtime folder; removed at the end.
      runtimeDir_ = std::make_unique<QTemporaryDir>();
      if (runtimeDir_->isValid()) qputenv("XDG_RUNTIME_DIR", runtimeDir_->path().toLocal8Bit());
    }
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  ~GuiApp() {
    app_.reset();
    if (runtimeDir_) qunsetenv("XDG_RUNTIME_DIR");
  }
  GuiApp(const GuiApp&) = delete;
  GuiApp& operator=(const GuiApp&) = delete;

 private:
  int argc_ = 1;
  char name_[8] = "gearsim";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QTemporaryDir> runtimeDir_;
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace gearsim
