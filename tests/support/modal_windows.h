// Looking at the modal windows a command opens, one after another, in a window test.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <set>

namespace gearsim::testing {

// Runs `open`, which shows a modal window (and perhaps another over it) and returns when it
// closes. Each modal window is looked at once it has stayed on top for two polls (its queued
// start-up work done), then closed.
inline void LookAtModalWindows(const std::function<void()>& open,
                               const std::function<void(QWidget&)>& look) {
  QTimer poll;
  QWidget* candidate = nullptr;
  int polls = 0;
  std::set<QWidget*> seen;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr || seen.count(top) != 0) return;
    if (top != candidate) {
      candidate = top;
      polls = 0;
      return;
    }
    if (++polls < 2) return;
    seen.insert(top);
    look(*top);
    if (auto* d = qobject_cast<QDialog*>(top)) {
      d->reject();
    } else {
      top->close();
    }
  });
  poll.start(20);
  open();
  poll.stop();
}

}  // namespace gearsim::testing
