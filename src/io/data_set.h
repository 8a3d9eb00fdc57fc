// Open, save and reset of a whole working state, shared by both programs and gearsim. The
// windows ask for file names and show the messages; everything that touches the state is here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "io/atomic_file.h"
#include "io/dimension_file.h"

namespace gearsim {

struct Workspace;
class GearModel;

// "&ResetAllDimensions": nominal frame and cylinder dimensions (with the pivot coordinates a data
// file carries, such as a crosshead height), dynamic variables and undo stack
// emptied, mid gear recomputed and the reverse arm put there, the home view, the data
// set "Nominal", the diagrams' vertical scale 1.5, dynamic variables and undo line off. The
// overlay entries and the presets are not touched. The window that asked brings its controls to
// the new state (MainControls::ShowReplacedState).
void ResetAll(Workspace& ws);

// Why a data file cannot be opened.
enum class DataFileFault {
  None,
  Unreadable,  // the file cannot be read (missing, a folder, no permission, not a regular file)
  Short,       // shorter than the gear's layout
};

// A data file read and checked, ready to be applied.
struct LoadedDataFile {
  bool ok = false;
  DataFileFault fault = DataFileFault::None;
  std::string error;  // why the file cannot be opened, with its path
  DataFileImage image;
  std::size_t size = 0;    // bytes read (at most kDataFileReadLimit)
  std::string trailing;    // the bytes after the layout, which opening ignores
  bool truncated = false;  // the file goes on beyond kDataFileReadLimit
  // Set when the file is exactly as long as another gear's layout (and not this gear's): it is
  // most likely that gear's file. Points to that gear's description.
  std::string_view otherGear;
};
LoadedDataFile LoadDataFile(const GearModel& gear, const std::string& path);

// The question asked before a file that looks like another gear's is applied.
std::string OtherGearQuestion(std::string_view path, std::string_view otherGear);

// The rest of Open, for a complete file: ResetAll, every stored value, the data set's name from
// the path, then mid gear from the loaded dimensions (which also replaces the reverse-arm
// position and diagram positions 1 to 3). The window that asked brings its controls (the
// reverse-arm bar's range and position, "Norm") and the lines window's rows to the loaded state.
void OpenDataSet(Workspace& ws, const DataFileImage& image, std::string_view path);

// What of a working state the user made and would lose unsaved: the data file's fields that hold
// dimensions, the view, the graphic zoom, the presets and the overlay entries. The reverse-arm
// position, the diagrams' positions and scale and the lines window's current entry follow the use
// of the gear and are left out (held as 0), so that running or sweeping the gear changes nothing
// here.
DataFileImage KeptState(const Workspace& ws);

// Save: the whole layout written atomically to path. Only a complete save renames the data set;
// a failed one leaves the old file and the state as they were.
WriteResult SaveDataSet(Workspace& ws, const std::string& path);

}  // namespace gearsim
