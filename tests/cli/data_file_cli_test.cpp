// gearsim and data files: convert binary -> JSON -> binary byte for byte for both gears, save a
// gear built from the command line, --file solving as the program solves after Open, and the
// refusals with their statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cli/gearsim_app.h"
#include "cli/json_output.h"
#include "cli/solve.h"
#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "io/data_set.h"
#include "model/workspace.h"
#include "support/scratch_folder.h"

namespace gearsim::cli {
namespace {

namespace fs = std::filesystem;
using gearsim::testing::ReadBytes;

class DataFileCli : public ::testing::Test {
 protected:
  std::string P(const std::string& name) const { return (dir_ / name).string(); }

  // Runs gearsim in-process; stderr is kept for the messages.
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "gearsim");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    ::testing::internal::CaptureStderr();
    const int status = RunGearsim(static_cast<int>(argv.size()), argv.data());
    err_ = ::testing::internal::GetCapturedStderr();
    return status;
  }
  gearsim::testing::ScratchFolder scratch_;
  const fs::path& dir_ = scratch_.Path();
  std::string err_;
};

// A file with values a text form could lose: a signalling NaN with a payload, a negative zero, an
// infinity, a subnormal, many digits; and bytes after the layout.
std::string OddFile(std::string_view key) {
  const auto gear = MakeGear(key);
  Workspace ws(*gear);
  StartUp(ws);
  ws.overlay.Entry(20).RefPivot2Index = std::bit_cast<float>(0x7FA12345u);
  ws.overlay.Entry(1).Point1Horz = -0.0f;
  ws.view.PresetTable[6].ViewYOffset = std::numeric_limits<float>::infinity();
  ws.view.PresetTable[5].ViewScale = std::numeric_limits<float>::denorm_min();
  ws.view.GraphicZoom = 0.1f;
  constexpr int kStroke = chain::kStroke;
  static_assert(kStroke == conjugated::kStroke);
  ws.dims[kStroke] = 3.14159274f;
  ws.overlay.CurrentEntry = 7;
  return EncodeDataFile(ws) + "tail";
}

TEST_F(DataFileCli, ConvertsToJsonAndBackByteForByte) {
  for (const std::string key : {"corvane", "halvorn"}) {
    const std::string ext = key == "corvane" ? ".dco" : ".dha";
    const std::string original = OddFile(key);
    std::ofstream(P(key + ext), std::ios::binary) << original;
    ASSERT_EQ(Run({"convert", P(key + ext), P(key + ".json")}), 0) << err_;
    const Json json = Json::parse(ReadBytes(P(key + ".json")));
    EXPECT_EQ(json["gear"], key);
    EXPECT_EQ(json["dimensions"]["1"]["label"], "Driver Dia");
    EXPECT_EQ(json["overlay"]["20"]["RefPivot2Index"], "NaN 0x7FA12345");
    EXPECT_EQ(json["presets"]["6"]["ViewYOffset"], "Infinity");
    EXPECT_EQ(json["overlay"]["CurrentEntry"].get<float>(), 7.0f);
    // Shortest text: a designer's 0.1 reads 0.1, not a binary expansion.
    EXPECT_NE(ReadBytes(P(key + ".json")).find("\"GraphicZoom\": 0.1,"), std::string::npos);
    ASSERT_EQ(Run({"convert", P(key + ".json"), P("back" + ext)}), 0) << err_;
    EXPECT_EQ(ReadBytes(P("back" + ext)), original) << key;
  }
}

TEST_F(DataFileCli, SavesAGearBuiltFromTheCommandLine) {
  ASSERT_EQ(Run({"save", "--gear", "halvorn", "--set", "2=2.5", "--out", P("g.dha")}), 0) << err_;
  const std::string bytes = ReadBytes(P("g.dha"));
  ASSERT_EQ(bytes.size(), 1440u);
  // "Stroke" is record 1, field 1.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x00\x20\x40", 4));
}

// --file loads the file exactly as the program's Open does: the same gear, the same solve.
TEST_F(DataFileCli, FileSolvesAsTheProgramAfterOpen) {
  const auto gear = MakeGear("corvane");
  Workspace saved(*gear);
  StartUp(saved);
  SetDimension(saved, chain::kRadiusRod, GetDimension(saved, chain::kRadiusRod) + 0.25f);
  saved.view.current.ViewScale = 30;
  ASSERT_TRUE(SaveDataSet(saved, P("rod.dco")).ok);

  Workspace opened(*gear);
  StartUp(opened);
  const LoadedDataFile file = LoadDataFile(*gear, P("rod.dco"));
  ASSERT_TRUE(file.ok) << file.error;
  OpenDataSet(opened, file.image, P("rod.dco"));
  SolveAndMap(opened);  // the first tick after Open

  SolveRequest request;
  request.gear.clear();  // from the extension
  request.file = P("rod.dco");
  request.angles = {0, 135};
  const Json j = Solve(request);
  EXPECT_EQ(j["revArmCentre"].get<float>(), opened.run.RevArmCentre);
  for (std::size_t k = 0; k < 2; ++k) {
    opened.run.DriverAngle = request.angles[k];
    opened.run.ErrorFlag = false;
    gear->SolveGear(opened);
    const Json& pivots = j["solutions"][k]["pivots"];
    for (int i = 0; i < gear->PivotCount(); ++i) {
      EXPECT_EQ(pivots[i][0].get<float>(), opened.pivots.H[i]) << "pivot " << i;
      EXPECT_EQ(pivots[i][1].get<float>(), opened.pivots.V[i]) << "pivot " << i;
    }
  }
}

TEST_F(DataFileCli, RefusalsSayWhyWithTheirStatus) {
  std::ofstream(P("c.dco"), std::ios::binary) << OddFile("corvane");
  std::ofstream(P("short.dco"), std::ios::binary) << OddFile("corvane").substr(0, 1499);
  std::ofstream(P("short.dha"), std::ios::binary) << OddFile("halvorn").substr(0, 1439);
  std::ofstream(P("gear.txt")) << "no gear's size";
  std::ofstream(P("h.dha"), std::ios::binary) << OddFile("halvorn").substr(0, 1440);
  std::ofstream(P("c-as.dha"), std::ios::binary) << OddFile("corvane").substr(0, 1500);
  std::ofstream(P("text.json")) << "{ not json";
  std::ofstream(P("gap.json")) << R"({"gear": "corvane", "records": 75})";
  std::ofstream(P("read-only.dco")) << "kept";
  ::chmod(P("read-only.dco").c_str(), 0444);
  ASSERT_EQ(Run({"convert", P("c.dco"), P("set.json")}), 0) << err_;
  ASSERT_GT(fs::file_size(P("set.json")), 1500u);
  // The data set with one value changed: a number's text, or an id the gear does not have.
  const auto edited = [&](const std::string& name, const std::string& number, int id = 1) {
    Json set = Json::parse(ReadBytes(P("set.json")));
    set["dimensions"][std::to_string(id)]["value"] = "@";
    std::string text = set.dump(2);
    text.replace(text.find("\"@\""), 3, number);
    std::ofstream(P(name)) << text;
  };
  edited("huge.json", "1e39");
  edited("tiny.json", "1e-46");
  edited("unknown.json", "1.5", 99999);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  // clang-format off
  const Case cases[] = {
      {{"solve", "--file", P("short.dco")}, kUsageStatus, "1499 bytes, shorter than a corvane data file (1500 bytes)"},
      {{"events", "--gear", "halvorn", "--file", P("short.dha")}, kUsageStatus, "1439 bytes"},
      {{"solve", "--file", P("c-as.dha")}, kUsageStatus, "1500 bytes, a file of the chain-driven gear program"},
      {{"solve", "--file", P("none.dco")}, kUsageStatus, "No such file or directory"},
      {{"solve", "--file", P("gear.txt")}, kUsageStatus, "cannot tell the gear"},
      {{"solve"}, kUsageStatus, "--gear is required"},
      {{"convert", P("c.dco"), P("d.dco")}, kUsageStatus, "one of IN and OUT must be .json"},
      {{"convert", P("text.json"), P("t.dco")}, kUsageStatus, "is not JSON"},
      {{"convert", P("gap.json"), P("t.dco")}, kUsageStatus, "no value /dimensions/1/value"},
      {{"convert", P("gap.json"), P("t.dha")}, kUsageStatus, "not a data set of halvorn"},
      // A number is read by the command line's rule, and every value must have its place.
      {{"convert", P("huge.json"), P("t.dco")}, kUsageStatus, "/dimensions/1/value: '1e39' is outside the 32-bit float range"},
      {{"convert", P("tiny.json"), P("t.dco")}, kUsageStatus, "/dimensions/1/value: '1e-46' is outside"},
      {{"convert", P("unknown.json"), P("t.dco")}, kUsageStatus, "/dimensions/99999/value: a corvane data file has no such value"},
      {{"save", "--gear", "corvane", "--set", "99=1", "--out", P("x.dco")}, kUsageStatus, "no dimension 99"},
      {{"save", "--gear", "corvane", "--out", P("gone/x.dco")}, kFailedStatus, "No such file or directory"},
      {{"convert", P("c.dco"), P("gone/x.json")}, kFailedStatus, "No such file or directory"},
      // A read-only file is kept as cp keeps it, whoever runs the command.
      {{"save", "--gear", "corvane", "--out", P("read-only.dco")}, kFailedStatus, "read-only.dco: Permission denied"},
      {{"report", "--gear", "corvane", "--out", P("read-only.dco")}, kFailedStatus, "Permission denied"},
      // A JSON data set is text, longer than a data file: read as a data file's bytes it would
      // be a gear of garbage.
      {{"report", "--gear", "corvane", "--file", P("set.json")}, kUsageStatus, "is a JSON data set"},
      {{"compare", "--gear", "corvane", "nominal", P("set.json")}, kUsageStatus, "gearsim convert"},
      {{"events", "--gear", "halvorn", "--file", P("set.json")}, kUsageStatus, "is a JSON data set"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.status) << c.args.front() << " " << c.args.back() << ": " << err_;
    EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
  }
  EXPECT_FALSE(fs::exists(P("t.dco")));
  EXPECT_FALSE(fs::exists(P("x.dco")));
  EXPECT_EQ(ReadBytes(P("read-only.dco")), "kept");
}

}  // namespace
}  // namespace gearsim::cli
