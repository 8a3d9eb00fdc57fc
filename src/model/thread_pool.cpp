// The shared worker threads.
#include "model/thread_pool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>

namespace gearsim {

unsigned AvailableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
  // No mask to be had (more CPUs than a cpu_set_t holds): the machine's count.
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned GuiSpareThreads() { return std::max(1u, AvailableCores() - 1); }

struct ThreadPool::Job {
  Job(std::size_t n, const std::function<void(std::size_t)>& b, unsigned most)
      : count(n), body(b), maxHelpers(most) {}
  const std::size_t count;
  const std::function<void(std::size_t)>& body;
  const unsigned maxHelpers;  // helpers at most, besides the caller
  unsigned helpers = 0;       // helpers working on it now; under the pool's mutex
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex doneMutex;
  std::condition_variable doneCv;
  std::size_t finished = 0;  // under doneMutex
  std::exception_ptr error;  // under doneMutex
};

ThreadPool::ThreadPool(unsigned threads) {
  for (unsigned t = 1; t < threads; ++t) {
    try {
      helpers_.emplace_back([this](const std::stop_token& stop) { HelperLoop(stop); });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the helpers there are share the work
    }
  }
}

ThreadPool::~ThreadPool() {
  for (std::jthread& h : helpers_) h.request_stop();
  wake_.notify_all();
  helpers_.clear();  // joins
}

ThreadPool& ThreadPool::Shared() {
  static ThreadPool pool(AvailableCores());
  return pool;
}

bool ThreadPool::RunItems(Job& job) {
  bool any = false;
  for (std::size_t i = job.next++; i < job.count; i = job.next++) {
    any = true;
    // After a failure the remaining items are claimed and counted but not run.
    if (!job.failed.load()) {
      try {
        job.body(i);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(job.doneMutex);
        if (!job.error) job.error = std::current_exception();
        job.failed = true;
      }
    }
    const std::lock_guard<std::mutex> lock(job.doneMutex);
    if (++job.finished == job.count) job.doneCv.notify_all();
  }
  return any;
}

void ThreadPool::HelperLoop(const std::stop_token& stop) {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      const auto claimable = [&] {
        // Jobs whose items are all claimed leave the queue; the newest job with room is taken,
        // so that the tables a busy helper started inside its own item get help first.
        std::erase_if(jobs_, [](const std::shared_ptr<Job>& j) { return j->next >= j->count; });
        for (auto it = jobs_.rbegin(); it != jobs_.rend(); ++it)
          if ((*it)->helpers < (*it)->maxHelpers) {
            job = *it;
            return true;
          }
        return false;
      };
      if (!wake_.wait(lock, stop, claimable)) return;  // stop requested
      ++job->helpers;
    }
    RunItems(*job);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      --job->helpers;
    }
    // A place on a job limited in helpers may have come free.
    wake_.notify_all();
  }
}

void ThreadPool::ForEach(std::size_t count, const std::function<void(std::size_t)>& body,
                         unsigned maxThreads) {
  const unsigned threads = maxThreads == 0 ? Threads() : std::min(maxThreads, Threads());
  if (count <= 1 || threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) body(i);
    return;
  }
  const auto job = std::make_shared<Job>(count, body, threads - 1);
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(job);
  }
  wake_.notify_all();
  RunItems(*job);
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::erase(jobs_, job);
  }
  std::unique_lock<std::mutex> lock(job->doneMutex);
  job->doneCv.wait(lock, [&] { return job->finished == job->count; });
  if (job->error) std::rethrow_exception(job->error);
}

}  // namespace gearsim
