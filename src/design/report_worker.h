// Design reports computed on a worker thread, so that a window can follow the dimensions without
// holding up the animation. Each request carries its own copy of the workspace, made by the
// caller on its own thread; the worker shares nothing else with the caller but the gear, whose
// model is read-only. One report is made at a time: a new request supersedes the one in hand,
// which stops after the row it is on, and the worker takes up the newest. A finished report is
// kept only if it is of the latest request, so that a report of dimensions since changed is
// never handed over.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "design/design_aims.h"
#include "design/tolerance.h"
#include "model/workspace.h"

namespace gearsim {

class DesignReportWorker {
 public:
  // `ready` (when not empty) runs on the worker thread each time the latest request's report is
  // finished; it must only pass the news on, and may not call back into the worker. A caller
  // may instead look with Take() from time to time.
  explicit DesignReportWorker(std::function<void()> ready);
  // Stops the report in hand after its current row and waits for the thread.
  ~DesignReportWorker();
  DesignReportWorker(const DesignReportWorker&) = delete;
  DesignReportWorker& operator=(const DesignReportWorker&) = delete;

  // A report of `copy` over the reverse-arm offsets; supersedes every earlier request. Returns
  // the request's number (1, 2, ...). With toleranceSamples above 0 the worker goes on, once the
  // report is finished, to the report's tolerance study of the same design at that many samples
  // (ReportToleranceOptions), which a newer request stops within a design.
  std::uint64_t Request(Workspace copy, std::vector<float> offsets, int toleranceSamples = 0);
  // Supersedes every request without making a new one.
  void Cancel();
  // The latest request's report once it is finished, handed over once; nothing while it is
  // being made, or when it was cancelled.
  std::optional<DesignReport> Take();
  // The same for the latest request's tolerance study.
  std::optional<ToleranceOutcome> TakeTolerance();

 private:
  struct Order {
    Workspace copy;
    std::vector<float> offsets;
    int toleranceSamples;
    std::uint64_t number;
  };
  void StudyTolerance(const Order& order);
  void Run();
  bool Superseded(std::uint64_t number) const;

  std::function<void()> ready_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Order> pending_;      // the latest request, not yet taken up
  std::uint64_t latest_ = 0;          // number of the latest request
  std::uint64_t finishedNumber_ = 0;  // number of the report in finished_
  std::optional<DesignReport> finished_;
  std::uint64_t toleranceNumber_ = 0;  // number of the study in tolerance_
  std::optional<ToleranceOutcome> tolerance_;
  bool quit_ = false;
  std::thread thread_;  // last: started when everything it uses is in place
};

}  // namespace gearsim
