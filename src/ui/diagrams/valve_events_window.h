// The "Valve Events" window: the exact events of all three cylinders for the current
// dimensions, by reverse-arm position and by working cut-off, with the design aims marked. It looks
// at the dimensions once an animation frame while it is open and, when they changed (a dialog
// field, a dynamic-variable step, an undo, a data file), has the table computed again on a worker
// thread, on a copy of the workspace, so that the animation behind it never waits for the
// computation. A change during a computation starts it over for the newest dimensions. The last
// complete table stays shown meanwhile, captioned as the table of the previous dimensions, and
// greyed if its successor is late. Each table is followed by the design report's tolerance study
// of the same dimensions (a tab of its own), which a change stops and starts over.
#pragma once

#include <QLabel>
#include <QSize>
#include <QSizeF>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "design/design_aims.h"
#include "design/report_worker.h"
#include "model/revision.h"
#include "model/workspace.h"
#include "ui/main/window_placement.h"

namespace gearsim {

class TMainForm;
class FigureModel;

class TValveEvents : public QWidget {
 public:
  explicit TValveEvents(const Workspace& ws, QWidget* parent = nullptr);
  // Stops the computation in hand and waits for the worker thread.
  ~TValveEvents() override;

  // Shows the window and starts a table for the current dimensions.
  void Open();

  // Run by the main window once a frame (public so that tests need not wait for a frame): while
  // the window is open, starts a new table when the dimensions' revision or the mid-gear
  // position has moved since the table in hand was started.
  void Refresh();
  // The stale timer's handler: greys a table that a change has left waiting too long for its
  // successor.
  void StaleTimer();

  // A table for the current dimensions is being computed.
  bool Computing() const { return awaited_ != 0; }
  // The table shown, and whether it is of the dimensions the window last looked at.
  const std::optional<DesignReport>& Shown() const { return shown_; }
  bool ShownIsCurrent() const { return shown_.has_value() && !Computing(); }
  int TablesShown() const { return tablesShown_; }
  QTableView* Table() const { return table_; }
  QString Cell(int row, int column) const;
  // The events by working cut-off: per cylinder (R, C, L) the forward rows, full gear forward,
  // the reverse rows and full gear reverse; columns side, cut-off, offset, cylinder, events.
  QTableView* CutoffTable() const { return cutoffTable_; }
  // The report's tolerance study, an aim a row (columns as gearsim report's spread and corners,
  // the contributors in one cell), and what it sampled.
  QTableView* ToleranceTable() const { return toleranceTable_; }
  QString ToleranceCell(int row, int column) const;
  QLabel* ToleranceCaption() const { return toleranceCaption_; }
  // The tolerance study of the table shown is still being computed.
  bool StudyingTolerance() const { return toleranceAwaited_ != 0; }
  QTabWidget* Views() const { return views_; }
  QLabel* Status() const { return status_; }
  // The aims' lines, one a line.
  QString AimsText() const;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void StartTable();
  void ReportReady();  // on the GUI thread: shows the worker's latest table if it is finished
  void ShowReport();
  void ShowTolerance(const ToleranceOutcome& t);

  // The window's size where the screen has room for it beside the main window, and the least
  // it shrinks to there (the table then scrolls).
  static constexpr QSize kWantedSize{900, 800};
  static constexpr QSize kLeastSize{420, 320};

  const Workspace& ws_;
  OpeningPlace place_;  // beside the main window
  QTimer stale_;
  QTimer collect_;  // runs while a table is being computed
  RevisionSeen dimensionsSeen_;
  std::optional<std::uint32_t> centreSeen_;  // the bits of the mid-gear position
  std::uint64_t awaited_ = 0;           // the worker's number of the table being computed, or 0
  std::uint64_t toleranceAwaited_ = 0;  // the same for its tolerance study
  int tablesShown_ = 0;
  std::optional<DesignReport> shown_;
  FigureModel* model_;      // the events table
  FigureModel* aimsModel_;  // the aims, one a line
  FigureModel* cutoffModel_;
  FigureModel* toleranceModel_;
  QTabWidget* views_;  // the two tables and the tolerance study
  QTableView* table_;
  QTableView* cutoffTable_;
  QTableView* toleranceTable_;
  QLabel* toleranceCaption_;
  QLabel* status_;
  QTableView* aims_;
  std::unique_ptr<DesignReportWorker> worker_;
};

// Creates the window as a child of the main window, connects "&ValveEvents" and its tool button
// to it, and has the main window's frame refresh it. The animation keeps running while it is
// open.
TValveEvents& WireValveEventsCommand(TMainForm& form, const Workspace& ws);

}  // namespace gearsim
