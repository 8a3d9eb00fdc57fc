// The bounded split of design work among the shared pool's threads.
#include "design/parallel_for.h"

#include <algorithm>

#include "model/thread_pool.h"

namespace gearsim {

unsigned DesignWorkerCount() {
  return std::clamp(ThreadPool::Shared().Threads(), 1u, kMaxDesignWorkers);
}

void ParallelFor(std::size_t n, const std::function<void(std::size_t)>& work) {
  ThreadPool::Shared().ForEach(n, work, DesignWorkerCount());
}

}  // namespace gearsim
