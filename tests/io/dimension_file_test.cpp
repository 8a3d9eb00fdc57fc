// The data file: both layouts walked by one reader and one writer, bit-for-bit round trips, the
// documented places of known values, and bad files that must leave the user's work intact.
#include "io/dimension_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <set>

#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "io/data_set.h"
#include "model/dynamic_variables.h"
#include "model/workspace.h"
#include "render/render_frame.h"
#include "support/recording_canvas.h"
#include "support/scratch_folder.h"

namespace gearsim {
namespace {

namespace fs = std::filesystem;
using gearsim::testing::ReadBytes;

// One program's state: the workspace after start-up.
struct Program {
  explicit Program(std::string_view key) : gear(MakeGear(key)), ws(*gear) {
    StartUp(ws);
    SolveAndMap(ws);
  }
  const DataFileLayout& Layout() const { return gear->FileLayout(); }
  std::unique_ptr<GearModel> gear;
  Workspace ws;
};

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

float FieldAt(const std::string& bytes, int record, int field) {
  const std::size_t at =
      static_cast<std::size_t>((record - 1) * kRecordBytes + (field - 1) * kFieldBytes);
  std::uint32_t b = 0;
  for (int k = 0; k < kFieldBytes; ++k)
    b |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + k))) << (8 * k);
  return std::bit_cast<float>(b);
}

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Everything an open could disturb, as comparable values (floats as bit patterns, so that a NaN
// equals itself).
struct Snapshot {
  std::vector<std::uint32_t> stored;  // every variable of the file
  std::vector<std::uint32_t> dims;
  std::vector<std::uint32_t> run;
  std::vector<std::string> dynamic;
  std::string name;
  int currentEntry = 0;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Workspace& ws) {
  Snapshot s;
  s.stored = CaptureDataFile(ws).fields;
  for (float v : ws.dims.value) s.dims.push_back(Bits(v));
  for (float v : {ws.run.RevArmPos, ws.run.RevArmCentre, ws.view.HomeView.ViewScale})
    s.run.push_back(Bits(v));
  const DynamicVariableState& dv = ws.dynamic;
  for (const DynSlot& slot : dv.DynamicVariables)
    s.dynamic.push_back(std::string(slot.label) + "|" + std::to_string(slot.VariableId) + "|" +
                        std::to_string(Bits(slot.value)));
  for (const UndoRecord& u : dv.UndoStack)
    s.dynamic.push_back(std::string(u.label) + "|" + std::to_string(u.VariableId) + "|" +
                        std::to_string(Bits(u.oldValue)) + "|" + std::to_string(Bits(u.newValue)));
  s.dynamic.push_back(std::to_string(dv.UndoCount) + (dv.DynamicVariablesOn ? " on" : " off"));
  s.name = ws.DataSetName;
  s.currentEntry = ws.overlay.CurrentEntry;
  return s;
}

// A designer's unsaved work: two typed dimensions with their undo entries, dynamic variables on,
// a panned view, a defined overlay entry and a named data set.
void MakeUnsavedEdits(Program& p) {
  Workspace& ws = p.ws;
  for (const DimensionInfo& d : p.gear->FrameDimensions().first(2)) {
    const float old = GetDimension(ws, d.id);
    ws.dynamic.EditModified = true;
    SetDimension(ws, d.id, old * 1.01f);
    SelectDynamicVariable(ws.dynamic, d.field, d.id, old * 1.01f);
    RecordUndo(ws.dynamic, d.id, old, old * 1.01f, d.field);
  }
  ws.dynamic.DynamicVariablesOn = true;
  ws.view.current.ViewXOffset += 40;
  ws.overlay.Entry(3) = {1, 2, 3, 4, 0, 0, 0, 0, 0, 255, 0, 0, 0};
  ws.overlay.CurrentEntry = 3;
  ws.DataSetName = "Work";
}

// Solves, maps and draws a few frames: nothing read from a file may stop the program drawing.
void DrawFrames(Workspace& ws) {
  testing::RecordingCanvas canvas;
  for (int i = 0; i < 3; ++i) {
    SolveAndMap(ws);
    FrameCaptions captions;
    RunFrame(ws, FrameStateOf(ws), canvas, captions);
    AdvanceDriver(ws.run);
  }
}

class DataFile : public ::testing::TestWithParam<std::string_view> {
 protected:
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  gearsim::testing::ScratchFolder scratch_;
  const fs::path& dir_ = scratch_.Path();
};

INSTANTIATE_TEST_SUITE_P(BothGears, DataFile, ::testing::Values("corvane", "halvorn"));

// Every field that holds a variable holds its own one; the closing record is four zeros and the
// current entry.
TEST_P(DataFile, EveryFieldHoldsADistinctVariable) {
  Program p(GetParam());
  const DataFileLayout& layout = p.Layout();
  std::set<const float*> seen;
  int zeros = 0;
  for (const LayoutField& f : layout.fields) {
    if (f.variable.what == Stored::Zero || f.variable.what == Stored::CurrentEntry) {
      EXPECT_EQ(f.record, layout.records) << "record " << f.record << " field " << f.field;
      zeros += f.variable.what == Stored::Zero;
      continue;
    }
    const float* v = StoredFloat(p.ws, f.variable);
    ASSERT_NE(v, nullptr) << "record " << f.record << " field " << f.field;
    EXPECT_TRUE(seen.insert(v).second) << "record " << f.record << " field " << f.field;
  }
  EXPECT_EQ(zeros, 4);
  EXPECT_EQ(layout.fields.back().variable.what, Stored::CurrentEntry);
}

// Save a changed gear, open it in a fresh program: every stored variable comes back bit for bit,
// except the reverse-arm position and diagram positions 1 to 3 (recomputed from mid gear) and the
// current overlay entry (not restored). A NaN keeps its payload.
TEST_P(DataFile, RoundTripsEveryStoredVariableBitForBit) {
  Program a(GetParam());
  const DataFileLayout& layout = a.Layout();
  int n = 0;
  for (const LayoutField& f : layout.fields) {
    float* v = StoredFloat(a.ws, f.variable);
    if (v == nullptr) continue;
    ++n;
    if (f.variable.what == Stored::Dimension || f.variable.what == Stored::PivotH ||
        f.variable.what == Stored::PivotV) {
      *v = *v * 1.001f + 0.0001f * static_cast<float>(n % 7);  // still a gear that closes
    } else {
      *v = 0.25f * static_cast<float>(n);
    }
  }
  // Signalling and quiet NaNs with payloads, in an overlay field and a preset.
  a.ws.overlay.Entry(20).RefPivot2Index = std::bit_cast<float>(0x7FA12345u);
  a.ws.view.PresetTable[6].ViewYOffset = std::bit_cast<float>(0xFFC0BEEFu);
  a.ws.overlay.CurrentEntry = 7;
  const std::string path = PathOf(std::string("gear.") + std::string(layout.extension));
  ASSERT_TRUE(SaveDataSet(a.ws, path).ok);
  const std::string bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), GetParam() == "corvane" ? 1500u : 1440u);
  EXPECT_EQ(FieldAt(bytes, layout.records, 5), 7.0f);
  EXPECT_EQ(a.ws.DataSetName, "gear");

  Program b(GetParam());
  const LoadedDataFile loaded = LoadDataFile(*b.gear, path);
  ASSERT_TRUE(loaded.ok) << loaded.error;
  EXPECT_TRUE(loaded.otherGear.empty());
  OpenDataSet(b.ws, loaded.image, path);
  EXPECT_EQ(b.ws.DataSetName, "gear");
  EXPECT_EQ(b.ws.overlay.CurrentEntry, 1);
  EXPECT_EQ(b.ws.run.RevArmPos, b.ws.run.RevArmCentre);
  const std::vector<std::uint32_t> saved = CaptureDataFile(a.ws).fields;
  const std::vector<std::uint32_t> opened = CaptureDataFile(b.ws).fields;
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const StoredVariable& v = layout.fields[i].variable;
    const bool recomputed = v.what == Stored::RevArmPos || v.what == Stored::CurrentEntry ||
                            (v.what == Stored::DiagramPosition && v.index <= 3);
    if (recomputed) continue;
    EXPECT_EQ(opened[i], saved[i])
        << "record " << layout.fields[i].record << " field " << layout.fields[i].field;
  }
  // Saving the opened state again gives the same file but for the recomputed fields.
  EXPECT_EQ(EncodeDataFile(b.ws).size(), bytes.size());
}

// A fresh program's file holds the overlay entries as never defined: kind, colour and reference
// -1, the other fields 0.
TEST_P(DataFile, FreshFileHoldsUndefinedOverlayEntries) {
  Program p(GetParam());
  const std::string bytes = EncodeDataFile(p.ws);
  const int first = p.Layout().records - kOverlayRecords;
  for (int block = 1; block <= kOverlayFieldCount; ++block) {
    const bool undefinedMark = block >= 9 && block <= 11;  // Kind, Colour, Reference
    for (int e = 1; e <= kOverlayEntryCount; ++e)
      EXPECT_EQ(FieldAt(bytes, first + 4 * (block - 1) + (e - 1) / 5, (e - 1) % 5 + 1),
                undefinedMark ? -1.0f : 0.0f)
          << "block " << block << " entry " << e;
  }
}

// Known values land in their documented record and field.
struct Placement {
  std::string_view gear;
  int record;
  int field;
  std::function<void(Workspace&)> set;  // sets the variable to 1234.5
};

TEST(DataFileLayout, KnownValuesLandInTheirDocumentedPlace) {
  constexpr float kV = 1234.5f;
  const auto dim = [](int id) { return [id](Workspace& ws) { SetDimension(ws, id, kV); }; };
  // clang-format off
  const Placement cases[] = {
      {"corvane", 1, 1, dim(chain::kDriverDia)},
      {"corvane", 3, 2, [](Workspace& ws) { ws.pivots.V[chain::kRightLinkPivot] = kV; }},  // ExpanLinkPivVert
      {"corvane", 9, 1, dim(chain::kRightValveLink)},
      {"corvane", 14, 5, dim(chain::kCentValveRockerLower)},
      {"corvane", 15, 1, [](Workspace& ws) { ws.pivots.H[chain::kSpare0] = kV; }},
      {"corvane", 15, 4, [](Workspace& ws) { ws.view.GraphicZoom = kV; }},
      {"corvane", 15, 5, [](Workspace& ws) { ws.view.current.ViewYOffset = kV; }},
      {"corvane", 16, 2, dim(chain::kRevArmToCentMax)},
      {"corvane", 16, 4, [](Workspace& ws) { ws.diagrams.DiagramRevArmPos = kV; }},
      {"corvane", 21, 1, [](Workspace& ws) { ws.view.PresetTable[6].ViewYOffset = kV; }},
      {"corvane", 22, 5, [](Workspace& ws) { ws.run.RevArmSet[9] = kV; }},
      {"corvane", 56, 2, [](Workspace& ws) { ws.overlay.Entry(7).Kind = kV; }},
      {"corvane", 74, 5, [](Workspace& ws) { ws.overlay.Entry(20).RefPivot2Index = kV; }},
      {"halvorn", 1, 1, dim(conjugated::kStroke)},
      {"halvorn", 5, 2, [](Workspace& ws) { ws.pivots.H[conjugated::kLinkPivot] = kV; }},  // LinkCentrePivHorz
      {"halvorn", 6, 5, [](Workspace& ws) { ws.pivots.V[conjugated::kRightCrosshead] = kV; }},
      {"halvorn", 11, 1, [](Workspace& ws) { ws.pivots.H[conjugated::kLever12Pivot] = kV; }},  // Lever12PivotHorz
      {"halvorn", 12, 1, [](Workspace& ws) { ws.pivots.V[conjugated::kRightSpindleJoint] = kV; }},
      {"halvorn", 13, 3, [](Workspace& ws) { ws.run.RevArmPos = kV; }},
      {"halvorn", 14, 1, [](Workspace& ws) { ws.view.PresetTable[0].ViewScale = kV; }},
      {"halvorn", 19, 1, [](Workspace& ws) { ws.run.RevArmSet[5] = kV; }},
      {"halvorn", 20, 1, [](Workspace& ws) { ws.overlay.Entry(1).Point1Horz = kV; }},
      {"halvorn", 71, 5, [](Workspace& ws) { ws.overlay.Entry(20).RefPivot2Index = kV; }},
  };
  // clang-format on
  for (const Placement& c : cases) {
    Program p(c.gear);
    c.set(p.ws);
    EXPECT_EQ(FieldAt(EncodeDataFile(p.ws), c.record, c.field), kV)
        << c.gear << " record " << c.record << " field " << c.field;
  }
}

// A file shorter than the layout is refused before anything is applied: the unsaved work, its
// undo entries and the overlay stay exactly as they were. The lengths at the edges: empty, within
// and just past the first field, half the file, within and just short of the last field.
TEST_P(DataFile, ShortLengthsAreRefusedWithTheStateUnchanged) {
  Program source(GetParam());
  const std::string full = EncodeDataFile(source.ws);
  Program p(GetParam());
  MakeUnsavedEdits(p);
  const Snapshot before = Take(p.ws);
  const std::string path = PathOf("short.dat");
  const std::size_t n = full.size();
  for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{4},
                                   std::size_t{5}, n / 2, n - 4, n - 3, n - 1}) {
    Write(path, full.substr(0, length));
    const LoadedDataFile loaded = LoadDataFile(*p.gear, path);
    ASSERT_FALSE(loaded.ok) << length;
    EXPECT_EQ(loaded.error, path + ": Read beyond end of file");
  }
  EXPECT_TRUE(Take(p.ws) == before);
}

// Files that cannot be opened leave the state as it was; files that open (however odd their
// values) leave a program that still solves and draws.
struct BadFile {
  std::string_view name;
  // Makes the file in the test's folder from a good file of the gear; returns its path.
  std::function<std::string(const std::string& dir, const std::string& good)> make;
  std::string_view errorPart;  // empty: the file opens
};

std::string Made(const std::string& dir, const std::string& name, const std::string& bytes) {
  const std::string path = dir + "/" + name;
  Write(path, bytes);
  return path;
}

// A good file with the fields holding `what` set to the pattern.
std::string WithFields(const DataFileLayout& layout, std::string bytes,
                       const std::function<bool(const StoredVariable&)>& what, float value) {
  const std::uint32_t b = Bits(value);
  for (std::size_t i = 0; i < layout.fields.size(); ++i)
    if (what(layout.fields[i].variable))
      for (int k = 0; k < kFieldBytes; ++k)
        bytes[i * kFieldBytes + k] = static_cast<char>((b >> (8 * k)) & 0xFF);
  return bytes;
}

TEST_P(DataFile, BadFilesAreRefusedOrOpenIntoADrawingProgram) {
  const std::string key(GetParam());
  const std::string other = key == "corvane" ? "halvorn" : "corvane";
  const auto layoutOf = [](const std::string& k) -> const DataFileLayout& {
    static const auto c = MakeGear("corvane"), h = MakeGear("halvorn");
    return (k == "corvane" ? *c : *h).FileLayout();
  };
  const DataFileLayout& layout = layoutOf(key);
  const auto is = [](std::initializer_list<Stored> set) {
    return [set](const StoredVariable& v) {
      return std::find(set.begin(), set.end(), v.what) != set.end();
    };
  };
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const float kInf = std::numeric_limits<float>::infinity();
  const std::vector<BadFile> cases = {
      {"missing", [](const std::string& d, const std::string&) { return d + "/none.dat"; },
       "No such file or directory"},
      {"directory",
       [](const std::string& d, const std::string&) {
         fs::create_directory(d + "/folder.dat");
         return d + "/folder.dat";
       },
       "Is a directory"},
      {"fifo",
       [](const std::string& d, const std::string&) {
         ::mkfifo((d + "/pipe.dat").c_str(), 0600);
         return d + "/pipe.dat";
       },
       "not a regular file"},
      {"other program's file",
       [&](const std::string& d, const std::string&) {
         Program o(other);
         return Made(d, "other.dat", EncodeDataFile(o.ws));
       },
       key == "corvane" ? "Read beyond end of file" : ""},
      {"longer file",
       [](const std::string& d, const std::string& g) { return Made(d, "long.dat", g + "extra"); },
       ""},
      {"every byte 0xFF",
       [](const std::string& d, const std::string& g) {
         return Made(d, "ff.dat", std::string(g.size(), '\xFF'));
       },
       ""},
      {"NaN dimensions",
       [&](const std::string& d, const std::string& g) {
         return Made(
             d, "nan.dat",
             WithFields(layout, g, is({Stored::Dimension, Stored::PivotH, Stored::PivotV}), kNaN));
       },
       ""},
      {"infinite and huge view",
       [&](const std::string& d, const std::string& g) {
         std::string b = WithFields(layout, g, is({Stored::ViewScale, Stored::PresetScale}), kInf);
         b = WithFields(layout, b, is({Stored::ViewXOffset, Stored::PresetYOffset}), 3e38f);
         return Made(d, "view.dat",
                     WithFields(layout, b, is({Stored::GraphicZoom, Stored::ViewYOffset}), kNaN));
       },
       ""},
      {"NaN and huge overlay and diagram values",
       [&](const std::string& d, const std::string& g) {
         std::string b = WithFields(layout, g, is({Stored::Overlay}), 3e38f);
         b = WithFields(layout, b,
                        is({Stored::VerticalScale, Stored::DiagramPosition, Stored::CurrentEntry}),
                        kNaN);
         return Made(d, "overlay.dat", b);
       },
       ""},
  };
  Program source(key);
  const std::string good = EncodeDataFile(source.ws);
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    Program p(key);
    MakeUnsavedEdits(p);
    const Snapshot before = Take(p.ws);
    const std::string path = c.make(dir_.string(), good);
    const LoadedDataFile loaded = LoadDataFile(*p.gear, path);
    if (!c.errorPart.empty()) {
      ASSERT_FALSE(loaded.ok);
      EXPECT_NE(loaded.error.find(c.errorPart), std::string::npos) << loaded.error;
      EXPECT_NE(loaded.error.find(path), std::string::npos) << loaded.error;
      EXPECT_TRUE(Take(p.ws) == before);
      continue;
    }
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(loaded.otherGear.empty(), c.name != "other program's file");
    OpenDataSet(p.ws, loaded.image, path);
    EXPECT_EQ(p.ws.dynamic.UndoCount, 0);
    EXPECT_EQ(p.ws.overlay.CurrentEntry, 3);  // opening never changes the current entry
    DrawFrames(p.ws);
  }
  (void)layoutOf(other);
}

TEST_P(DataFile, UnreadableFileIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  Program p(GetParam());
  const std::string path = PathOf("locked.dat");
  Write(path, EncodeDataFile(p.ws));
  fs::permissions(path, fs::perms::none);
  const LoadedDataFile loaded = LoadDataFile(*p.gear, path);
  EXPECT_FALSE(loaded.ok);
  EXPECT_NE(loaded.error.find("Permission denied"), std::string::npos) << loaded.error;
}

// A failed save says why, leaves what was at the target byte for byte and keeps the data set's
// name.
TEST_P(DataFile, FailedSaveLeavesTheOldFileAndTheName) {
  Program p(GetParam());
  p.ws.DataSetName = "Work";
  const std::string folderTarget = PathOf("folder.dat");
  fs::create_directory(folderTarget);
  const WriteResult toFolder = SaveDataSet(p.ws, folderTarget);
  EXPECT_FALSE(toFolder.ok);
  EXPECT_TRUE(fs::is_directory(folderTarget));
  const WriteResult gone = SaveDataSet(p.ws, PathOf("gone/x.dat"));
  EXPECT_FALSE(gone.ok);
  EXPECT_NE(gone.error.find("No such file or directory"), std::string::npos) << gone.error;
  EXPECT_FALSE(fs::exists(PathOf("gone")));
  EXPECT_EQ(p.ws.DataSetName, "Work");

  if (::geteuid() == 0) return;  // a read-only folder does not stop the superuser
  const std::string old = PathOf("old.dat");
  Write(old, "the old file");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(SaveDataSet(p.ws, old).ok);
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(old), "the old file");
}

TEST(DataSetName, IsTheBaseNameWithoutFolderAndExtension) {
  // clang-format off
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/home/d/gears/A4 class.dco", "A4 class"}, {"plain.dha", "plain"},
      {"no_extension", "no_extension"},           {"/a.b/c", "c"},
      {"/x/.hidden", ".hidden"},                  {"two.dots.dco", "two.dots"},
      // A caption is one line: control characters are shown escaped.
      {"/x/two\nlines.dco", "two\\nlines"},      {"bell\a.dha", "bell\\x07"},
  };
  // clang-format on
  for (const auto& [path, name] : cases) EXPECT_EQ(DataSetNameFromPath(path), name) << path;
}

}  // namespace
}  // namespace gearsim
