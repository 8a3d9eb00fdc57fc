// Where the program's own windows open: beside the main window they belong to, so that they do
// not cover the gear and the screen data they change, and always wholly on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <functional>
#include <optional>

class QWidget;

namespace gearsim {

// Where a window of frame size `dialog` opens so that it does not cover `window`: beside that
// window's frame on the right, else on the left, else below, else above, wherever the screen's
// available area has room; nothing when none has. The result is the frame's top-left corner.
std::optional<QPoint> PlaceBeside(const QRect& window, const QSize& dialog, const QRect& screen);

// Where a window of frame size `dialog` covers least of `window` while wholly on `screen` (as
// far as the screen holds it): for when PlaceBeside finds no room.
QPoint PlaceLeastOver(const QRect& window, const QSize& dialog, const QRect& screen);

// The corner that keeps a frame of size `frame` at `at` wholly on `screen` (its top-left edge
// kept in view when it is larger than the screen).
QPoint KeepOnScreen(QPoint at, const QSize& frame, const QRect& screen);

// The frame size, within `wanted` and no smaller than `least`, of a window that opens in the
// largest room beside `window` on `screen`; `wanted` when no room holds `least`.
QSize SizeForRoomBeside(const QRect& window, const QSize& wanted, const QSize& least,
                        const QRect& screen);

// Moves the top-level `dialog` beside the window of `owner` where the screen has room, else
// where it covers least of that window; wholly on the screen in both cases. The frame the window
// manager adds is taken from the owner's, since a window's own is not known before it is first
// shown.
void PlaceBesideOwner(QWidget& dialog, const QWidget& owner);
// Sizes the top-level `window` to `wanted` (client pixels), or smaller down to `least` so that it
// fits in the largest room beside its owner's window, and places it there.
void FitBesideOwner(QWidget& window, const QWidget& owner, const QSize& wanted, const QSize& least);
// Moves `dialog` to the middle of the window of `over`, wholly on the screen: for a dialog that
// belongs to the window it opens from rather than to the main window it is owned by.
void CentreOverWindow(QWidget& dialog, const QWidget& over);
// Moves `dialog` (where the user left it) back wholly onto the screen.
void KeepOnOwnersScreen(QWidget& dialog, const QWidget& owner);
// The decoration of the owner's window: frame size = client size grown by it.
QSize FrameSizeOf(const QSize& client, const QWidget& owner);

// Where a window opens each time it is shown: beside its owner's window at its first showing and
// again whenever the font factors have changed since (they change its size and the owner's),
// else where the user left it, kept on the screen.
class OpeningPlace {
 public:
  // Just before the window is shown, laid out at its size for the factors. `besideOwner` puts it
  // beside the owner (PlaceBesideOwner when empty; FitBesideOwner for a window sized to the room).
  void BeforeShowing(QWidget& window, const QWidget& owner, QSizeF fontScale,
                     const std::function<void()>& besideOwner = {});

 private:
  QSizeF placedAtScale_;  // the font factors it was last placed beside its owner at; none yet
};

}  // namespace gearsim
