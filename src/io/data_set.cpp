// Open, save and reset of a whole working state: see data_set.h.
#include "io/data_set.h"

#include <algorithm>
#include <memory>

#include "gears/gear_catalog.h"
#include "model/data_file_layout.h"
#include "model/dimension_entry.h"
#include "model/dynamic_variables.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

// The pivot coordinates a data file carries beside the dialogs' dimensions (the conjugated
// gear's crosshead height) go back to those of the gear at start-up, as the dialogs' resets do
// for their dimensions.
void ResetStoredPivots(Workspace& ws) {
  const auto nominal = std::make_unique<Workspace>(*ws.gear);
  StartUp(*nominal);
  for (const LayoutField& f : ws.gear->FileLayout().fields) {
    const StoredVariable& v = f.variable;
    if (v.what != Stored::PivotH && v.what != Stored::PivotV) continue;
    if (!ws.pivots.Holds(v.index)) continue;
    const auto i = static_cast<std::size_t>(v.index);
    if (v.what == Stored::PivotH) {
      ws.pivots.H[i] = nominal->pivots.H[i];
    } else {
      ws.pivots.V[i] = nominal->pivots.V[i];
    }
  }
}

}  // namespace

void ResetAll(Workspace& ws) {
  // The two dialogs' reset buttons, each completed: the undo stack goes too.
  ResetDialogDimensions(ws, DimensionDialogKind::Frame, true);
  ResetDialogDimensions(ws, DimensionDialogKind::Cylinder, true);
  ResetStoredPivots(ws);
  FindMidGear(ws, ws.display);
  ws.view.ShowHome();
  ws.DataSetName = "Nominal";
  ws.diagrams.VerticalScale = DiagramState{}.VerticalScale;
  ws.dynamic.DynamicVariablesOn = false;
  ws.dynamic.UndoLineOn = false;
}

LoadedDataFile LoadDataFile(const GearModel& gear, const std::string& path) {
  LoadedDataFile r;
  FileBytes file = ReadFileBytes(path, kDataFileReadLimit);
  if (!file.ok) {
    r.fault = DataFileFault::Unreadable;
    r.error = std::move(file.error);
    return r;
  }
  r.size = file.bytes.size();
  const DataFileLayout& layout = gear.FileLayout();
  DecodeResult decoded = DecodeDataFile(layout, file.bytes);
  if (!decoded.ok) {
    // The decoder's one refusal is a file shorter than the layout.
    r.fault = DataFileFault::Short;
    r.error = path + ": " + decoded.error;
    return r;
  }
  if (!file.truncated && r.size != layout.Bytes()) {
    for (std::string_view key : GearKeys()) {
      const auto other = MakeGear(key);
      if (other && other->FileLayout().Bytes() == r.size)
        r.otherGear = other->FileLayout().gearDescription;
    }
  }
  r.image = std::move(decoded.image);
  r.trailing = file.bytes.substr(layout.Bytes());
  r.truncated = file.truncated;
  r.ok = true;
  return r;
}

std::string OtherGearQuestion(std::string_view path, std::string_view otherGear) {
  return std::string(path) + " looks like a file of the " + std::string(otherGear) +
         " program; open it anyway?";
}

void OpenDataSet(Workspace& ws, const DataFileImage& image, std::string_view path) {
  ResetAll(ws);
  ws.DataSetName = DataSetNameFromPath(path);
  ApplyDataFile(image, ws);
  // Mid gear from the loaded dimensions puts the reverse arm there.
  FindMidGear(ws, ws.display);
}

DataFileImage KeptState(const Workspace& ws) {
  DataFileImage image = CaptureDataFile(ws);
  const DataFileLayout& layout = ws.gear->FileLayout();
  const std::size_t n = std::min(image.fields.size(), layout.fields.size());
  for (std::size_t i = 0; i < n; ++i) {
    switch (layout.fields[i].variable.what) {
      case Stored::RevArmPos:
      case Stored::DiagramRevArmPos:
      case Stored::VerticalScale:
      case Stored::DiagramPosition:
      case Stored::CurrentEntry: image.fields[i] = 0; break;
      default: break;
    }
  }
  return image;
}

WriteResult SaveDataSet(Workspace& ws, const std::string& path) {
  WriteResult r = WriteFileAtomically(path, EncodeDataFile(ws));
  if (r.ok) ws.DataSetName = DataSetNameFromPath(path);
  return r;
}

}  // namespace gearsim
