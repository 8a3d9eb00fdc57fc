// Placement of the program's windows beside the main window.
#include "ui/main/window_placement.h"

#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>

namespace gearsim {

namespace {

// Measures the window manager's border as the gap between the owner window's frame and its client
// area, in QMargins order: left, top, right, bottom. With the frame's left edge at 100 and the
// client's at 108, the left margin is 8.
QMargins DecorationOf(const QWidget& owner) {
  const QWidget* window = owner.window();
  const QRect inner = window->geometry();
  const QRect outer = window->frameGeometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// The four rooms beside `window` on `screen`: right, left, below, above, each the whole strip
// of the screen on that side.
std::array<QRect, 4> RoomsBeside(const QRect& window, const QRect& screen) {
  // QRect's right() and bottom() are the last pixels inside, hence the + 1 and - 1. On a screen
  // 0..1919 wide, a window over 100..1199 leaves 1200..1919 (720 pixels) on the right and 0..99 on
  // the left. A window touching an edge leaves a room of width or height 0 there.
  return {QRect(QPoint(window.right() + 1, screen.top()), screen.bottomRight()),
          QRect(screen.topLeft(), QPoint(window.left() - 1, screen.bottom())),
          QRect(QPoint(screen.left(), window.bottom() + 1), screen.bottomRight()),
          QRect(screen.topLeft(), QPoint(screen.right(), window.top() - 1))};
}

}  // namespace

namespace {

// Beside the window's frame on the right, on the left, below and above: level with its top (or
// left) edge, moved into the screen where it would stick out there.
std::array<QPoint, 4> CandidatesBeside(const QRect& window, const QSize& dialog,
                                       const QRect& screen) {
  // The dialog may start no lower than screen.bottom() + 1 - its height: on a screen 0..1079 high,
  // a 600 high dialog beside a window whose top is 700 goes up to 480.
  auto clampY = [&](int y) {
    return std::max(screen.top(), std::min(y, screen.bottom() + 1 - dialog.height()));
  };
  auto clampX = [&](int x) {
    return std::max(screen.left(), std::min(x, screen.right() + 1 - dialog.width()));
  };
  // Only the direction along the window's edge is clamped. The other one may leave the screen,
  // which is how PlaceBeside sees that a side has no room.
  return {QPoint{window.right() + 1, clampY(window.top())},
          QPoint{window.left() - dialog.width(), clampY(window.top())},
          QPoint{clampX(window.left()), window.bottom() + 1},
          QPoint{clampX(window.left()), window.top() - dialog.height()}};
}

}  // namespace

// The first candidate that fits wins, so the order of CandidatesBeside is the order of preference.
std::optional<QPoint> PlaceBeside(const QRect& window, const QSize& dialog, const QRect& screen) {
  for (const QPoint& at : CandidatesBeside(window, dialog, screen))
    if (screen.contains(QRect(at, dialog))) return at;
  return std::nullopt;
}

// Pushes each candidate back onto the screen, which may slide it over the window, and keeps the
// one with the smallest overlap.
QPoint PlaceLeastOver(const QRect& window, const QSize& dialog, const QRect& screen) {
  QPoint best;
  // -1 means that no candidate has been measured yet; a real overlap is 0 or more.
  long long least = -1;
  for (const QPoint& candidate : CandidatesBeside(window, dialog, screen)) {
    const QPoint at = KeepOnScreen(candidate, dialog, screen);
    const QRect covered = QRect(at, dialog) & window;
    const long long area = covered.isEmpty() ? 0 : 1LL * covered.width() * covered.height();
    // The strict comparison keeps the earlier candidate on a tie, so right is preferred to left,
    // then below, then above.
    if (least < 0 || area < least) {
      least = area;
      best = at;
    }
  }
  return best;
}

QPoint KeepOnScreen(QPoint at, const QSize& frame, const QRect& screen) {
  // The outer max is applied last, so a frame wider than the screen starts at its left edge. On a
  // screen 0..1919, a 500 wide frame asked for at 1600 moves to 1420.
  at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - frame.width())));
  at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - frame.height())));
  return at;
}

// All sizes here are frame sizes. Rooms are compared by the size the window would get in them, not
// by their own area.
QSize SizeForRoomBeside(const QRect& window, const QSize& wanted, const QSize& least,
                        const QRect& screen) {
  QSize best;
  for (const QRect& room : RoomsBeside(window, screen)) {
    // A room must hold the least size in both directions: with a least of 300 x 200, a strip 1920
    // x 180 is passed over.
    if (room.width() < least.width() || room.height() < least.height()) continue;
    const QSize fits = wanted.boundedTo(room.size());
    // A default QSize is empty, so the first room that qualifies is taken; later ones must give a
    // larger area.
    if (best.isEmpty() || fits.width() * fits.height() > best.width() * best.height()) best = fits;
  }
  return best.isEmpty() ? wanted : best;
}

QSize FrameSizeOf(const QSize& client, const QWidget& owner) {
  return client.grownBy(DecorationOf(owner));
}

// The dialog must already have its final size, since its frame is worked out from dialog.size().
void PlaceBesideOwner(QWidget& dialog, const QWidget& owner) {
  const QWidget* window = owner.window();
  const QScreen* screen = window->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QSize frame = FrameSizeOf(dialog.size(), owner);
  // A move() places the frame's corner.
  const QRect main = window->frameGeometry();
  // The argument of value_or is worked out in either case, but is used only when no side has room.
  dialog.move(PlaceBeside(main, frame, area).value_or(PlaceLeastOver(main, frame, area)));
}

void FitBesideOwner(QWidget& window, const QWidget& owner, const QSize& wanted,
                    const QSize& least) {
  const QScreen* screen = owner.window()->screen();
  if (screen == nullptr) return;
  const QMargins decoration = DecorationOf(owner);
  // The rooms are measured for whole frames, so the decoration is added to both client sizes here
  // and taken off again before resize(), which takes a client size.
  const QSize frame = SizeForRoomBeside(owner.window()->frameGeometry(), wanted.grownBy(decoration),
                                        least.grownBy(decoration), screen->availableGeometry());
  window.resize(frame.shrunkBy(decoration));
  // Has to follow the resize, because the placement reads the window's new size.
  PlaceBesideOwner(window, owner);
}

void CentreOverWindow(QWidget& dialog, const QWidget& over) {
  const QWidget* window = over.window();
  const QScreen* screen = window->screen();
  if (screen == nullptr) return;
  const QSize frame = FrameSizeOf(dialog.size(), over);
  const QRect under = window->frameGeometry();
  // Half of the difference in size goes on each side: a 400 wide frame over a 1000 wide window at
  // x 100 starts at 400. A frame larger than the window starts outside it, and KeepOnScreen then
  // corrects what leaves the screen.
  const QPoint middle(under.x() + (under.width() - frame.width()) / 2,
                      under.y() + (under.height() - frame.height()) / 2);
  dialog.move(KeepOnScreen(middle, frame, screen->availableGeometry()));
}

void KeepOnOwnersScreen(QWidget& dialog, const QWidget& owner) {
  const QScreen* screen = owner.window()->screen();
  if (screen == nullptr) return;
  // For a top-level window pos() is the frame's corner, the same point that move() sets, so the
  // two can be compared directly.
  const QPoint at =
      KeepOnScreen(dialog.pos(), FrameSizeOf(dialog.size(), owner), screen->availableGeometry());
  if (at != dialog.pos()) dialog.move(at);
}

void OpeningPlace::BeforeShowing(QWidget& window, const QWidget& owner, QSizeF fontScale,
                                 const std::function<void()>& besideOwner) {
  // A default QSizeF is -1 x -1, so with positive factors the first showing does not match and the
  // window is placed beside its owner.
  if (placedAtScale_ == fontScale) {
    KeepOnOwnersScreen(window, owner);
    return;
  }
  placedAtScale_ = fontScale;
  if (besideOwner) {
    besideOwner();
  } else {
    PlaceBesideOwner(window, owner);
  }
}

}  // namespace gearsim
