// gearsim events and gearsim diagram as a user runs them: the table's rows and formats, the
// PNG, and bad arguments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/json_output.h"
#include "gears/chain/chain_ids.h"
#include "gears/gear_catalog.h"
#include "io/dimension_file.h"
#include "model/workspace.h"
#include "support/run_gearsim.h"

namespace gearsim::cli {
namespace {

using GearsimRun = testing::GearsimResult;

GearsimRun Gearsim(const std::string& args) { return testing::RunGearsim(args); }

TEST(GearsimEvents, DefaultRowsRunFromMidGearToTheMaximumOnEachSide) {
  const GearsimRun r = Gearsim("events --gear corvane");
  ASSERT_EQ(r.status, 0);
  const Json j = Json::parse(r.out);
  EXPECT_EQ(j["gear"], "corvane");
  EXPECT_EQ(j["cylinder"], "R");
  const Json& rows = j["rows"];
  ASSERT_EQ(rows.size(), 37u);
  EXPECT_EQ(rows[0]["revArmOffset"].get<float>(), 0);
  EXPECT_FALSE(std::signbit(rows[0]["revArmOffset"].get<float>())) << "mid gear printed as -0";
  // The chain gear runs forward below mid gear; Max is 0.5.
  EXPECT_FLOAT_EQ(rows[18]["revArmOffset"].get<float>(), -0.5f);
  EXPECT_FLOAT_EQ(rows[36]["revArmOffset"].get<float>(), 0.5f);
  EXPECT_FLOAT_EQ(rows[18]["revArmPos"].get<float>(), j["revArmCentre"].get<float>() - 0.5f);
  for (const char* end : {"front", "rear"})
    for (const char* key :
         {"lead", "lap", "exhaustClearance", "admission", "cutoff", "release", "compression"})
      EXPECT_TRUE(rows[18][end].contains(key)) << end << key;
  EXPECT_GT(rows[18]["front"]["cutoff"].get<float>(), rows[1]["front"]["cutoff"].get<float>());
}

TEST(GearsimEvents, CsvHasAHeaderAndOneLinePerOffset) {
  const GearsimRun r =
      Gearsim("events --gear halvorn --cylinder L --revarm-offsets 0,0.5,-0.5 --format csv");
  ASSERT_EQ(r.status, 0);
  std::istringstream in(r.out);
  std::string header, line;
  std::getline(in, header);
  EXPECT_EQ(header.rfind("revArmOffset,revArmPos,front_lead,", 0), 0u);
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    EXPECT_EQ(std::count(line.begin(), line.end(), ','),
              std::count(header.begin(), header.end(), ','));
  }
  EXPECT_EQ(lines, 3);
}

TEST(GearsimEvents, BadArgumentsExitWithTwo) {
  for (const char* args :
       {"events", "events --gear nothing", "events --gear corvane --revarm-offsets 1,x",
        "events --gear corvane --format xml", "events --gear corvane --cylinder Q",
        "events --gear corvane --revarm-offsets nan",
        "events --gear corvane --revarm-offsets 0,inf"})
    EXPECT_EQ(Gearsim(args).status, 2) << args;
}

// All three cylinders from one run, each with the figures of its own one-cylinder table, and
// the crank angles, piston positions and openings beside the percentages; --set reaches them.
// By working cut-off: each row set where the engine's mean cut-off is the one asked for, forward
// then reverse, each direction ending at full gear; a cut-off beyond full gear is not reached;
// a cut-off outside 0-100, or --cutoffs alone, is refused.
TEST(GearsimEvents, ByCutoffSolvesTheReverseArmForEachCutoff) {
  for (const char* gear : {"corvane", "halvorn"}) {
    const GearsimRun r =
        Gearsim(std::string("events --gear ") + gear + " --by-cutoff --cutoffs 12.5,40,99");
    ASSERT_EQ(r.status, 0) << r.err;
    const Json j = Json::parse(r.out);
    EXPECT_NE(j["events"].get<std::string>().find("polished"), std::string::npos);
    const Json& rows = j["byCutoff"];
    ASSERT_EQ(rows.size(), 8u) << gear;  // three and full gear, each way
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Json& row = rows[i];
      EXPECT_EQ(row["direction"], i < 4 ? "forward" : "reverse") << gear << i;
      EXPECT_EQ(row["fullGear"].get<bool>(), i % 4 == 3) << gear << i;
      if (i % 4 == 2) {  // 99 % lies beyond full gear
        EXPECT_FALSE(row["reached"].get<bool>()) << gear;
        EXPECT_TRUE(row["row"].is_null()) << gear;
        continue;
      }
      ASSERT_TRUE(row["reached"].get<bool>()) << gear << i;
      if (i % 4 != 3) {
        EXPECT_NEAR(row["meanCutoff"].get<float>(), row["cutoff"].get<float>(), 0.01) << gear;
      }
      // Forward rows lie on the gear's forward side of mid gear, reverse rows on the other.
      const float offset = row["row"]["revArmOffset"].get<float>();
      const float forwardSide = std::string(gear) == "corvane" ? -1.0f : 1.0f;
      EXPECT_GT(offset * forwardSide * (i < 4 ? 1.0f : -1.0f), 0) << gear << i;
    }
  }
  const GearsimRun csv = Gearsim("events --gear corvane --by-cutoff --format csv --cutoffs 25");
  ASSERT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out.rfind("cutoff,direction,revArmOffset,", 0), 0u) << csv.out;
  EXPECT_NE(csv.out.find("\n25.00,reverse,"), std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find("\nfull,forward,"), std::string::npos) << csv.out;
  for (const char* bad :
       {"--by-cutoff --cutoffs 0", "--by-cutoff --cutoffs 100", "--by-cutoff --cutoffs -5",
        "--by-cutoff --cutoffs 20,,30", "--cutoffs 20", "--by-cutoff --revarm-offsets 0.1"}) {
    const GearsimRun r = Gearsim(std::string("events --gear corvane ") + bad);
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_NE(r.err.find("cutoff"), std::string::npos) << bad << ": " << r.err;
  }
}

// An aim that no row measures is a warning without a figure: a valve whose exhaust edges never
// close the port before dead centre has no compression to pass.
TEST(GearsimDesign, AnAimNothingMeasuredWarnsWithoutAFigure) {
  for (const char* set : {"113=3", "119=5"}) {
    const GearsimRun r = Gearsim(std::string("report --gear corvane --format json --set ") + set);
    ASSERT_EQ(r.status, 0) << r.err;
    bool seen = false;
    const Json rep = Json::parse(r.out);
    for (const Json& a : rep["aims"]) {
      if (a["aim"] != "compression") continue;
      seen = true;
      EXPECT_TRUE(a["figure"].is_null()) << set << " " << a;
      EXPECT_EQ(a["mark"], "warn") << set;
    }
    EXPECT_TRUE(seen) << set;
    const GearsimRun text = Gearsim(std::string("report --gear corvane --set ") + set);
    EXPECT_NE(text.out.find("[WARN] Compression at full gear: not measured"), std::string::npos)
        << set;
  }
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::string Figure(double v, int decimals) {
  if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// The text report keeps to a page's width at nominal and detuned designs of both gears, its
// tables split into blocks, and every figure of every row by reverse-arm position is in one of
// the blocks of that row (lead, and each event's percent and crank angle).
TEST(GearsimDesign, TheTextReportFitsAPageAndKeepsEveryFigure) {
  for (const char* design : {"--gear corvane", "--gear halvorn", "--gear corvane --set 7=3.476",
                             "--gear halvorn --set 10=9.27"}) {
    const GearsimRun text = Gearsim(std::string("report ") + design);
    const GearsimRun json = Gearsim(std::string("report --format json ") + design);
    ASSERT_EQ(text.status, 0) << design << text.err;
    ASSERT_EQ(json.status, 0) << design << json.err;
    std::istringstream lines(text.out);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(line.size(), 100u) << design << ": " << line;
      all.push_back(line);
    }
    const Json rep = Json::parse(json.out);
    for (const char* c : {"R", "C", "L"}) {
      const auto starts = [](const std::string& l, const std::string& head) {
        return l.rfind(head, 0) == 0;
      };
      const auto section = std::find_if(all.begin(), all.end(), [&](const std::string& l) {
        return starts(l, std::string("Cylinder ") + c + " (");
      });
      ASSERT_NE(section, all.end()) << design << " " << c;
      const auto sectionEnd = std::find_if(
          section + 1, all.end(), [&](const std::string& l) { return starts(l, "Cylinder "); });
      for (const Json& row : rep["cylinders"][c]["rows"]) {
        const std::string side = row["side"], offset = Figure(row["revArmOffset"].get<float>(), 4);
        std::vector<std::string> words;
        int blocks = 0;
        for (auto l = section; l != sectionEnd; ++l) {
          const std::vector<std::string> w = Words(*l);
          if (w.size() > 2 && w[0] == side && w[1] == offset) {
            ++blocks;
            words.insert(words.end(), w.begin() + 2, w.end());
          }
        }
        EXPECT_EQ(blocks, 3) << design << " " << c << " " << offset;
        if (row["error"].get<bool>()) continue;
        const auto has = [&](const std::string& w) {
          return std::find(words.begin(), words.end(), w) != words.end();
        };
        for (const char* end : {"front", "rear"}) {
          const Json& e = row[end];
          EXPECT_TRUE(has(Figure(e["lead"].get<float>(), 4))) << design << c << offset << end;
          for (const char* k : {"admission", "cutoff", "release", "compression"}) {
            if (e[k].is_null()) continue;
            EXPECT_TRUE(has(Figure(e[k].get<float>(), 2))) << design << c << offset << end << k;
            // Appended, not "(" + a temporary, on which g++ 12 warns falsely at -O2
            // (-Wrestrict).
            std::string angle = "(";
            angle += Figure(e["crankAngle"][k].get<float>(), 1);
            angle += ')';
            EXPECT_TRUE(has(angle)) << design << c << offset << end << k;
          }
        }
      }
    }
  }
}

TEST(GearsimEvents, AllCylindersCarryTheFiguresOfEachOneCylinderTable) {
  const GearsimRun all = Gearsim("events --gear halvorn --cylinder all --revarm-offsets 0.5");
  ASSERT_EQ(all.status, 0);
  const Json j = Json::parse(all.out);
  EXPECT_EQ(j["cylinder"], "all");
  const Json& row = j["rows"][0];
  EXPECT_EQ(row["error"], false);
  for (const char* c : {"R", "C", "L"}) {
    const GearsimRun one =
        Gearsim(std::string("events --gear halvorn --revarm-offsets 0.5 --cylinder ") + c);
    ASSERT_EQ(one.status, 0);
    EXPECT_EQ(Json::parse(one.out)["rows"][0]["front"], row["cylinders"][c]["front"]) << c;
    const Json& front = row["cylinders"][c]["front"];
    for (const char* k : {"admission", "cutoff", "release", "compression"}) {
      EXPECT_TRUE(front["crankAngle"][k].is_number()) << c << k;
      EXPECT_TRUE(front["pistonPos"][k].is_number()) << c << k;
    }
    EXPECT_LT(front["crankAngle"]["admission"].get<float>(), 0) << c;
    EXPECT_GE(front["fullTravelOpening"].get<float>(), front["maxPortOpening"].get<float>());
  }
  // A longer steam lap (the port 0.04 further out) moves the cut-off.
  const GearsimRun lapped =
      Gearsim("events --gear halvorn --revarm-offsets 0.5 --set 111=1.56 --cylinder R");
  ASSERT_EQ(lapped.status, 0);
  EXPECT_NE(Json::parse(lapped.out)["rows"][0]["front"]["cutoff"],
            row["cylinders"]["R"]["front"]["cutoff"]);
  EXPECT_EQ(Gearsim("events --gear halvorn --set 999=1").status, 2);
}

// The design report names every cylinder and aim; the HTML form embeds the diagrams when the
// build draws them; the other design aids answer and refuse what they cannot do.
TEST(GearsimDesign, ReportSensitivityOptimiseAndCompare) {
  const GearsimRun report =
      Gearsim("report --gear halvorn --format json --revarm-offsets 0.5,-0.5");
  ASSERT_EQ(report.status, 0);
  const Json rep = Json::parse(report.out);
  for (const char* c : {"R", "C", "L"}) ASSERT_EQ(rep["cylinders"][c]["rows"].size(), 2u) << c;
  std::vector<std::string> aims;
  for (const Json& a : rep["aims"]) aims.push_back(a["aim"]);
  // The conjugated gear has every aim, its centre valve's two last.
  EXPECT_EQ(aims, (std::vector<std::string>{"equal-cutoff", "equal-lead-mid", "equal-lead",
                                            "steady-lead", "cylinder-cutoff", "exhaust-beats",
                                            "full-gear-cutoff", "port-opening-25",
                                            "max-port-opening", "valve-travel", "exhaust-clearance",
                                            "compression", "centre-offset", "lever-error"}));
  EXPECT_EQ(rep["exhaustBeats"]["spacing"].size(), 6u);

  const std::string html =
      ::testing::TempDir() + "gearsim_report_" + std::to_string(::getpid()) + ".html";
  ASSERT_EQ(
      Gearsim("report --gear corvane --format html --revarm-offsets 0.3 --out " + html).status, 0);
  std::ifstream in(html);
  const std::string page((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(page.find("Cylinder L"), std::string::npos);
  std::size_t images = 0;
  for (std::size_t at = page.find("data:image/png;base64,iVBOR"); at != std::string::npos;
       at = page.find("data:image/png;base64,iVBOR", at + 1))
    ++images;
#ifdef GEARSIM_DIAGRAM_COMMAND
  EXPECT_EQ(images, 12u);  // four diagrams of each cylinder
#else
  EXPECT_EQ(images, 0u);
#endif
  std::remove(html.c_str());

  const GearsimRun sens = Gearsim("sensitivity --gear corvane --dims 105,117");
  ASSERT_EQ(sens.status, 0);
  const Json s = Json::parse(sens.out);
  const Json& byCutoff = s["rankings"]["lengths"]["cutoffDifference"];
  ASSERT_EQ(byCutoff.size(), 1u);  // 105, the bore, moves nothing
  EXPECT_EQ(byCutoff[0]["id"], 117);
  // Angles are ranked apart from lengths, and a dimension at 0 has no 1 % to step.
  const GearsimRun mixed = Gearsim("sensitivity --gear halvorn --dims 29,117,8");
  ASSERT_EQ(mixed.status, 0);
  const Json m = Json::parse(mixed.out);
  ASSERT_EQ(m["rankings"]["angles"]["cutoffDifference"].size(), 1u);
  EXPECT_EQ(m["rankings"]["angles"]["cutoffDifference"][0]["id"], 29);
  ASSERT_EQ(m["rankings"]["lengths"]["cutoffDifference"].size(), 1u);
  EXPECT_EQ(m["rankings"]["lengths"]["cutoffDifference"][0]["id"], 117);
  EXPECT_TRUE(m["dimensions"][2]["zeroValue"].get<bool>());
  const GearsimRun perUnit = Gearsim("sensitivity --gear halvorn --dims 29,117,8 --per unit");
  ASSERT_EQ(perUnit.status, 0);
  EXPECT_EQ(Json::parse(perUnit.out)["rankings"]["lengths"]["cutoffDifference"].size(), 2u);
  EXPECT_EQ(Gearsim("sensitivity --gear halvorn --per inch").status, 2);
  // The text form ranks the same dimension first and leaves out the one that moves nothing.
  const GearsimRun sensText = Gearsim("sensitivity --gear corvane --dims 105,117 --format text");
  ASSERT_EQ(sensText.status, 0);
  EXPECT_NE(sensText.out.find("     1  117"), std::string::npos) << sensText.out;
  EXPECT_EQ(sensText.out.find("105"), std::string::npos) << sensText.out;

  EXPECT_EQ(Gearsim("optimise --gear corvane --vary 117:0.5:0.4").status, 2);
  EXPECT_EQ(Gearsim("optimise --gear corvane --vary 999").status, 2);
  // The best design goes into a data file that the other commands open.
  const std::string best =
      ::testing::TempDir() + "gearsim_best_" + std::to_string(::getpid()) + ".dco";
  const GearsimRun opt =
      Gearsim("optimise --gear corvane --vary 117:0.3:0.5 --revarm-offsets 0.4,-0.4 --out " + best);
  ASSERT_EQ(opt.status, 0);
  const Json o = Json::parse(opt.out);
  EXPECT_LE(o["goalAfter"].get<float>(), o["goalBefore"].get<float>());
  EXPECT_EQ(o["set"].size(), 1u);
  const GearsimRun optText =
      Gearsim("optimise --gear corvane --vary 117:0.3:0.5 --revarm-offsets 0.4,-0.4 --format text");
  ASSERT_EQ(optText.status, 0);
  EXPECT_NE(optText.out.find("ValveEndWidthFront"), std::string::npos) << optText.out;
  EXPECT_NE(optText.out.find("--set 117="), std::string::npos) << optText.out;
  const GearsimRun cmp = Gearsim("compare --gear corvane nominal " + best +
                                 " --format json --revarm-offsets 0.4,-0.4");
  ASSERT_EQ(cmp.status, 0);
  const Json c = Json::parse(cmp.out);
  ASSERT_EQ(c["aims"][0]["aim"], "equal-cutoff");
  EXPECT_TRUE(c["aims"][0]["a"].is_number() && c["aims"][0]["b"].is_number()) << c["aims"][0];
  // By working cut-off too: nine cut-offs and full gear each way, each design at the reverse-arm
  // position that gives it that cut-off, the two cut-offs' difference B - A.
  ASSERT_EQ(c["byCutoff"].size(), 20u);
  const Json& at25 = c["byCutoff"][3];
  EXPECT_EQ(at25["cutoff"].get<float>(), 25.0f);
  EXPECT_TRUE(at25["revArmOffsetA"].is_number() && at25["revArmOffsetB"].is_number());
  const Json& front = at25["cylinders"]["R"]["front"];
  EXPECT_FLOAT_EQ(front["difference"]["cutoff"].get<float>(),
                  front["b"]["cutoff"].get<float>() - front["a"]["cutoff"].get<float>());
  const GearsimRun fromFile = Gearsim("report --gear corvane --format json --file " + best);
  ASSERT_EQ(fromFile.status, 0);
  std::remove(best.c_str());
  EXPECT_EQ(Gearsim("compare --gear corvane nominal 999=1").status, 2);
  EXPECT_EQ(Gearsim("compare --gear corvane nominal " + best).status, 2);  // gone
}

// The report's tolerance section is the tolerance study of the design as made, at the sample
// count asked and seed 1, on a detuned design too; 0 leaves it out, a count the study cannot
// take is refused.
TEST(GearsimDesign, TheReportsToleranceSectionIsTheToleranceStudy) {
  const GearsimRun report =
      Gearsim("report --gear halvorn --set 10=9.27 --format json --tolerance-samples 40");
  const GearsimRun study = Gearsim(
      "tolerance --gear halvorn --set 10=9.27 --format json "
      "--samples 40 --seed 1");
  ASSERT_EQ(report.status, 0) << report.err;
  ASSERT_EQ(study.status, 0) << study.err;
  const Json section = Json::parse(report.out)["tolerance"];
  EXPECT_EQ(section, Json::parse(study.out));
  EXPECT_EQ(section["samples"], 40);
  const GearsimRun text = Gearsim("report --gear corvane --tolerance-samples 40");
  EXPECT_NE(text.out.find("Tolerances of corvane: 40 designs (seed 1)"), std::string::npos);
  const GearsimRun none = Gearsim("report --gear corvane --tolerance-samples 0 --format json");
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_TRUE(Json::parse(none.out)["tolerance"].is_null());
  EXPECT_EQ(Gearsim("report --gear corvane --tolerance-samples 0").out.find("Tolerances of"),
            std::string::npos);
  // A link shorter than the rod tolerance cannot be studied; the report still is made and says
  // why.
  const GearsimRun shortLink =
      Gearsim("report --gear corvane --set 43=0.004 --tolerance-samples 5 --format json");
  ASSERT_EQ(shortLink.status, 0) << shortLink.err;
  const std::string refused = Json::parse(shortLink.out)["tolerance"]["refused"];
  EXPECT_NE(refused.find("43 RightValveLink"), std::string::npos) << refused;
  for (const char* bad : {"-1", "100001", "x"}) {
    const GearsimRun r = Gearsim(std::string("report --gear corvane --tolerance-samples ") + bad);
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_NE(r.err.find("--tolerance-samples"), std::string::npos) << bad << ": " << r.err;
  }
}

// The optimiser's start: a design that cannot close (the radius rod set beyond its bounds, or
// not a number in the data file) gives way to one within the bounds that does, the --set list
// printed runs, and an ID alone on a design without a value takes bounds about the nominal.
// Its goal and constraints are refused by name when they make no sense.
// Arguments a command refuses, and the option or name its message must point at.
struct Refusal {
  const char* args;
  const char* named;
};

// Each refusal's arguments after `command` exit with 2 and a message naming the culprit.
void ExpectRefused(const std::string& command, std::span<const Refusal> refusals) {
  for (const Refusal& x : refusals) {
    const GearsimRun r = Gearsim(command + x.args);
    EXPECT_EQ(r.status, 2) << x.args;
    EXPECT_NE(r.err.find(x.named), std::string::npos) << x.args << ": " << r.err;
  }
}

TEST(GearsimDesign, OptimiseStartsFromADesignThatClosesAndRefusesABadGoal) {
  const GearsimRun beyond = Gearsim("optimise --gear corvane --set 7=5 --vary 7:3:4");
  ASSERT_EQ(beyond.status, 0) << beyond.err;
  const Json b = Json::parse(beyond.out);
  ASSERT_EQ(b["set"].size(), 1u);
  const std::string set = b["set"][0].get<std::string>();
  EXPECT_EQ(set.rfind("7=3.", 0), 0u) << set;
  EXPECT_EQ(Gearsim("report --gear corvane --format json --set " + set).status, 0);

  const auto gear = MakeGear("corvane");
  Workspace ws(*gear);
  StartUp(ws);
  ws.dims[chain::kRadiusRod] = std::nanf("");
  const std::string file =
      ::testing::TempDir() + "gearsim_nan_" + std::to_string(::getpid()) + ".dco";
  { std::ofstream(file, std::ios::binary) << EncodeDataFile(ws); }
  for (const char* vary : {"7:3:4", "7"}) {
    const GearsimRun r = Gearsim("optimise --file " + file + " --vary " + vary);
    ASSERT_EQ(r.status, 0) << vary << ": " << r.err;
    const Json j = Json::parse(r.out);
    EXPECT_TRUE(j["dimensions"][0]["before"].is_null()) << vary;
    EXPECT_TRUE(j["dimensions"][0]["start"].is_number()) << vary;
    EXPECT_EQ(r.out.find("nan"), std::string::npos) << vary << ": " << r.out;
  }
  std::remove(file.c_str());

  const Refusal bad[] = {{"--aims bogus", "bogus"},
                         {"--aims lever-error", "lever-error"},  // the conjugated gear's alone
                         {"--aims equal-cutoff,exhaust-beats --weights 1,-1", "exhaust-beats"},
                         {"--weights 1,2", "--weights"},
                         {"--weights 0", "--weights"},
                         {"--constraint bogus<=1", "bogus"},
                         {"--constraint full-gear-cutoff:80:70", "--constraint"},
                         {"--constraint full-gear-cutoff", "--constraint"}};
  ExpectRefused("optimise --gear corvane --vary 117 ", bad);
}

// The tolerance study is seeded: the same seed prints the same figures; its rod tolerance and
// pin play are stated; what it cannot sample is refused in the name of the option or dimension.
TEST(GearsimDesign, ToleranceIsSeededAndRefusesWhatItCannotSample) {
  const std::string args =
      "tolerance --gear halvorn --samples 12 --seed 5 --pin-clearance 0.002 --format json";
  const GearsimRun a = Gearsim(args), b = Gearsim(args);
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  const Json t = Json::parse(a.out);
  EXPECT_EQ(t["rodTolerance"].get<float>(), 0.005f);
  EXPECT_EQ(t["pinPlayBound"].get<float>(), 0.002f);
  ASSERT_FALSE(t["aims"].empty());
  EXPECT_EQ(t["aims"][0]["aim"], "equal-cutoff");
  EXPECT_LE(t["aims"][0]["p5"].get<float>(), t["aims"][0]["p95"].get<float>());
  const Refusal bad[] = {{"--samples 0", "--samples"},
                         {"--samples 100001", "--samples"},
                         {"--tol 999:0.1", "999"},
                         {"--tol 7:5", "RadiusRod"},
                         {"--rod-tolerance 4", "RadiusRod"},
                         {"--tol 7:0.1,7:0.2", "twice"},
                         {"--pin-clearance -1", "--pin-clearance"}};
  ExpectRefused("tolerance --gear corvane ", bad);
}

// A design that cannot close the gear (radius rod 0; stroke 0, whose rows are flagged although
// figures come out) is flagged in every document and passes no aim; the same dimension twice in
// one list is refused.
TEST(GearsimDesign, AGearThatCannotCloseIsFlaggedAndPassesNoAim) {
  for (const char* set : {"7=0", "2=0"}) {
    const GearsimRun report =
        Gearsim(std::string("report --gear corvane --format json --set ") + set);
    ASSERT_EQ(report.status, 0) << set;
    const Json rep = Json::parse(report.out);
    EXPECT_TRUE(rep["error"].get<bool>()) << set;
    for (const char* c : {"R", "C", "L"})
      for (const Json& r : rep["cylinders"][c]["rows"])
        EXPECT_TRUE(r["cutoffDifference"].is_null()) << set << " " << c;
    for (const Json& a : rep["aims"]) EXPECT_EQ(a["mark"], "warn") << set << " " << a["aim"];
    const GearsimRun text = Gearsim(std::string("report --gear corvane --set ") + set);
    ASSERT_EQ(text.status, 0) << set;
    EXPECT_NE(text.out.find("WARNING: the gear cannot close"), std::string::npos) << set;
    EXPECT_EQ(text.out.find("[pass]"), std::string::npos) << set << text.out;

    const GearsimRun cmp =
        Gearsim(std::string("compare --gear corvane nominal ") + set + " --format json");
    ASSERT_EQ(cmp.status, 0) << set;
    const Json c = Json::parse(cmp.out);
    EXPECT_FALSE(c["errorA"].get<bool>());
    EXPECT_TRUE(c["errorB"].get<bool>());
    for (const Json& a : c["aims"]) EXPECT_EQ(a["markB"], "warn") << set << " " << a["aim"];
    for (const Json& r : c["rows"])
      for (const char* cyl : {"R", "C", "L"}) {
        EXPECT_TRUE(r["cylinders"][cyl]["front"]["b"].is_null()) << set;
        EXPECT_TRUE(r["cylinders"][cyl]["front"]["difference"].is_null()) << set;
        EXPECT_FALSE(r["cylinders"][cyl]["front"]["a"].is_null()) << set;
      }
    const GearsimRun cmpText = Gearsim(std::string("compare --gear corvane nominal ") + set);
    ASSERT_EQ(cmpText.status, 0) << set;
    EXPECT_NE(cmpText.out.find("WARNING: design B cannot close the gear"), std::string::npos)
        << cmpText.out;
  }
  EXPECT_EQ(Gearsim("optimise --gear corvane --vary 40,40").status, 2);
  EXPECT_EQ(Gearsim("optimise --gear corvane --vary 40:0.2:0.3,7,40:0.3:0.4").status, 2);
  EXPECT_EQ(Gearsim("sensitivity --gear corvane --dims 40,7,40").status, 2);
  // A design of compare that is no ID=VALUE list is named as the design it is.
  for (const char* a : {"=", "40=x", "7=1,999=1"}) {
    const GearsimRun cmp = Gearsim(std::string("compare --gear corvane ") + a + " nominal");
    EXPECT_EQ(cmp.status, 2) << a;
    EXPECT_EQ(cmp.err.rfind("gearsim: A: ", 0), 0u) << cmp.err;
  }
}

// Bounds that leave the gear's own value outside: the search starts within them, but "before"
// is still the design as given, and its goal the given design's.
TEST(GearsimDesign, OptimiseBeforeIsTheGivenDesignWhenTheBoundsLeaveItOut) {
  const std::string common = "optimise --gear corvane --revarm-offsets 0.4,-0.4 --vary ";
  const GearsimRun inside = Gearsim(common + "117:0.3:0.5");
  const GearsimRun outside = Gearsim(common + "117:0.5:0.6");
  ASSERT_EQ(inside.status, 0);
  ASSERT_EQ(outside.status, 0);
  const Json in = Json::parse(inside.out), out = Json::parse(outside.out);
  EXPECT_EQ(out["dimensions"][0]["before"].get<float>(), 0.406f);
  EXPECT_GE(out["dimensions"][0]["start"].get<float>(), 0.5f);
  EXPECT_EQ(out["goalBefore"].get<float>(), in["goalBefore"].get<float>());
  const GearsimRun text = Gearsim(common + "117:0.5:0.6 --format text");
  ASSERT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("0.40600"), std::string::npos) << text.out;
}

// --out never replaces the data file the design was read from (by any spelling of its name),
// and an empty --out is refused instead of falling back to standard output.
TEST(GearsimDesign, OutNeverReplacesTheInputFile) {
  const std::string dir = ::testing::TempDir();
  const std::string name = "gearsim_input_" + std::to_string(::getpid()) + ".dco";
  ASSERT_EQ(Gearsim("save --gear corvane --out " + dir + name).status, 0);
  std::ifstream in(dir + name, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), {});
  const std::string optimise = "optimise --gear corvane --vary 117 --revarm-offsets 0.4";
  const std::vector<std::string> empty{"--out", ""};
  struct Case {
    std::string line;
    std::vector<std::string> more;
  };
  const Case cases[] = {
      {"report --gear corvane --file " + dir + name + " --out " + dir + name, {}},
      {"report --gear corvane --format json --file " + dir + name + " --out " + dir + "./" + name,
       {}},
      {optimise + " --file " + dir + name + " --out " + dir + name, {}},
      {"report --gear corvane", empty},
      {optimise, empty},
#ifdef GEARSIM_DIAGRAM_COMMAND
      // Nor do the drawing commands put a picture where the design was.
      {"frame --file " + dir + name + " --out " + dir + name, {}},
      {"diagram sine --file " + dir + name + " --out " + dir + "./" + name, {}},
#endif
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = testing::Words(c.line);
    args.insert(args.end(), c.more.begin(), c.more.end());
    const GearsimRun run = testing::RunGearsim(args);
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_TRUE(run.out.empty()) << c.line;
    std::ifstream again(dir + name, std::ios::binary);
    EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(again)), {}) == before) << c.line;
  }
  std::remove((dir + name).c_str());
}

#ifdef GEARSIM_DIAGRAM_COMMAND
TEST(GearsimDiagram, WritesThePngOfEachDiagram) {
  for (const char* kind : {"sine", "oval", "steam", "port"}) {
    const std::string file = ::testing::TempDir() + "gearsim_diagram_" + kind + "_" +
                             std::to_string(::getpid()) + ".png";
    const GearsimRun r =
        Gearsim(std::string("diagram ") + kind +
                " --gear halvorn --cylinder C --graph B --positions 5.2,5.6 --out " + file);
    ASSERT_EQ(r.status, 0) << kind;
    std::ifstream png(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(png)), {});
    ASSERT_GT(bytes.size(), 24u) << kind;
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // Width and height of the IHDR chunk, big-endian.
    auto be32 = [&](std::size_t at) {
      return (static_cast<unsigned char>(bytes[at]) << 24) |
             (static_cast<unsigned char>(bytes[at + 1]) << 16) |
             (static_cast<unsigned char>(bytes[at + 2]) << 8) |
             static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), 640);
    EXPECT_EQ(be32(20), 479);
    std::remove(file.c_str());
  }
  EXPECT_EQ(Gearsim("diagram ellipse --gear corvane --out x.png").status, 2);
  EXPECT_EQ(Gearsim("diagram sine --gear corvane --positions 1.9,nan --out x.png").status, 2);
  EXPECT_EQ(
      Gearsim("diagram sine --gear corvane --positions 1,2,3,4,5,6,7,8,9,10 --out x.png").status,
      2);
}
#endif

}  // namespace
}  // namespace gearsim::cli
