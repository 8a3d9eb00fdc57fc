// The GUI application object that gearsim's drawing commands need for fonts. Without a display
// it runs on the offscreen platform, so the commands work on a headless machine.
#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <memory>

namespace gearsim {

class GuiApp {
 public:
  GuiApp() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[8] = "gearsim";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace gearsim
