// The design report worker: the report of the newest request is the one handed over, a request
// superseded mid-computation is never handed over, and the worker can be destroyed while it
// computes.
#include "design/report_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "diagrams/valve_event_table.h"
#include "gears/chain/chain_ids.h"
#include "gears/gear_catalog.h"
#include "model/dimension_entry.h"

namespace gearsim {
namespace {

// Counts the worker's news, as a window's event queue would.
struct News {
  std::mutex m;
  std::condition_variable cv;
  int count = 0;
  void Post() {
    std::lock_guard lock(m);
    ++count;
    cv.notify_all();
  }
  // Waits for the n-th news; the wait is bounded so that a lost news fails the test instead of
  // hanging it.
  bool WaitFor(int n) {
    std::unique_lock lock(m);
    return cv.wait_for(lock, std::chrono::minutes(2), [&] { return count >= n; });
  }
};

double RightFrontCutoff(const DesignReport& r, std::size_t row) {
  return r.rows.at(row).cyl[0].front.cutoff.value().percent;
}

TEST(DesignReportWorker, HandsOverOnlyTheNewestRequestsReport) {
  auto gear = MakeGear("corvane");
  Workspace ws(*gear);
  StartUp(ws);
  SolveAndMap(ws);
  const std::vector<float> offsets = DefaultRevArmOffsets(ws);
  Workspace wider = ws;
  ASSERT_TRUE(EnterDimension(wider, chain::kValveEndWidthFront,
                             GetDimension(ws, chain::kValveEndWidthFront) + 0.05f));
  const DesignReport expected = MakeDesignReport(wider, offsets);

  News news;
  DesignReportWorker worker([&] { news.Post(); });
  EXPECT_FALSE(worker.Take().has_value());
  // The second request supersedes the first before it can be finished: only the second report
  // is handed over, however far the first had got.
  worker.Request(ws, offsets);
  worker.Request(wider, offsets);
  ASSERT_TRUE(news.WaitFor(1));
  std::optional<DesignReport> got = worker.Take();
  ASSERT_TRUE(got.has_value());
  ASSERT_EQ(got->rows.size(), offsets.size());
  EXPECT_EQ(RightFrontCutoff(*got, 18), RightFrontCutoff(expected, 18));
  EXPECT_EQ(got->aims.aims.size(), expected.aims.aims.size());
  EXPECT_FALSE(worker.Take().has_value());  // handed over once

  // A cancelled request hands nothing over, and the worker takes the next one up.
  worker.Request(ws, offsets);
  worker.Cancel();
  EXPECT_FALSE(worker.Take().has_value());
  worker.Request(ws, offsets);
  ASSERT_TRUE(news.WaitFor(2));
  got = worker.Take();
  ASSERT_TRUE(got.has_value());
  EXPECT_GT(RightFrontCutoff(*got, 18), RightFrontCutoff(expected, 18));  // less lap
}

// After the report the worker studies the same design's tolerances, as the report's study
// does; a newer request stops a study in hand within a design, however many it was asked for.
TEST(DesignReportWorker, TheToleranceStudyFollowsTheReportAndANewerRequestStopsIt) {
  auto gear = MakeGear("corvane");
  Workspace ws(*gear);
  StartUp(ws);
  SolveAndMap(ws);
  const std::vector<float> offsets{0.2f};
  constexpr int kSamples = 12;
  const ToleranceOutcome expected = StudyReportTolerance(ws, kSamples);
  ASSERT_TRUE(expected.result.has_value());

  News news;
  DesignReportWorker worker([&] { news.Post(); });
  worker.Request(ws, offsets, kSamples);
  ASSERT_TRUE(news.WaitFor(2));
  EXPECT_TRUE(worker.Take().has_value());
  std::optional<ToleranceOutcome> got = worker.TakeTolerance();
  ASSERT_TRUE(got.has_value() && got->result.has_value());
  ASSERT_EQ(got->result->aims.size(), expected.result->aims.size());
  for (std::size_t a = 0; a < got->result->aims.size(); ++a) {
    EXPECT_EQ(got->result->aims[a].p95, expected.result->aims[a].p95) << a;
    EXPECT_EQ(got->result->aims[a].cornerHigh, expected.result->aims[a].cornerHigh) << a;
  }
  EXPECT_FALSE(worker.TakeTolerance().has_value());  // handed over once

  // A study of the most designs allowed (many minutes' work) gives way to the next request at
  // once; the next report comes well within the wait.
  worker.Request(ws, offsets, kMaxToleranceSamples);
  ASSERT_TRUE(news.WaitFor(3));
  EXPECT_TRUE(worker.Take().has_value());
  worker.Request(ws, offsets);
  ASSERT_TRUE(news.WaitFor(4));
  EXPECT_TRUE(worker.Take().has_value());
  EXPECT_FALSE(worker.TakeTolerance().has_value());
}

TEST(DesignReportWorker, DestroyedWhileComputingStopsAndWaits) {
  auto gear = MakeGear("halvorn");
  auto ws = std::make_unique<Workspace>(*gear);
  StartUp(*ws);
  int news = 0;
  {
    DesignReportWorker worker([&] { ++news; });
    worker.Request(*ws, DefaultRevArmOffsets(*ws));
    ws.reset();  // the worker computes on its own copy
  }
  // The thread is gone: the news, if the report was quick enough to finish, came before.
  EXPECT_LE(news, 1);
}

}  // namespace
}  // namespace gearsim
