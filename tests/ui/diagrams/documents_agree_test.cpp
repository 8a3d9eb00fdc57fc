// One gear, one set of events: what gearsim events prints, what the design report prints and
// what the "Valve Events" window shows are the same figures, by reverse-arm position and by
// working cut-off, for both gears at their nominal dimensions and after a dimension is set.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gears/gear_catalog.h"
#include "model/dimension_entry.h"
#include "model/workspace.h"
#include "support/qt_test_app.h"
#include "support/run_gearsim.h"
#include "ui/diagrams/valve_events_window.h"

namespace gearsim {
namespace {

using Json = nlohmann::json;
constexpr const char* kCylinders[] = {"R", "C", "L"};
constexpr const char* kEvents[] = {"admission", "cutoff", "release", "compression"};

Json RunJson(const std::vector<std::string>& args) {
  const auto r = testing::RunGearsim(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? Json::parse(r.out) : Json();
}

// Every figure of one end as the window holds it against one end's JSON: JSON numbers are the
// figures as floats, so equal floats mean equal printed digits in every form.
void ExpectSameEnd(const ExactEndEvents& e, const Json& j, const std::string& where) {
  ASSERT_TRUE(j.is_object()) << where;
  EXPECT_EQ(e.lead, j["lead"].get<float>()) << where;
  const std::optional<ExactEvent>* events[] = {&e.admission, &e.cutoff, &e.release, &e.compression};
  for (std::size_t k = 0; k < std::size(kEvents); ++k) {
    const std::optional<ExactEvent>& ev = *events[k];
    ASSERT_EQ(ev.has_value(), !j[kEvents[k]].is_null()) << where << " " << kEvents[k];
    if (!ev) continue;
    EXPECT_EQ(static_cast<float>(ev->percent), j[kEvents[k]].get<float>()) << where << kEvents[k];
    EXPECT_EQ(static_cast<float>(ev->crankAngle), j["crankAngle"][kEvents[k]].get<float>())
        << where << " " << kEvents[k];
  }
}

void ExpectSameRow(const ExactEventRow& r, const Json& cylinders, const std::string& where) {
  for (std::size_t c = 0; c < 3; ++c) {
    const Json& cyl = cylinders[kCylinders[c]];
    ExpectSameEnd(r.cyl[c].front, cyl["front"], where + " " + kCylinders[c] + " front");
    ExpectSameEnd(r.cyl[c].rear, cyl["rear"], where + " " + kCylinders[c] + " rear");
  }
}

struct Case {
  const char* gear;
  std::vector<std::string> set;  // gearsim's --set words, and the same entered in the window
  int id;
  float value;
};

TEST(DocumentsAgree, EventsReportAndWindowGiveTheSameFigures) {
  testing::TestApp();
  const Case cases[] = {{"corvane", {}, 0, 0},
                        {"corvane", {"--set", "117=0.45"}, 117, 0.45f},
                        {"halvorn", {}, 0, 0},
                        {"halvorn", {"--set", "111=1.56"}, 111, 1.56f}};
  for (const Case& k : cases) {
    const std::string what = std::string(k.gear) + (k.set.empty() ? " nominal" : " " + k.set[1]);
    std::vector<std::string> gear{"--gear", k.gear};
    gear.insert(gear.end(), k.set.begin(), k.set.end());
    const auto with = [&](std::vector<std::string> args) {
      args.insert(args.end(), gear.begin(), gear.end());
      return RunJson(args);
    };
    const Json events = with({"events", "--cylinder", "all"});
    const Json byCutoff = with({"events", "--cylinder", "all", "--by-cutoff"});
    const Json report = with({"report", "--format", "json"});
    ASSERT_TRUE(events.is_object() && byCutoff.is_object() && report.is_object()) << what;

    const auto model = MakeGear(k.gear);
    auto ws = std::make_unique<Workspace>(*model);
    StartUp(*ws);
    SolveAndMap(*ws);
    if (!k.set.empty()) {
      ASSERT_TRUE(EnterDimension(*ws, k.id, k.value));
      model->MidGearPosition(*ws);
    }
    TValveEvents window(*ws);
    window.Open();
    QDeadlineTimer deadline(120'000);
    while (!window.ShownIsCurrent() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(window.ShownIsCurrent()) << what;
    const DesignReport& shown = *window.Shown();

    // By reverse-arm position: the window's rows are those of gearsim events; the report has
    // them from full reverse to full forward, found by their offsets.
    const Json& rows = events["rows"];
    ASSERT_EQ(rows.size(), shown.rows.size()) << what;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const ExactEventRow& r = shown.rows[i];
      const std::string where = what + " offset " + std::to_string(r.revArmOffset);
      ASSERT_EQ(r.revArmOffset, rows[i]["revArmOffset"].get<float>()) << where;
      ExpectSameRow(r, rows[i]["cylinders"], where + " events");
      for (std::size_t c = 0; c < 3; ++c) {
        const Json& list = report["cylinders"][kCylinders[c]]["rows"];
        const auto found = std::find_if(list.begin(), list.end(), [&](const Json& j) {
          return j["revArmOffset"].get<float>() == r.revArmOffset;
        });
        ASSERT_NE(found, list.end()) << where;
        ExpectSameEnd(r.cyl[c].front, (*found)["front"], where + " report front");
        ExpectSameEnd(r.cyl[c].rear, (*found)["rear"], where + " report rear");
      }
    }

    // By working cut-off, in the order of gearsim events --by-cutoff.
    const Json& cut = byCutoff["byCutoff"];
    ASSERT_EQ(cut.size(), shown.aims.byCutoff.size()) << what;
    for (std::size_t i = 0; i < cut.size(); ++i) {
      const CutoffRow& r = shown.aims.byCutoff[i];
      const std::string where = what + " cut-off row " + std::to_string(i);
      ASSERT_EQ(r.row.has_value(), cut[i]["reached"].get<bool>()) << where;
      if (!r.row) continue;
      EXPECT_EQ(r.row->revArmOffset, cut[i]["row"]["revArmOffset"].get<float>()) << where;
      ExpectSameRow(*r.row, cut[i]["row"]["cylinders"], where + " events");
      for (std::size_t c = 0; c < 3; ++c) {
        const Json& inReport = report["cylinders"][kCylinders[c]]["byCutoff"][i]["row"];
        ExpectSameEnd(r.row->cyl[c].front, inReport["front"], where + " report front");
        ExpectSameEnd(r.row->cyl[c].rear, inReport["rear"], where + " report rear");
      }
    }

    // The aims: the same figures and marks in the window and the report.
    const Json& aims = report["aims"];
    ASSERT_EQ(aims.size(), shown.aims.aims.size()) << what;
    for (std::size_t i = 0; i < aims.size(); ++i) {
      const AimCheck& a = shown.aims.aims[i];
      EXPECT_EQ(RuleOf(a.id).key, aims[i]["aim"].get<std::string>()) << what;
      EXPECT_EQ(a.pass, aims[i]["mark"] == "pass") << what << " " << RuleOf(a.id).key;
      if (a.figure) {
        EXPECT_EQ(static_cast<float>(*a.figure), aims[i]["figure"].get<float>())
            << what << " " << RuleOf(a.id).key;
      }
    }

    // The tolerance study: the window's follows its table and is the report's.
    while (window.StudyingTolerance() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(window.StudyingTolerance()) << what;
    const Json& spread = report["tolerance"]["aims"];
    ASSERT_EQ(window.ToleranceTable()->model()->rowCount(), static_cast<int>(spread.size()));
    for (std::size_t i = 0; i < spread.size(); ++i) {
      const int row = static_cast<int>(i);
      EXPECT_EQ(window.ToleranceCell(row, 0).toStdString(), spread[i]["aim"]) << what;
      // JSON holds each figure as a float: the window's four decimals within a float's rounding
      // of it.
      int column = 2;
      for (const char* figureKey : {"nominal", "p5", "p95", "min", "max"}) {
        const QString cell = window.ToleranceCell(row, column++);
        const Json& j = spread[i][figureKey];
        const std::string where =
            what + " " + spread[i]["aim"].get<std::string>() + " " + figureKey;
        ASSERT_EQ(cell == "-", j.is_null()) << where;
        if (j.is_null()) continue;
        const double v = j.get<float>();
        EXPECT_NEAR(cell.toDouble(), v, 0.5e-4 + 1e-6 * std::fabs(v)) << where;
      }
    }
    EXPECT_TRUE(window.ToleranceCaption()->text().contains(
        QString("%1 designs (seed 1)").arg(report["tolerance"]["samples"].get<int>())));
  }
}

}  // namespace
}  // namespace gearsim
