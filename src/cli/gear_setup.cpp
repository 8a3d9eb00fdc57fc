// The gear a gearsim command works on.
#include "cli/gear_setup.h"

#include <sys/stat.h>

#include <string>

#include "gears/gear_catalog.h"
#include "io/data_set.h"
#include "model/dimension_entry.h"
#include "model/text_format.h"

namespace gearsim::cli {

namespace {

// Turns the --gear, --file and --set texts into a started gear with its workspace. ChooseGear
// settles the gear first, from the key, the file or both, and StartUnsolved builds the workspace
// on it, starts it up, opens the data file and enters the settings, in that order. The file and
// dimension steps write into the same workspace, so a setting is entered over what the file
// brought. StartGear adds the solve that OpenGear leaves to its caller. Bad input leaves as a
// UsageError whose text names the option at fault.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The extension of the file's own name (after its last slash), or empty.
std::string_view ExtensionOf(std::string_view path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  // A dot before the last slash belongs to a folder: in "runs.v2/gear" the dot is at 4 and the
  // slash at 7, so the result is empty. A name ending in a dot also gives an empty extension, from
  // the substr below.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

bool IsJsonName(std::string_view path) { return SameLetters(ExtensionOf(path), "json"); }

// A data file has no mark of its own, so a JSON data set (text, longer than the layout) would
// read as a gear of garbage; its name tells it apart.
[[noreturn]] void RefuseJsonDataSet(const std::string& path, std::string_view option,
                                    std::string_view wanted) {
  throw UsageError(std::string(option) + ": " + EscapeControls(path) + " is a JSON data set, not " +
                   std::string(wanted) + "; turn it into one with gearsim convert");
}

}  // namespace

std::vector<DimensionSetting> ParseSettings(const std::vector<std::string>& texts) {
  std::vector<DimensionSetting> sets;
  for (const std::string& t : texts) sets.push_back(ParseSetting(t));
  return sets;
}

// Works from the name alone and never opens the file, so a match says nothing about whether the
// file exists or has the right size. The caller owns the new gear it returns.
std::unique_ptr<GearModel> GearOfDataFile(std::string_view path) {
  const std::string_view extension = ExtensionOf(path);
  if (extension.empty()) return nullptr;
  for (std::string_view key : GearKeys()) {
    auto gear = MakeGear(key);
    if (gear && SameLetters(extension, gear->FileLayout().extension)) return gear;
  }
  return nullptr;
}

// The extension is tried first, and a match returns without reading anything. The JSON check must
// precede the size test, since a JSON text could by chance be as long as some gear's layout.
std::unique_ptr<GearModel> GearOfFile(const std::string& path, std::string_view option) {
  if (auto gear = GearOfDataFile(path)) return gear;
  if (IsJsonName(path)) RefuseJsonDataSet(path, option, "a data file");
  const FileBytes file = ReadFileBytes(path, kDataFileReadLimit);
  if (!file.ok) throw UsageError(std::string(option) + ": " + EscapeControls(file.error));
  for (std::string_view key : GearKeys()) {
    auto gear = MakeGear(key);
    // A truncated read holds only the first part of the file, so its length says nothing about the
    // file's size and must not be matched.
    if (gear && !file.truncated && gear->FileLayout().Bytes() == file.bytes.size()) return gear;
  }
  return nullptr;
}

// With both a key and a file, the file is still examined so that a contradiction is caught. If the
// file tells no gear, the named one stands and the size check is left to LoadGearFile.
std::unique_ptr<GearModel> ChooseGear(std::string_view key, std::string_view file,
                                      std::string_view option) {
  const std::string o(option);
  std::unique_ptr<GearModel> named;
  if (!key.empty()) {
    named = MakeGear(key);
    if (!named) throw UsageError("--gear: unknown gear '" + Echo(key) + "'");
    if (file.empty()) return named;
  }
  if (file.empty()) throw UsageError("--gear is required (or --file with a data file)");
  auto ofFile = GearOfFile(std::string(file), option);
  if (!named) {
    if (!ofFile)
      throw UsageError(o + ": cannot tell the gear of " + EscapeControls(file) +
                       " (neither its extension nor its size is a data file's); give --gear");
    return ofFile;
  }
  // The two are separate objects even for the same gear, so their keys are compared, not the
  // pointers.
  if (ofFile && ofFile->Key() != named->Key())
    throw UsageError("--gear " + std::string(named->Key()) + " and " + o + " " +
                     EscapeControls(file) + " disagree: the file is a " +
                     std::string(ofFile->Key()) + " data file; give one of them");
  return named;
}

LoadedDataFile LoadGearFile(const GearModel& gear, const std::string& path,
                            std::string_view option) {
  const std::string o(option);
  const std::string key(gear.Key());
  if (IsJsonName(path)) RefuseJsonDataSet(path, option, "a " + key + " data file");
  LoadedDataFile file = LoadDataFile(gear, path);
  const std::string expected = std::to_string(gear.FileLayout().Bytes()) + " bytes";
  const std::string size = std::to_string(file.size) + " bytes";
  switch (file.fault) {
    case DataFileFault::None: break;
    case DataFileFault::Short:
      throw UsageError(o + ": " + EscapeControls(path) + " is " + size + ", shorter than a " + key +
                       " data file (" + expected + ")");
    case DataFileFault::Unreadable: throw UsageError(o + ": " + EscapeControls(file.error));
  }
  // Reached when the load reported neither fault above: the file is long enough, but its length
  // may still mark it as another gear's.
  if (!file.otherGear.empty())
    throw UsageError(o + ": " + EscapeControls(path) + " is " + size + ", a file of the " +
                     std::string(file.otherGear) + " program, not a " + key + " data file (" +
                     expected + ")");
  return file;
}

// Compares device and inode, not names, so "./a.dco", a symbolic link and a hard link to a.dco all
// count as the same file.
void RefuseOutputOverDataFile(const std::string& out, const std::string& file) {
  struct stat o {
  }, f{};
  if (out.empty() || file.empty()) return;
  // An output that does not exist yet fails stat and cannot be the data file, so it passes. A
  // missing data file is left to be reported when it is loaded.
  if (::stat(out.c_str(), &o) != 0 || ::stat(file.c_str(), &f) != 0) return;
  if (o.st_dev == f.st_dev && o.st_ino == f.st_ino)
    throw UsageError("--out: " + Echo(out) + " is the data file read by --file; give another name");
}

// The load and its checks finish before the workspace is touched, so a refused file leaves it as
// it was. ws.gear must already be set.
void OpenGearFile(Workspace& ws, const std::string& path, std::string_view option) {
  const LoadedDataFile file = LoadGearFile(*ws.gear, path, option);
  OpenDataSet(ws, file.image, path);
}

namespace {

// The gear must exist before the workspace, which is built from it. Both stay at their heap
// addresses when the StartedGear is returned.
StartedGear StartUnsolved(std::string_view key, std::span<const DimensionSetting> sets,
                          const std::string& file, std::string_view option) {
  StartedGear g;
  g.gear = ChooseGear(key, file, option);
  g.ws = std::make_unique<Workspace>(*g.gear);
  StartUp(*g.ws);
  if (!file.empty()) OpenGearFile(*g.ws, file, option);
  for (const DimensionSetting& s : sets)
    if (!EnterDimension(*g.ws, s.id, s.value))
      throw UsageError("--set: gear " + g.Name() + " has no dimension " + std::to_string(s.id));
  // Mid gear is worked out once, after the last setting, so that it rests on all the new
  // dimensions. Without settings the position from the start or the file is kept.
  if (!sets.empty()) g.gear->MidGearPosition(*g.ws);
  return g;
}

}  // namespace

StartedGear StartGear(std::string_view key, std::span<const DimensionSetting> sets,
                      const std::string& file, std::string_view option) {
  StartedGear g = StartUnsolved(key, sets, file, option);
  SolveAndMap(*g.ws);
  return g;
}

StartedGear StartGear(const GearOptions& options) {
  return StartGear(options.gear, ParseSettings(options.sets), options.file);
}

StartedGear OpenGear(const GearOptions& options) {
  // No solve is made here: the caller sets its run state first and must then call SolveAndMap
  // itself.
  return StartUnsolved(options.gear, ParseSettings(options.sets), options.file, "--file");
}

}  // namespace gearsim::cli
