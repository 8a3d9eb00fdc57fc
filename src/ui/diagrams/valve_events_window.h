// The "Valve Events" window: the exact events of all three cylinders for the current
// dimensions, with the design aims marked. It watches the dimensions while it is open and, when
// they change (a dialog field, a dynamic-variable step, an undo, a data file), computes the table
// again in slices of one revolution's solves on its own copy of the gear, so that the animation
// behind it never waits for more than one slice; the last complete table stays shown meanwhile.
#pragma once

#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "design/design_aims.h"
#include "model/workspace.h"

namespace gearsim {

class TMainForm;

class TValveEvents : public QWidget {
 public:
  explicit TValveEvents(const Workspace& ws, QWidget* parent = nullptr);
  ~TValveEvents() override;

  // Shows the window and starts a table for the current dimensions.
  void Open();

  // Handlers of the two timers; public so that tests drive them without waiting.
  void WatchTimer();  // starts a new table when the dimensions changed
  void SliceTimer();  // computes one slice of the table being made

  bool Computing() const { return job_ != nullptr; }
  int SlicesDone() const { return job_ ? job_->StepsDone() : 0; }
  const std::optional<DesignReport>& Shown() const { return shown_; }
  QTableWidget* Table() const { return table_; }
  QLabel* Aims() const { return aims_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  std::vector<std::uint32_t> Fingerprint() const;
  void StartTable();
  void ShowReport();

  const Workspace& ws_;
  QTimer watch_, slice_;
  std::vector<std::uint32_t> computedFor_;
  std::unique_ptr<DesignReportJob> job_;
  std::optional<DesignReport> shown_;
  QTableWidget* table_;
  QLabel* status_;
  QLabel* aims_;
};

// Creates the window as a child of the main window and connects "&ValveEvents" and its tool
// button to it. The animation keeps running while it is open.
TValveEvents& WireValveEventsCommand(TMainForm& form, const Workspace& ws);

}  // namespace gearsim
