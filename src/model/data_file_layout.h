// The layout of a gear's data file: which program variable every field of every record holds.
// A file is a plain sequence of 20-byte records of five little-endian IEEE 754 single floats,
// without header. Each gear lists its dimension records, whose order differs between the gears;
// the records both gears share (view, reverse arm, presets, diagram positions, overlay blocks and
// the closing record) are appended here, so that a gear's whole layout is one ordered constexpr
// table that the reader and the writer both walk.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "model/overlay_state.h"

namespace gearsim {

inline constexpr int kFieldsPerRecord = 5;
inline constexpr int kFieldBytes = 4;
inline constexpr int kRecordBytes = kFieldsPerRecord * kFieldBytes;
static_assert(kRecordBytes == 20);

// Which variable a field holds.
enum class Stored : unsigned char {
  Zero,       // written as 0.0; read and ignored
  Dimension,  // index: VariableId (a pivot-stored dimension is its pivot coordinate)
  PivotH,     // index: pivot, horizontal coordinate that is not a dialog field
  PivotV,     // index: pivot, vertical coordinate that is not a dialog field
  ViewScale,  // the current view
  ViewXOffset,
  ViewYOffset,
  GraphicZoom,
  PresetScale,  // index: preset slot 0..6
  PresetXOffset,
  PresetYOffset,
  RevArmPos,
  DiagramRevArmPos,
  VerticalScale,    // the diagrams' vertical scale
  DiagramPosition,  // index: reverse-arm position 1..9 of the diagrams
  Overlay,          // index: entry 1..20; field: position in kOverlayFields
  CurrentEntry,     // written as a float; read and ignored (opening keeps the current entry)
};

struct StoredVariable {
  Stored what = Stored::Zero;
  int index = 0;
  int field = 0;
};

// One field of the file: record 1.., field 1..5, and the variable it holds.
struct LayoutField {
  int record = 0;
  int field = 0;
  StoredVariable variable;
};

struct DataFileLayout {
  std::string_view extension;        // "dco" or "dha", without the dot
  std::string_view gearDescription;  // what the program's gear is called in messages
  int records = 0;
  std::span<const LayoutField> fields;  // records x 5 fields, in file order

  std::size_t Bytes() const { return static_cast<std::size_t>(records) * kRecordBytes; }
};

// Shorthands for the gears' tables.
namespace stored {
constexpr StoredVariable Dim(int id) { return {Stored::Dimension, id, 0}; }
constexpr StoredVariable PivotH(int pivot) { return {Stored::PivotH, pivot, 0}; }
constexpr StoredVariable PivotV(int pivot) { return {Stored::PivotV, pivot, 0}; }
constexpr StoredVariable Of(Stored what, int index = 0) { return {what, index, 0}; }
// The 21 preset values, slot 0 to 6, each scale, horizontal offset, vertical offset.
inline constexpr int kPresetValues = 21;
constexpr StoredVariable Preset(int n) {
  constexpr Stored kParts[] = {Stored::PresetScale, Stored::PresetXOffset, Stored::PresetYOffset};
  return {kParts[n % 3], n / 3, 0};
}
}  // namespace stored

// Records that follow the dimensions in both gears: the view record (led by one pivot coordinate
// of the gear), the reverse-arm record, the seven presets and the nine diagram positions.
inline constexpr int kViewAndDiagramRecords = 8;
// The overlay blocks (one block of 20 values, four records, per entry field, entries in order)
// and the closing record (four zeros and the current entry).
inline constexpr int kOverlayRecords = kOverlayFieldCount * kOverlayEntryCount / kFieldsPerRecord;
static_assert(kOverlayFieldCount * kOverlayEntryCount % kFieldsPerRecord == 0,
              "each overlay block fills whole records");
inline constexpr int kCommonRecords = kViewAndDiagramRecords + kOverlayRecords + 1;
inline constexpr int kDiagramPositions = 9;

// A gear's whole layout from its dimension records (their fields in file order), the pivot
// coordinate that leads the view record and the ids of the two reverse-arm limits.
template <std::size_t DimensionFields>
constexpr auto MakeLayout(const std::array<StoredVariable, DimensionFields>& dimensions,
                          StoredVariable viewRecordLead, int revArmNormId, int revArmMaxId) {
  static_assert(DimensionFields % kFieldsPerRecord == 0, "the dimension records are complete");
  constexpr std::size_t kTotal = DimensionFields + kCommonRecords * kFieldsPerRecord;
  std::array<LayoutField, kTotal> out{};
  std::size_t n = 0;
  const auto put = [&](StoredVariable v) {
    out[n] = {static_cast<int>(n / kFieldsPerRecord) + 1,
              static_cast<int>(n % kFieldsPerRecord) + 1, v};
    ++n;
  };
  using stored::Of;
  for (const StoredVariable& v : dimensions) put(v);
  for (StoredVariable v : {viewRecordLead, Of(Stored::ViewScale), Of(Stored::ViewXOffset),
                           Of(Stored::GraphicZoom), Of(Stored::ViewYOffset)})
    put(v);
  for (StoredVariable v :
       {stored::Dim(revArmNormId), stored::Dim(revArmMaxId), Of(Stored::RevArmPos),
        Of(Stored::DiagramRevArmPos), Of(Stored::VerticalScale)})
    put(v);
  for (int i = 0; i < stored::kPresetValues; ++i) put(stored::Preset(i));
  for (int k = 1; k <= kDiagramPositions; ++k) put(Of(Stored::DiagramPosition, k));
  for (int f = 0; f < kOverlayFieldCount; ++f)
    for (int e = 1; e <= kOverlayEntryCount; ++e) put({Stored::Overlay, e, f});
  for (int i = 1; i < kFieldsPerRecord; ++i) put({});
  put(Of(Stored::CurrentEntry));
  return out;
}

// True when the table holds every field of `records` records once, in file order.
constexpr bool IsCompleteLayout(std::span<const LayoutField> fields, int records) {
  if (fields.size() != static_cast<std::size_t>(records) * kFieldsPerRecord) return false;
  for (std::size_t n = 0; n < fields.size(); ++n) {
    if (fields[n].record != static_cast<int>(n / kFieldsPerRecord) + 1) return false;
    if (fields[n].field != static_cast<int>(n % kFieldsPerRecord) + 1) return false;
  }
  return true;
}

}  // namespace gearsim
