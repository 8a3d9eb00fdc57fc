// The one pool of worker threads the design aids share: the exact events' rows, the tables of
// the sensitivities and of the optimiser's evaluations, the tolerance analysis and the "Valve
// Events" window's report. It is sized from the CPUs this process may run on, not from the
// machine's count, so a process pinned to one core runs everything on its own thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace gearsim {

// The CPUs the process may run on (its affinity mask), at least 1.
unsigned AvailableCores();

class ThreadPool {
 public:
  // threads: the threads that work on a job, the caller's among them (threads - 1 helpers).
  explicit ThreadPool(unsigned threads);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // The process's pool, AvailableCores() threads, made on first use.
  static ThreadPool& Shared();

  // The threads a job can have at most, the caller's among them.
  unsigned Threads() const { return static_cast<unsigned>(helpers_.size()) + 1; }

  // Calls body(i) once for every i in [0, count) and returns when all calls have returned. The
  // caller's thread takes part, so a body may itself call ForEach (nested jobs never wait on a
  // thread that waits on them). At most maxThreads threads work on this job at once, the
  // caller's among them (0: as many as the pool has). The first exception a body throws is
  // thrown here once every started call has ended; the calls not started then are skipped.
  void ForEach(std::size_t count, const std::function<void(std::size_t)>& body,
               unsigned maxThreads = 0);

 private:
  struct Job;
  void HelperLoop(const std::stop_token& stop);
  // Runs items of the job until none are left to claim; false when there were none.
  static bool RunItems(Job& job);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::shared_ptr<Job>> jobs_;  // jobs with items still to claim
  std::vector<std::jthread> helpers_;      // last: started when the rest is in place
};

// The threads the "Valve Events" window's report may take: all but one, so that the GUI thread
// always has a core of its own when the machine has more than one.
unsigned GuiSpareThreads();

}  // namespace gearsim
