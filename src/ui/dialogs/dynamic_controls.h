// The four dynamic-variable scroll bars and the "UnDo" button of one window (the main window or
// a diagram window), bound to the shared register and undo stack. The bar events that the
// scroll bar itself does not report as a value (taking the focus, the end of a gesture) are
// caught here; every window's controls follow the shared state through one hub that lives under
// the program's main window.
#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "model/dynamic_variables.h"

class QPushButton;
class QScrollBar;
class QWheelEvent;
class QWidget;

namespace gearsim {

struct Workspace;
class DynamicControls;

// Keeps every window's dynamic-variable controls in step with the shared state.
class DynamicControlsHub : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // The hub of the program that `w` belongs to (created under its top-level window's parent
  // chain end on first use).
  static DynamicControlsHub* Of(QWidget* w);
  void Add(DynamicControls* c);
  void Remove(DynamicControls* c);
  // Brings every window's controls in line with the shared state.
  void SyncAll();
  // The same, once a frame: only the controls whose computed state differs from what they show.
  void RefreshAll();
  // Ends every gesture whose end is still waiting to be handled.
  void FinishPendingGestures();

 private:
  std::vector<DynamicControls*> controls_;
};

class DynamicControls : public QObject {
  Q_OBJECT
 public:
  struct Hooks {
    // After each run of a bar's change event (a diagram clears and draws).
    std::function<void()> changed;
    // After the end of a gesture (a diagram draws again).
    std::function<void()> gestureEnded;
    // After "UnDo" took back an entry (a diagram redraws).
    std::function<void()> undone;
    // After the switch (a diagram clears and redraws).
    std::function<void()> switched;
    // Shows the computed states; by default the bars and the button themselves.
    std::function<void(const DynamicControlsView&)> apply;
  };

  // `bars` are slots 1..4 from top to bottom. With `ownsBarValues` the bars' value changes are
  // taken here; otherwise the window forwards them to BarChange (the main window's bars run
  // through its control-strip state).
  DynamicControls(Workspace& ws, DynamicWindow window, std::array<QScrollBar*, 4> bars,
                  QPushButton* undo, bool ownsBarValues, Hooks hooks, QWidget* owner);
  ~DynamicControls() override;

  // The widget that takes the focus when a gesture ends ("Close", or the reverse-arm bar).
  void SetFocusTarget(QWidget* w) { focusTarget_ = w; }
  // One change of bar `slot` (1..4) to `position`; returns whether the bar must be set back to
  // 0 by the caller (always, unless it is already there).
  bool BarChange(int slot, int position);
  void UndoClick();
  void SwitchClick();
  void Sync();
  // Sync, when the computed state differs from the one last shown.
  void Refresh();
  // Ends the gestures of this window's bars whose end is still waiting to be handled.
  void FinishPendingGestures();
  DynamicWindow Window() const { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What started the gesture under way on a bar.
  enum class Gesture { None, Mouse, Key, Wheel };
  struct BarGesture {
    Gesture kind = Gesture::None;
    // The gesture is over; its end runs once the bar has handled the event that ended it.
    bool endQueued = false;
    // Wheel turns not yet making up a whole notch, in eighths of a degree.
    int wheelRest = 0;
  };

  int SlotOf(QObject* bar) const;
  BarGesture& GestureOf(int slot) { return gestures_[static_cast<std::size_t>(slot - 1)]; }
  void BeginGesture(int slot, Gesture kind);
  void QueueGestureEnd(int slot);
  void FinishPendingGesture(int slot);
  void FinishEveryWindowsGestures();
  void GestureEnd(int slot);
  bool WheelTurn(int slot, const QWheelEvent& event);

  Workspace& ws_;
  DynamicWindow window_;
  std::array<QPointer<QScrollBar>, 4> bars_;
  // The same bars as plain objects, for telling which one an event is for: an event that
  // reaches the filter while a bar is being destroyed is no longer for a QScrollBar, and looking
  // it up through bars_ would treat it as one.
  std::array<QPointer<QObject>, 4> watched_;
  QPointer<QPushButton> undo_;
  Hooks hooks_;
  QPointer<QWidget> focusTarget_;
  QPointer<DynamicControlsHub> hub_;
  std::array<BarGesture, 4> gestures_{};
  std::optional<DynamicControlsView> shown_;  // what the last Sync applied
};

// Places of a diagram window's bars and button.
void PlaceDiagramDynamicControls(std::array<QScrollBar*, 4> bars, QPushButton* undo);

}  // namespace gearsim
