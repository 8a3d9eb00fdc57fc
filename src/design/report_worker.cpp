// The design report worker thread.
#include "design/report_worker.h"

#include <utility>

#include "model/thread_pool.h"

namespace gearsim {

// A single thread loops over the orders: it sleeps until pending_ holds one, steps through the
// report, then runs the tolerance study if samples were asked for, calling ready_ after each
// result it stores. The mutex guards the pending order, the results and latest_, while the
// computing runs outside it. A result is stored only while its order's number still equals
// latest_.
DesignReportWorker::DesignReportWorker(std::function<void()> ready)
    : ready_(std::move(ready)), thread_([this] { Run(); }) {}

DesignReportWorker::~DesignReportWorker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    pending_.reset();
  }
  wake_.notify_all();
  thread_.join();
}

std::uint64_t DesignReportWorker::Request(Workspace copy, std::vector<float> offsets,
                                          int toleranceSamples) {
  std::uint64_t number;
  {
    std::lock_guard lock(mutex_);
    number = ++latest_;
    pending_.emplace(Order{std::move(copy), std::move(offsets), toleranceSamples, number});
    finished_.reset();
    tolerance_.reset();
  }
  wake_.notify_all();
  return number;
}

// Raising latest_ is what stops the work in hand: cancelling during request 3 makes it 4, so
// Superseded(3) turns true, and the next request is numbered 5.
void DesignReportWorker::Cancel() {
  std::lock_guard lock(mutex_);
  ++latest_;
  pending_.reset();
  finished_.reset();
  tolerance_.reset();
}

std::optional<DesignReport> DesignReportWorker::Take() {
  std::lock_guard lock(mutex_);
  if (!finished_ || finishedNumber_ != latest_) return std::nullopt;
  std::optional<DesignReport> r = std::move(finished_);
  finished_.reset();
  return r;
}

std::optional<ToleranceOutcome> DesignReportWorker::TakeTolerance() {
  std::lock_guard lock(mutex_);
  if (!tolerance_ || toleranceNumber_ != latest_) return std::nullopt;
  std::optional<ToleranceOutcome> r = std::move(tolerance_);
  tolerance_.reset();
  return r;
}

void DesignReportWorker::StudyTolerance(const Order& order) {
  ToleranceOutcome r;
  try {
    r = StudyReportTolerance(order.copy, order.toleranceSamples,
                             [this, &order] { return Superseded(order.number); });
  } catch (const ToleranceStopped&) {
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (quit_ || order.number != latest_) return;
    tolerance_ = std::move(r);
    toleranceNumber_ = order.number;
  }
  if (ready_) ready_();
}

bool DesignReportWorker::Superseded(std::uint64_t number) const {
  std::lock_guard lock(mutex_);
  return quit_ || number != latest_;
}

void DesignReportWorker::Run() {
  for (;;) {
    std::optional<Order> order;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || pending_.has_value(); });
      if (quit_) return;
      order = std::move(pending_);
      // Moving from an optional leaves it engaged, so without this reset the next wait would pass
      // at once on a moved-from order.
      pending_.reset();
    }
    // The window's report leaves the GUI thread a core of its own.
    DesignReportJob job(order->copy, std::move(order->offsets), GuiSpareThreads());
    bool superseded = false;
    while (!job.Done() && !(superseded = Superseded(order->number))) job.Step();
    if (superseded) continue;
    {
      std::lock_guard lock(mutex_);
      // A request or cancel can arrive after the loop's last check, as a job that is done is not
      // checked again, so the number is compared under the same lock as the store.
      if (quit_ || order->number != latest_) continue;
      finished_ = job.Report();
      finishedNumber_ = order->number;
    }
    if (ready_) ready_();
    if (order->toleranceSamples > 0) StudyTolerance(*order);
  }
}

}  // namespace gearsim
