// The gear a gearsim command works on.
#include "cli/gear_setup.h"

#include <sys/stat.h>

#include <string>

#include "gears/gear_catalog.h"
#include "io/data_set.h"
#include "model/dimension_entry.h"
#include "model/main_controls.h"

namespace gearsim::cli {

namespace {

// Compares without regard to case. The length test comes first so that b is not read past its end,
// and the casts are needed because std::tolower is undefined for a negative char.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::unique_ptr<GearModel> GearOfDataFile(std::string_view path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  // A dot ahead of the last slash belongs to a folder, not to the file: in "runs.v2/engine" the
  // dot is at 4 and the slash at 7, so the name has no extension and no gear is found.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return nullptr;
  // Builds each known gear in turn to ask its layout for the extension, which is compared without
  // the dot. Only the name is looked at; the file need not exist.
  for (std::string_view key : GearKeys()) {
    auto gear = MakeGear(key);
    if (gear && SameLetters(path.substr(dot + 1), gear->FileLayout().extension)) return gear;
  }
  return nullptr;
}

// A given key wins outright, and the extension of the file is then not consulted here. Without a
// key the file name has to settle it. Either way the result is a gear or an exception, not null.
std::unique_ptr<GearModel> ChooseGear(std::string_view key, std::string_view file) {
  if (!key.empty()) {
    auto gear = MakeGear(key);
    if (!gear) throw UsageError("--gear: unknown gear '" + Echo(key) + "'");
    return gear;
  }
  if (file.empty()) throw UsageError("--gear is required (or --file with a .dco or .dha name)");
  auto gear = GearOfDataFile(file);
  if (!gear)
    throw UsageError("--file: cannot tell the gear from the name '" + Echo(file) +
                     "'; give --gear");
  return gear;
}

LoadedDataFile LoadGearFile(const GearModel& gear, const std::string& path,
                            std::string_view option) {
  const std::string o(option);
  // A data file has no mark of its own, so a JSON data set (text, longer than the layout) would
  // read as a gear of garbage; its name tells it apart.
  const auto dot = path.find_last_of('.');
  if (dot != std::string::npos && SameLetters(std::string_view(path).substr(dot + 1), "json"))
    throw UsageError(o + ": " + path + " is a JSON data set, not a " + std::string(gear.Key()) +
                     " data file; turn it into one with gearsim convert");
  LoadedDataFile file = LoadDataFile(gear, path);
  const std::string key(gear.Key());
  const std::string expected = std::to_string(gear.FileLayout().Bytes()) + " bytes";
  const std::string size = std::to_string(file.size) + " bytes";
  // Has to stand before the general failure test below, which would also catch a short file but
  // could not name the two sizes.
  if (!file.ok && file.error.ends_with(kReadBeyondEndOfFile))
    throw UsageError(o + ": " + path + " is " + size + ", shorter than a " + key + " data file (" +
                     expected + ")");
  if (!file.ok) throw UsageError(o + ": " + file.error);
  if (!file.otherGear.empty())
    throw UsageError(o + ": " + path + " is " + size + ", a file of the " +
                     std::string(file.otherGear) + " program, not a " + key + " data file (" +
                     expected + ")");
  return file;
}

void RefuseOutputOverDataFile(const std::string& out, const std::string& file) {
  struct stat o {
  }, f{};
  if (out.empty() || file.empty()) return;
  // An output that does not exist yet fails stat and so cannot be the input. Comparing device and
  // inode rather than names also catches "./a.dco" against "a.dco", symbolic links and hard links.
  if (::stat(out.c_str(), &o) != 0 || ::stat(file.c_str(), &f) != 0) return;
  if (o.st_dev == f.st_dev && o.st_ino == f.st_ino)
    throw UsageError("--out: " + Echo(out) + " is the data file read by --file; give another name");
}

void OpenGearFile(Workspace& ws, const std::string& path, std::string_view option) {
  // Checked before anything is put into the workspace, so a refused file leaves ws as it was.
  const LoadedDataFile file = LoadGearFile(*ws.gear, path, option);
  MainControls controls(ws);
  controls.run.FormCreate();
  OpenDataSet(ws, controls, file.image, path);
}

StartedGear StartGear(std::string_view key, std::span<const DimensionSetting> sets,
                      const std::string& file, std::string_view option) {
  StartedGear g;
  g.gear = ChooseGear(key, file);
  g.ws = std::make_unique<Workspace>(*g.gear);
  StartUp(*g.ws);
  if (!file.empty()) OpenGearFile(*g.ws, file, option);
  // Entered after the file, so a setting overrides what the file brought, and with a repeated id
  // the later value is entered last. The first unknown id ends the command.
  for (const DimensionSetting& s : sets)
    if (!EnterDimension(*g.ws, s.id, s.value))
      throw UsageError("--set: gear " + std::string(g.gear->Key()) + " has no dimension " +
                       std::to_string(s.id));
  // Done once, after the last setting, because mid gear depends on the dimensions. Without
  // settings the position left by the start or the file stands.
  if (!sets.empty()) g.gear->MidGearPosition(*g.ws);
  // Comes last so that the solved positions reflect the file, the settings and the mid gear found
  // from them.
  SolveAndMap(*g.ws);
  return g;
}

}  // namespace gearsim::cli
