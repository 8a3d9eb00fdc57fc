// The gear a gearsim command works on: started as the program starts (nominal dimensions, mid
// gear), then the --file data file opened as "&OpenDimensions" opens it, then the --set
// dimensions entered in order as the dimension dialogs enter them, and mid gear recomputed when
// any was set. Every command names its gear through the one resolver here, so that --gear,
// --file and --set mean the same everywhere and every output names the gear that was resolved.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "io/data_set.h"
#include "model/gear_model.h"
#include "model/workspace.h"

namespace gearsim::cli {

// The gear options of every command, as typed (see AddGearOptions in cli/number_options.h).
struct GearOptions {
  std::string gear;               // --gear; empty: the gear of the data file
  std::string file;               // --file; empty: the nominal gear
  std::vector<std::string> sets;  // --set ID=VALUE texts, in order
};

struct StartedGear {
  std::unique_ptr<GearModel> gear;
  std::unique_ptr<Workspace> ws;  // large: kept on the heap

  // The resolved gear's key, the name every output prints.
  std::string Name() const { return std::string(gear->Key()); }
};

// The --set texts read by ParseSetting.
std::vector<DimensionSetting> ParseSettings(const std::vector<std::string>& texts);

// Throws UsageError for an unknown gear, a data file that cannot be opened or is not of the
// gear's size (the message names `option`), or a dimension id the gear does not have.
StartedGear StartGear(std::string_view key, std::span<const DimensionSetting> sets,
                      const std::string& file = {}, std::string_view option = "--file");

// The same from the options as typed.
StartedGear StartGear(const GearOptions& options);

// StartGear without its last solve, for a command that solves the gear itself as the window's
// tick does (the first solve of a run moves the steam display's memory on).
StartedGear OpenGear(const GearOptions& options);

// The --file option's help, the same on every command that takes it.
inline constexpr const char* kFileOptionHelp =
    "a data file (.dco or .dha) opened as the program's Open opens it, before any --set; names "
    "the gear when --gear is not given";

// The gear of a command: --gear when given, otherwise the gear of the data file `file` (its
// extension, ".dco" or ".dha", or else its size). Throws UsageError when neither names a gear,
// and when both do and disagree. `option` names the file's option in the messages.
std::unique_ptr<GearModel> ChooseGear(std::string_view key, std::string_view file,
                                      std::string_view option = "--file");

// The gear whose data files carry the extension of `path`, or nullptr.
std::unique_ptr<GearModel> GearOfDataFile(std::string_view path);

// The gear of the data file at `path`: by its extension, or, when that names no gear, by its
// size being exactly one gear's layout; nullptr when neither tells. A file that cannot be read
// and names no gear by its extension is a UsageError naming `option`.
std::unique_ptr<GearModel> GearOfFile(const std::string& path, std::string_view option);

// Reads and checks a data file of the gear. A file that cannot be read, is shorter than the gear's
// layout or exactly as long as another gear's is a UsageError (naming `option` and the size).
LoadedDataFile LoadGearFile(const GearModel& gear, const std::string& path,
                            std::string_view option = "--file");

// An --out that names the file --file reads (however its name is spelled) is a UsageError: a
// command never replaces the design it was given with its own output.
void RefuseOutputOverDataFile(const std::string& out, const std::string& file);

// Opens a data file into a started workspace exactly as "&OpenDimensions" does, after the checks
// of LoadGearFile.
void OpenGearFile(Workspace& ws, const std::string& path, std::string_view option = "--file");

}  // namespace gearsim::cli
