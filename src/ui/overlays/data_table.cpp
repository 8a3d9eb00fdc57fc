// The pivot data table window.
#include "ui/overlays/data_table.h"

#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "model/pivot_paths.h"
#include "model/workspace.h"
#include "ui/canvas/caption_clock.h"

namespace gearsim {

namespace {

// The width serves both the window and the text area inside it.
constexpr int kWidth = 620;
constexpr int kHeight = 400;
constexpr int kTextHeight = 5200;
constexpr int kTextPixels = 12;

}  // namespace

TDataTable::TDataTable(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("TDataTable");
  setWindowTitle(QStringLiteral("Pivot Data Table"));
  resize(kWidth, kHeight);

  // The menu bar holds two plain actions and one menu; "&Close " acts directly from the bar.
  menuBar_ = new QMenuBar(this);
  close_ = menuBar_->addAction(QStringLiteral("&Close "));
  connect(close_, &QAction::triggered, this, &QDialog::accept);
  menuBar_->addAction(QStringLiteral("              "));  // a spacer with no action
  QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
  cut_ = edit->addAction(QStringLiteral("Cu&t"));
  copy_ = edit->addAction(QStringLiteral("&Copy"));
  paste_ = edit->addAction(QStringLiteral("&Paste"));
  edit->addSeparator();
  selectAll_ = edit->addAction(QStringLiteral("Select&All"));
  // Nothing is selected at first. Cut and copy become available through Select All or when the
  // Edit menu opens on a selection.
  cut_->setEnabled(false);
  copy_->setEnabled(false);
  connect(edit, &QMenu::aboutToShow, this, &TDataTable::EditMenuOpened);

  // A tall text area in a window that scrolls both ways, tracking the thumb as it moves.
  auto* scroll = new QScrollArea(this);
  // Created without a parent; the scroll area takes ownership in setWidget().
  text_ = new QPlainTextEdit;
  text_->setObjectName("Memo1");
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The figures stand in columns padded with spaces: a fixed-pitch face keeps every column
  // straight, as it is in the copied text.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPixelSize(kTextPixels);
  text_->setFont(font);
  // The fixed height makes the text area much taller than the window, so the surrounding scroll
  // area does the vertical scrolling.
  text_->setFixedSize(kWidth, kTextHeight);
  scroll->setWidget(text_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The layout keeps room for the menu bar above the scroll area, so the bar does not cover the
  // text.
  layout->setMenuBar(menuBar_);
  layout->addWidget(scroll);

  // Cutting or copying ends the state that Select All set up, so that item becomes available
  // again.
  connect(cut_, &QAction::triggered, this, [this] {
    text_->cut();
    selectAll_->setEnabled(true);
  });
  connect(copy_, &QAction::triggered, this, [this] {
    text_->copy();
    selectAll_->setEnabled(true);
  });
  connect(paste_, &QAction::triggered, this, [this] { text_->paste(); });
  // With everything selected, cut and copy have something to work on and a second Select All would
  // do nothing, so the three items switch together.
  connect(selectAll_, &QAction::triggered, this, [this] {
    text_->selectAll();
    cut_->setEnabled(true);
    copy_->setEnabled(true);
    selectAll_->setEnabled(false);
  });
}

// Catches selections made with the mouse or keyboard, which do not pass through the Select All
// action. It only switches items on; FormActivate switches them off.
void TDataTable::EditMenuOpened() {
  if (text_->textCursor().hasSelection()) {
    cut_->setEnabled(true);
    copy_->setEnabled(true);
  }
}

// Rebuilds the text from the workspace, so whatever was typed, cut or pasted in the window before
// is lost. The menu items return to their state for an empty selection.
void TDataTable::FormActivate() {
  text_->clear();
  cut_->setEnabled(false);
  copy_->setEnabled(false);
  selectAll_->setEnabled(true);
  const CaptionClock clock = CaptionClockText();
  const std::vector<int> slotPivots = SlotPivots(ws_);
  QString all;
  for (const std::string& line :
       PivotDataTableLines(ws_, slotPivots, ws_.run.SelectedStep, clock.date, clock.time)) {
    all += QString::fromStdString(line);
    // Each line ends with a newline, the last one too, so the cursor can stand on an empty line
    // after the table.
    all += QLatin1Char('\n');
  }
  text_->setPlainText(all);
}

// Fills the table before the base class handles the event, so every showing starts with current
// figures.
void TDataTable::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

}  // namespace gearsim
