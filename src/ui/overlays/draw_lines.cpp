// The lines and circles window.
#include "ui/overlays/draw_lines.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "controls/lines_overlay.h"
#include "model/workspace.h"
#include "ui/main/large_font_layout.h"
#include "ui/overlays/number_field_filter.h"

namespace gearsim {

namespace {

// The window is laid out by fixed pixel positions without a layout; the constants below must fit
// into this size together.
constexpr int kWidth = 592;
constexpr int kHeight = 501;

// Radio groups: place and columns.
constexpr int kGroupTop = 4;
constexpr int kGroupHeight = 70;
constexpr int kRadioHeight = 16;
constexpr int kRadioTop = 18;

// Buttons at the right.
constexpr int kButtonX = 500;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 22;

// Column titles and rows.
constexpr int kTitleY = 80;
constexpr int kRowsX = 8;
// Row k starts at 118 + 19 * (k - 1). Row 20 therefore starts at 479 and ends at 495, just inside
// the window's height of 501.
constexpr int kFirstRowY = 118;
constexpr int kRowPitch = 19;
constexpr int kRowWidth = 480;
constexpr int kRowHeight = 16;
constexpr int kNumberWidth = 22;
// Cell and field positions count from the left edge of the row's strip. The last field ends at 409
// + 66 = 475, within the strip's 480.
constexpr std::array<int, 3> kCellX{26, 80, 134};
constexpr int kCellWidth = 52;
constexpr std::array<int, 4> kFieldX{196, 267, 338, 409};
constexpr int kFieldWidth = 66;

constexpr QColor kAqua(0, 255, 255);
constexpr QColor kWhite(255, 255, 255);
constexpr QColor kFieldGray(192, 192, 192);

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// No layout manages these labels, so each must take the size of its text itself.
QLabel* Title(QWidget* parent, const char* text, int x, int y) {
  auto* l = new QLabel(QString::fromLatin1(text), parent);
  l->move(x, y);
  l->adjustSize();
  return l;
}

// A negative id means no choice. An exclusive group does not let its checked button be unchecked,
// so exclusivity is lifted for that moment. An id without a button leaves the group as it is.
void SetChecked(QButtonGroup* group, int id) {
  if (group->checkedId() == id) return;
  if (id < 0) {
    group->setExclusive(false);
    if (QAbstractButton* b = group->checkedButton()) b->setChecked(false);
    group->setExclusive(true);
  } else if (QAbstractButton* b = group->button(id)) {
    b->setChecked(true);
  }
}

// Leaves an unchanged label alone, since Sync runs over all rows after each event.
void SetTextIfChanged(QLabel* label, const std::string& text) {
  const QString t = QString::fromStdString(text);
  if (label->text() != t) label->setText(t);
}

}  // namespace

TDrawLines::TDrawLines(Workspace& ws, SoundPort& sound, QWidget* parent)
    : QDialog(parent), ws_(ws), sound_(sound) {
  setObjectName("TDrawLines");
  setWindowTitle(QStringLiteral("Draw Lines"));
  setFixedSize(kWidth, kHeight);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kWhite);
  setPalette(palette);
  setAutoFillBackground(true);

  // Each entry carries the address of the member that receives its button group, so one loop can
  // build all three.
  struct GroupPlace {
    const char* title;
    int x, width, columns;
    QButtonGroup** group;
  };
  const std::array<GroupPlace, 3> groups{{
      {"  Type    ", 8, 80, 1, &type_},
      {"  Color  ", 96, 220, 3, &colour_},
      {"  Referenced to  ", 324, 168, 2, &reference_},
  }};
  for (const GroupPlace& g : groups) {
    auto* box = new QGroupBox(QString::fromLatin1(g.title), this);
    box->setGeometry(g.x, kGroupTop, g.width, kGroupHeight);
    auto* group = new QButtonGroup(this);
    *g.group = group;
    // idClicked comes from the user's clicks only. The setChecked() calls in Sync do not raise it,
    // so mirroring the state does not lead back into Chosen.
    connect(group, &QButtonGroup::idClicked, this, [this, group](int id) { Chosen(group, id); });
  }
  // Fills a box row by row; the index of an item becomes its button id and is what Chosen later
  // passes on. In the colour box a column is (220 - 8) / 3 = 70 wide, so item 4 lands in column 1
  // of row 1, at x 76 and y 34.
  const auto addItems = [](QButtonGroup* group, QGroupBox* box, auto items, int columns,
                           int width) {
    const int columnWidth = (width - 8) / columns;
    int i = 0;
    for (std::string_view item : items) {
      auto* r = new QRadioButton(Q(item), box);
      r->setGeometry(6 + (i % columns) * columnWidth, kRadioTop + (i / columns) * kRadioHeight,
                     columnWidth, kRadioHeight);
      group->addButton(r, i);
      ++i;
    }
  };
  // Children are listed in the order they were created, so boxes[i] belongs to groups[i]. A group
  // box added to the window before these would shift the indexes.
  const QList<QGroupBox*> boxes = findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly);
  addItems(type_, boxes[0], kOverlayKindTexts, 1, groups[0].width);
  std::array<std::string_view, kOverlayColours.size()> colourNames{};
  for (std::size_t i = 0; i < colourNames.size(); ++i) colourNames[i] = kOverlayColours[i].name;
  addItems(colour_, boxes[1], colourNames, 3, groups[1].width);
  addItems(reference_, boxes[2], kReferenceItems, 2, groups[2].width);

  const auto button = [this](const char* caption, int y) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    // Push buttons in a QDialog are auto-default, and Enter in a number field would otherwise
    // press one of them.
    b->setAutoDefault(false);
    b->setGeometry(kButtonX, y, kButtonWidth, kButtonHeight);
    return b;
  };
  drawClose_ = button("Draw Close", 6);
  clearLine_ = button("Clear Line", 30);
  close_ = button("Close", 54);
  // The rules change the workspace first, Sync then shows the result, and accept() ends the exec()
  // that opened the window.
  connect(drawClose_, &QPushButton::clicked, this, [this] {
    LinesDrawCloseClick(ws_, sound_);
    Sync();
    accept();
  });
  // The only one of the three buttons that leaves the window open.
  connect(clearLine_, &QPushButton::clicked, this, [this] {
    LinesClearLineClick(ws_);
    Sync();
  });
  connect(close_, &QPushButton::clicked, this, [this] {
    LinesCloseClick(ws_);
    Sync();
    accept();
  });

  Title(this, "Item", kRowsX, kTitleY);
  Title(this, "No.", kRowsX, kTitleY + 14);
  Title(this, "Type     Color     Ref to", kRowsX + kCellX[0], kTitleY + 14);
  Title(this, "Line1Vert   Line1Horz     Line2Vert   Line2Horz", kRowsX + kFieldX[0], kTitleY);
  Title(this, "CirCentV    CirCentH                        CirRadius", kRowsX + kFieldX[0],
        kTitleY + 14);

  // Rows are numbered from 1, as in the rules; Index() turns the number into an array position.
  for (int k = 1; k <= kOverlayEntryCount; ++k) {
    RowWidgets& r = rows_[Index(k)];
    r.strip = new QWidget(this);
    r.strip->setObjectName(QStringLiteral("Row%1").arg(k));
    r.strip->setGeometry(kRowsX, kFirstRowY + kRowPitch * (k - 1), kRowWidth, kRowHeight);
    r.strip->setAutoFillBackground(true);
    r.number = new QLabel(k < 10 ? QStringLiteral("%1  ").arg(k) : QString::number(k), r.strip);
    r.number->setGeometry(0, 0, kNumberWidth, kRowHeight);
    r.number->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so presses on the number are caught in this window's
    // eventFilter.
    r.number->installEventFilter(this);
    for (std::size_t c = 0; c < r.cells.size(); ++c) {
      r.cells[c] = new QLabel(r.strip);
      r.cells[c]->setGeometry(kCellX[c], 0, kCellWidth, kRowHeight);
    }
    for (std::size_t c = 0; c < r.fields.size(); ++c) {
      auto* edit = new QLineEdit(r.strip);
      edit->setObjectName(QStringLiteral("Row%1Field%2").arg(k).arg(c + 1));
      edit->setFrame(false);
      edit->setAlignment(Qt::AlignRight);
      QPalette p = edit->palette();
      p.setColor(QPalette::Base, kFieldGray);
      edit->setPalette(p);
      edit->setGeometry(kFieldX[c], 0, kFieldWidth, kRowHeight);
      const int column = static_cast<int>(c) + 1;
      // The filter belongs to its edit and is deleted with it. Row and column are captured by
      // value because the handlers run long after these loops have ended.
      new NumberFieldFilter(
          edit,
          [this, k, column](char key, std::string_view text) {
            return LinesFieldKeyAllowed(ws_, k, column, key, text);
          },
          [this, k, column](const std::string& text) { LinesFieldExit(ws_, k, column, text); });
      r.fields[c] = edit;
    }
  }
  // Must come last: Sync touches the three groups, the Draw Close button and every row, and all of
  // them have to exist.
  Sync();
}

// Hands the clicked item to the rule of its group. Only the type and reference rules can ask for
// the window to close.
void TDrawLines::Chosen(QButtonGroup* group, int item) {
  LinesVerdict verdict = LinesVerdict::KeepOpen;
  if (group == type_) {
    verdict = LinesTypeChosen(ws_, item, sound_);
  } else if (group == colour_) {
    LinesColourChosen(ws_, item, sound_);
  } else {
    verdict = LinesReferenceChosen(ws_, item, sound_);
  }
  // The clicked button is already checked on screen. Sync sets the groups back to the choices held
  // in the workspace, so an item the rules did not take does not stay marked.
  Sync();
  if (verdict == LinesVerdict::CloseWindow) accept();
}

// Copies in one direction, from the workspace to the widgets, and writes only what differs, so it
// can be called after any event.
void TDrawLines::Sync() {
  const LinesWindowState& w = ws_.lines;
  SetChecked(type_, w.TypeChoice);
  SetChecked(colour_, w.ColourChoice);
  SetChecked(reference_, w.ReferenceChoice);
  if (drawClose_->isEnabled() != w.DrawCloseEnabled) drawClose_->setEnabled(w.DrawCloseEnabled);
  const int current = ws_.overlay.CurrentEntry;
  for (int k = 1; k <= kOverlayEntryCount; ++k) {
    RowWidgets& r = rows_[Index(k)];
    const LinesRow& row = w.rows[Index(k)];
    QPalette p = r.strip->palette();
    // The current entry's strip is aqua. A CurrentEntry outside the row numbers leaves all strips
    // white.
    const QColor background = k == current ? kAqua : kWhite;
    if (p.color(QPalette::Window) != background) {
      p.setColor(QPalette::Window, background);
      r.strip->setPalette(p);
    }
    SetTextIfChanged(r.cells[0], row.type);
    SetTextIfChanged(r.cells[1], row.colour);
    SetTextIfChanged(r.cells[2], row.reference);
    for (std::size_t c = 0; c < r.fields.size(); ++c) {
      const QString t = QString::fromStdString(row.fields[c]);
      // setText() moves the cursor to the end and drops the selection, so a field that already
      // shows the right text is not touched.
      if (r.fields[c]->text() != t) r.fields[c]->setText(t);
    }
  }
}

// The buttons end the window through accept(), which does not pass here, so their handlers call
// the rules themselves.
void TDrawLines::reject() {
  LinesCloseClick(ws_);
  Sync();
  QDialog::reject();
}

void TDrawLines::setVisible(bool visible) {
  // Laid out at the font's factors before it is placed, so that it is placed at its size. It
  // hides for every pick on the drawing and comes back where it was.
  if (visible && !isVisible() && parentWidget() != nullptr) {
    ApplyFontScaleNested(*this, ws_.display.FontScaleX, ws_.display.FontScaleY);
    place_.BeforeShowing(*this, *parentWidget(),
                         QSizeF(ws_.display.FontScaleX, ws_.display.FontScaleY));
  }
  // The base class sends the show event from here, so showEvent runs after the window has been
  // placed.
  QDialog::setVisible(visible);
}

void TDrawLines::showEvent(QShowEvent* event) {
  // Activation may change the window's state, so it comes before the Sync that displays it.
  LinesActivate(ws_);
  Sync();
  // Without a parent, setVisible skips its own scaling and this call is the one that applies the
  // factors. With a parent both run, so scaling twice by the same factors must give the same
  // layout.
  ApplyFontScaleNested(*this, ws_.display.FontScaleX, ws_.display.FontScaleY);
  QDialog::showEvent(event);
}

// Turns a left press on a row's number into a click on that row, and consumes the press. Other
// events go on to the base class.
bool TDrawLines::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    for (int k = 1; k <= kOverlayEntryCount; ++k) {
      if (watched != rows_[Index(k)].number) continue;
      LinesRowClick(ws_, k);
      Sync();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace gearsim
