// The bounded split of design work among threads.
#include "design/parallel_for.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace gearsim {

unsigned DesignWorkerCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  int cpus = 0;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = CPU_COUNT(&set);
  if (cpus <= 0) cpus = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(static_cast<unsigned>(std::max(cpus, 1)), 1u, kMaxDesignWorkers);
}

void ParallelFor(std::size_t n, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr first;
  std::mutex guard;
  const auto run = [&] {
    for (std::size_t i = next++; i < n && !failed; i = next++) {
      try {
        work(i);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(guard);
        if (!first) first = std::current_exception();
        failed = true;
      }
    }
  };
  const std::size_t workers = std::min<std::size_t>(DesignWorkerCount(), n);
  {
    std::vector<std::jthread> helpers;  // joined before the result is looked at
    for (std::size_t w = 1; w < workers; ++w) {
      try {
        helpers.emplace_back(run);
      } catch (const std::system_error&) {
        break;  // fewer threads: those there share the work
      }
    }
    run();
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace gearsim
