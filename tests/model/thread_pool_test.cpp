// The shared pool: every item once, nested jobs, the thread limit, failures handed back.
#include "model/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace gearsim {
namespace {

TEST(ThreadPool, RunsEveryItemOnceAlsoInNestedJobs) {
  ThreadPool pool(4);
  constexpr std::size_t kOuter = 12, kInner = 50;
  // Each pair owns one slot of the 600, for example i = 2, j = 7 gives 107, so a skipped item
  // leaves 0 and a repeated one 2.
  std::vector<std::atomic<int>> runs(kOuter * kInner);
  pool.ForEach(kOuter, [&](std::size_t i) {
    pool.ForEach(kInner, [&](std::size_t j) { ++runs[i * kInner + j]; });
  });
  for (const std::atomic<int>& r : runs) EXPECT_EQ(r.load(), 1);
}

TEST(ThreadPool, KeepsToTheThreadLimit) {
  ThreadPool pool(6);
  for (unsigned limit : {1u, 2u, 3u}) {
    std::atomic<int> busy{0}, most{0};
    pool.ForEach(
        200,
        [&](std::size_t) {
          const int now = ++busy;
          // A failed exchange reloads `seen`, so the loop ends once `most` holds `now` or
          // something higher from another thread.
          for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
          }
          // Yielding while still counted in `busy` gives other items a chance to overlap, so that
          // exceeding the limit would show.
          std::this_thread::yield();
          --busy;
        },
        limit);
    EXPECT_LE(most.load(), static_cast<int>(limit));
  }
}

TEST(ThreadPool, HandsBackTheFirstFailureAfterTheStartedItems) {
  for (unsigned threads : {1u, 4u}) {
    ThreadPool pool(threads);
    std::atomic<int> running{0};
    bool stillRunning = false;
    try {
      pool.ForEach(100, [&](std::size_t i) {
        ++running;
        if (i == 3) {
          // The throw skips the decrement at the end of the body; without this one `running` would
          // stay at 1 and fail the check below.
          --running;
          throw std::runtime_error("item 3");
        }
        std::this_thread::yield();
        --running;
      });
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "item 3");
      stillRunning = running.load() != 0;
    }
    EXPECT_FALSE(stillRunning);
  }
}

TEST(ThreadPool, SizedFromTheAffinity) {
  EXPECT_GE(AvailableCores(), 1u);
  EXPECT_EQ(ThreadPool::Shared().Threads(), AvailableCores());
  // With 8 cores this expects 7; a single core still gives 1, not 0.
  EXPECT_EQ(GuiSpareThreads(), AvailableCores() > 1 ? AvailableCores() - 1 : 1u);
}

}  // namespace
}  // namespace gearsim
