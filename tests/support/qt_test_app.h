// The one QApplication of a window test executable.
#pragma once

#include <QApplication>

namespace gearsim::testing {

// Created on first use and never destroyed: QTest's pointing devices and Qt Multimedia's
// threads are torn down by static destructors at exit, after which a destroyed application
// object makes the process crash on its way out.
inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "gearsim_ui_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace gearsim::testing
