// Shares independent pieces of design work (one dimension's differences, one sampled design)
// among a bounded number of the shared pool's threads (model/thread_pool.h).
#pragma once

#include <cstddef>
#include <functional>

namespace gearsim {

// The threads the design aids use at most: the CPUs this process may run on, no more than
// kMaxDesignWorkers, at least one.
inline constexpr unsigned kMaxDesignWorkers = 8;
unsigned DesignWorkerCount();

// Calls work(i) once for every i in [0, n), on up to DesignWorkerCount() threads (the caller's
// among them), each taking the next index when it is done; a call may itself share work on the
// pool. Returns when every call has returned; the first exception a call threw is thrown again
// then (the other indices may not have run).
void ParallelFor(std::size_t n, const std::function<void(std::size_t)>& work);

}  // namespace gearsim
