// Binding of one window's dynamic-variable bars and "UnDo" button to the shared state.
#include "ui/dialogs/dynamic_controls.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <array>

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

void DynamicControls::GestureEnd(int slot) {
  DynamicBarGestureEnd(ws_.dynamic, slot);
  // The next use of the bar refocuses it and takes a fresh value at focus.
  if (focusTarget_ != nullptr) focusTarget_->setFocus(Qt::OtherFocusReason);
  if (hub_ != nullptr) hub_->SyncAll();
  if (hooks_.gestureEnded) hooks_.gestureEnded();
}

void DynamicControls::EndKeyGesture(int slot) {
  bool& pending = keyGesture_[static_cast<std::size_t>(slot - 1)];
  if (!pending) return;  // the release and the loss of focus both end it; the first one counts
  pending = false;
  GestureEnd(slot);
}

void DynamicControls::UndoClick() {
  const bool undone = UndoButtonClick(ws_, window_);
  if (hub_ != nullptr) {
    hub_->SyncAll();
  } else {
    Sync();
  }
  if (undone && hooks_.undone) hooks_.undone();
}

void DynamicControls::SwitchClick() {
  ToggleDynamicVariables(ws_.dynamic);
  if (hub_ != nullptr) {
    hub_->SyncAll();
  } else {
    Sync();
  }
  if (hooks_.switched) hooks_.switched();
}

void DynamicControls::Sync() {
  const DynamicControlsView view = DynamicControlsOf(ws_.dynamic, window_);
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
  switch (event->type()) {
    case QEvent::FocusIn: DynamicBarFocus(ws_.dynamic, slot); break;
    case QEvent::MouseButtonRelease:
      // The right button does not scroll a bar, so it ends no gesture.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) break;
      // Let the bar finish its own release first (a dragged thumb), then end the gesture.
      QMetaObject::invokeMethod(
          this, [this, slot] { GestureEnd(slot); }, Qt::QueuedConnection);
      break;
    case QEvent::KeyPress:
      // A key gesture lasts while the key is held (its repeats move the bar on) and ends when
      // it is released; a diagram's redraw takes the focus off the bar at the first change, so
      // there the release goes elsewhere and losing the focus ends the gesture instead.
      if (IsBarKey(static_cast<QKeyEvent*>(event)->key()))
        keyGesture_[static_cast<std::size_t>(slot - 1)] = true;
      break;
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (IsBarKey(key->key()) && !key->isAutoRepeat())
        QMetaObject::invokeMethod(
            this, [this, slot] { EndKeyGesture(slot); }, Qt::QueuedConnection);
      break;
    }
    case QEvent::FocusOut:
      if (keyGesture_[static_cast<std::size_t>(slot - 1)])
        QMetaObject::invokeMethod(
            this, [this, slot] { EndKeyGesture(slot); }, Qt::QueuedConnection);
      break;
    case QEvent::Wheel:
      // A wheel turn reaches the bar without giving it the focus: it is a gesture of its own,
      // starting from the value the bar is about to change.
      if (!static_cast<QWidget*>(watched)->isEnabled()) break;
      DynamicBarFocus(ws_.dynamic, slot);
      QMetaObject::invokeMethod(
          this, [this, slot] { GestureEnd(slot); }, Qt::QueuedConnection);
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
