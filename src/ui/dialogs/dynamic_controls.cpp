// Binding of one window's dynamic-variable bars and "UnDo" button to the shared state.
#include "ui/dialogs/dynamic_controls.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "model/workspace.h"

namespace gearsim {

namespace {

constexpr const char* kHubName = "DynamicControlsHub";

// The names of each window's bars (with the slot number appended) and of its "UnDo" button, by
// DynamicWindow.
struct ControlNames {
  const char* bar;
  const char* undo;
};
// clang-format off
constexpr std::array<ControlNames, kDynamicWindowCount> kControlNames{{
    {"SBDynVar", "UnDoDn"},
    {"SBDynVarS", "UnDoDnS"},
    {"SBDynVarO", "UnDoDnO"},
    {"SBDynVarST", "UnDoDnSt"},
    {"SBDynVarP", "UnDoDnP"},
}};
// clang-format on

// Bars of every window: -200..200, arrow 1, track 10, at rest at 0.
void SetUpBar(QScrollBar* bar) {
  bar->setRange(-200, 200);
  bar->setSingleStep(1);
  bar->setPageStep(10);
  bar->setValue(0);
}

// The keys that move a focused bar.
bool IsBarKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
  }
}

}  // namespace

DynamicControlsHub* DynamicControlsHub::Of(QWidget* w) {
  QWidget* root = w;
  while (root != nullptr && root->parentWidget() != nullptr) root = root->parentWidget();
  if (root == nullptr) return nullptr;
  auto* hub = root->findChild<DynamicControlsHub*>(kHubName, Qt::FindDirectChildrenOnly);
  if (hub == nullptr) {
    hub = new DynamicControlsHub(root);
    hub->setObjectName(kHubName);
  }
  return hub;
}

void DynamicControlsHub::Add(DynamicControls* c) { controls_.push_back(c); }

void DynamicControlsHub::Remove(DynamicControls* c) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

void DynamicControlsHub::SyncAll() {
  for (DynamicControls* c : controls_) c->Sync();
}

void DynamicControlsHub::RefreshAll() {
  for (DynamicControls* c : controls_) c->Refresh();
}

void DynamicControlsHub::FinishPendingGestures() {
  // Ending a gesture syncs every window but adds or removes none, so the list stays as it is.
  for (DynamicControls* c : controls_) c->FinishPendingGestures();
}

DynamicControls::DynamicControls(Workspace& ws, DynamicWindow window,
                                 std::array<QScrollBar*, 4> bars, QPushButton* undo,
                                 bool ownsBarValues, Hooks hooks, QWidget* owner)
    : QObject(owner), ws_(ws), window_(window), undo_(undo), hooks_(std::move(hooks)) {
  const ControlNames& names = kControlNames[static_cast<std::size_t>(window)];
  if (undo_ != nullptr && undo_->objectName().isEmpty()) undo_->setObjectName(names.undo);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    QScrollBar* bar = bars[i];
    bars_[i] = bar;
    watched_[i] = bar;
    if (bar == nullptr) continue;
    if (bar->objectName().isEmpty()) bar->setObjectName(QString("%1%2").arg(names.bar).arg(i + 1));
    // A click gives the bar the focus, which records the value an undo returns to.
    bar->setFocusPolicy(Qt::StrongFocus);
    // The right arrow key moves the value up, as the right arrow button does.
    bar->setInvertedControls(false);
    // The bar's own context menu ("Scroll here", "Left edge", ...) would move the dimension with
    // no end of gesture, so no undo entry; the bars offer none.
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    bar->installEventFilter(this);
    if (ownsBarValues) {
      SetUpBar(bar);
      const int slot = static_cast<int>(i) + 1;
      connect(bar, &QScrollBar::valueChanged, this, [this, bar, slot](int position) {
        if (BarChange(slot, position)) bar->setValue(0);  // runs this handler once more with 0
        if (hooks_.changed) hooks_.changed();
      });
    }
  }
  if (undo_ != nullptr) connect(undo_, &QPushButton::clicked, this, &DynamicControls::UndoClick);
  hub_ = DynamicControlsHub::Of(owner);
  if (hub_ != nullptr) hub_->Add(this);
  Sync();
}

DynamicControls::~DynamicControls() {
  if (hub_ != nullptr) hub_->Remove(this);
}

bool DynamicControls::BarChange(int slot, int position) {
  DynamicBarChange(ws_, slot, position);
  return position != 0;
}

// A new gesture on a bar first ends the one before if its end is still waiting: events come
// faster than a redrawing diagram handles them, and the earlier entry must hold the value that
// gesture started from, and this one the value it left. The value an undo returns to is taken
// here, as when the bar takes the focus: it is the value this gesture starts from even when the
// bar kept the focus since an earlier one.
void DynamicControls::BeginGesture(int slot, Gesture kind) {
  FinishPendingGesture(slot);
  BarGesture& g = GestureOf(slot);
  if (g.kind != Gesture::None) return;  // a gesture under way goes on
  // Ending the gesture before moved the focus on; a click or key on the bar takes it back, so
  // that its keys and the end of this gesture reach the bar.
  QScrollBar* bar = bars_[static_cast<std::size_t>(slot - 1)];
  if (kind != Gesture::Wheel && bar != nullptr && !bar->hasFocus())
    bar->setFocus(Qt::MouseFocusReason);
  g.kind = kind;
  DynamicBarFocus(ws_.dynamic, slot);
}

void DynamicControls::QueueGestureEnd(int slot) {
  BarGesture& g = GestureOf(slot);
  if (g.kind == Gesture::None || g.endQueued) return;
  g.endQueued = true;
  QMetaObject::invokeMethod(
      this, [this, slot] { FinishPendingGesture(slot); }, Qt::QueuedConnection);
}

void DynamicControls::FinishPendingGesture(int slot) {
  BarGesture& g = GestureOf(slot);
  if (!g.endQueued) return;
  g.kind = Gesture::None;
  g.endQueued = false;
  GestureEnd(slot);
}

void DynamicControls::FinishPendingGestures() {
  for (int slot = 1; slot <= kDynamicSlots; ++slot) FinishPendingGesture(slot);
}

void DynamicControls::FinishEveryWindowsGestures() {
  if (hub_ != nullptr) {
    hub_->FinishPendingGestures();
  } else {
    FinishPendingGestures();
  }
}

void DynamicControls::GestureEnd(int slot) {
  DynamicBarGestureEnd(ws_.dynamic, slot);
  // The next use of the bar refocuses it and takes a fresh value at focus.
  if (focusTarget_ != nullptr) focusTarget_->setFocus(Qt::OtherFocusReason);
  if (hub_ != nullptr) hub_->SyncAll();
  if (hooks_.gestureEnded) hooks_.gestureEnded();
}

// A wheel notch is one arrow click: the platform's step of several lines would hand the step
// rule the same position at every notch, which moves nothing after the first. Part of a notch
// (a fine-grained wheel) waits for the rest; a turn that makes no whole notch is no gesture.
// Returns whether the event was taken.
bool DynamicControls::WheelTurn(int slot, const QWheelEvent& event) {
  QScrollBar* bar = bars_[static_cast<std::size_t>(slot - 1)];
  if (bar == nullptr || !bar->isEnabled()) return false;
  // The platform's direction: a turn away from the user or to the right moves the bar up.
  const QPoint angle = event.angleDelta();
  int delta = std::abs(angle.x()) > std::abs(angle.y()) ? -angle.x() : angle.y();
  if (event.inverted()) delta = -delta;
  constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
  // A turn of many notches at once moves at most one track click's worth.
  constexpr int kMostNotches = 10;
  BarGesture& g = GestureOf(slot);
  const long long turned = static_cast<long long>(g.wheelRest) + delta;
  const long long notches = std::clamp<long long>(turned / kNotch, -kMostNotches, kMostNotches);
  g.wheelRest = static_cast<int>(std::clamp<long long>(turned - notches * kNotch, -kNotch, kNotch));
  if (notches == 0) return true;
  BeginGesture(slot, Gesture::Wheel);
  const auto action =
      notches > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
  for (long long i = 0; i < std::abs(notches); ++i) bar->triggerAction(action);
  QueueGestureEnd(slot);
  return true;
}

void DynamicControls::UndoClick() {
  // A gesture whose end is still waiting is the newest change: "UnDo" takes that one back.
  FinishEveryWindowsGestures();
  const bool undone = UndoButtonClick(ws_, window_);
  if (hub_ != nullptr) {
    hub_->SyncAll();
  } else {
    Sync();
  }
  if (undone && hooks_.undone) hooks_.undone();
}

void DynamicControls::SwitchClick() {
  FinishEveryWindowsGestures();
  ToggleDynamicVariables(ws_.dynamic);
  if (hub_ != nullptr) {
    hub_->SyncAll();
  } else {
    Sync();
  }
  if (hooks_.switched) hooks_.switched();
}

void DynamicControls::Refresh() {
  if (shown_ != DynamicControlsOf(ws_.dynamic, window_)) Sync();
}

void DynamicControls::Sync() {
  const DynamicControlsView view = DynamicControlsOf(ws_.dynamic, window_);
  shown_ = view;
  if (hooks_.apply) {
    hooks_.apply(view);
    return;
  }
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    if (bars_[i] == nullptr) continue;
    bars_[i]->setVisible(view.barVisible[i]);
    bars_[i]->setEnabled(view.barEnabled[i]);
  }
  if (undo_ != nullptr) {
    undo_->setVisible(view.undoVisible);
    undo_->setEnabled(view.undoEnabled);
  }
}

int DynamicControls::SlotOf(QObject* bar) const {
  for (std::size_t i = 0; i < watched_.size(); ++i)
    if (watched_[i] == bar) return static_cast<int>(i) + 1;
  return 0;
}

bool DynamicControls::eventFilter(QObject* watched, QEvent* event) {
  const int slot = SlotOf(watched);
  if (slot == 0) return QObject::eventFilter(watched, event);
  BarGesture& g = GestureOf(slot);
  switch (event->type()) {
    case QEvent::FocusIn:
      // A diagram's redraw takes the focus off the bar, so a quick click gives it back before
      // the end of the click before has run: that end comes first.
      FinishPendingGesture(slot);
      if (g.kind == Gesture::None) DynamicBarFocus(ws_.dynamic, slot);
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The right button does not scroll a bar, so it starts no gesture.
      if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        BeginGesture(slot, Gesture::Mouse);
      break;
    case QEvent::MouseButtonRelease:
      // Let the bar finish its own release first (a dragged thumb), then end the gesture.
      if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton && g.kind == Gesture::Mouse)
        QueueGestureEnd(slot);
      break;
    case QEvent::KeyPress:
      // A key gesture lasts while the key is held (its repeats move the bar on) and ends when
      // it is released; a diagram's redraw takes the focus off the bar at the first change, so
      // there the release goes elsewhere and losing the focus ends the gesture instead.
      if (IsBarKey(static_cast<QKeyEvent*>(event)->key())) BeginGesture(slot, Gesture::Key);
      break;
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (IsBarKey(key->key()) && !key->isAutoRepeat() && g.kind == Gesture::Key)
        QueueGestureEnd(slot);
      break;
    }
    case QEvent::FocusOut:
      if (g.kind == Gesture::Key) QueueGestureEnd(slot);
      break;
    case QEvent::Wheel:
      // A wheel turn reaches the bar without giving it the focus: each notch is a gesture of its
      // own, starting from the value the bar is about to change.
      if (WheelTurn(slot, *static_cast<QWheelEvent*>(event))) return true;
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

void PlaceDiagramDynamicControls(std::array<QScrollBar*, 4> bars, QPushButton* undo) {
  constexpr int kBarX = 112;
  constexpr std::array<int, 4> kBarY{3, 15, 27, 39};
  for (std::size_t i = 0; i < bars.size(); ++i)
    if (bars[i] != nullptr) bars[i]->setGeometry(kBarX, kBarY[i], 121, 10);
  if (undo != nullptr) undo->setGeometry(110, 50, 40, 16);
}

}  // namespace gearsim
