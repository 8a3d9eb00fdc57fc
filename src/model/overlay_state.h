// The construction lines and circles laid over the gear drawing, and the six pivot slots filled
// by mouse picks, as plain data. The windows that edit them and the drawing that shows them
// work on these values; the data file stores the entries field by field.
#pragma once

#include <array>
#include <cstddef>

namespace gearsim {

inline constexpr int kOverlayEntryCount = 20;
inline constexpr int kPivotSlotCount = 6;

// Value of Kind, Colour and Reference in an entry that has never been defined.
inline constexpr float kOverlayUndefined = -1.0f;

// One line or circle. Every field is a 32-bit float, indices and codes included, in the order
// of the data file's blocks. Point fields are model coordinates: absolute for a point that is
// not attached, offsets from the anchor pivot's current position for an attached one.
struct OverlayEntry {
  float Point1Horz = 0;     // line: first point; circle: centre
  float Point1Vert = 0;     // line: first point; circle: centre
  float Point2Horz = 0;     // line: second point; circle: radius
  float Point2Vert = 0;     // line: second point; circle: vertical of the radius point
  float RefPivot1Horz = 0;  // anchor pivot 1 when the entry was defined
  float RefPivot1Vert = 0;
  float RefPivot2Horz = 0;  // anchor pivot 2 when the entry was defined
  float RefPivot2Vert = 0;
  float Kind = kOverlayUndefined;       // 0 line, 1 circle
  float Colour = kOverlayUndefined;     // RGB value 0x00BBGGRR
  float Reference = kOverlayUndefined;  // 0 to 3
  float RefPivot1Index = 0;             // PivotTable index of anchor pivot 1
  float RefPivot2Index = 0;             // PivotTable index of anchor pivot 2
  friend bool operator==(const OverlayEntry&, const OverlayEntry&) = default;
};

// The fields of an entry in their stored order, for code that walks them all (the data file).
// clang-format off
inline constexpr std::array<float OverlayEntry::*, 13> kOverlayFields{
    &OverlayEntry::Point1Horz,    &OverlayEntry::Point1Vert,
    &OverlayEntry::Point2Horz,    &OverlayEntry::Point2Vert,
    &OverlayEntry::RefPivot1Horz, &OverlayEntry::RefPivot1Vert,
    &OverlayEntry::RefPivot2Horz, &OverlayEntry::RefPivot2Vert,
    &OverlayEntry::Kind,          &OverlayEntry::Colour,
    &OverlayEntry::Reference,     &OverlayEntry::RefPivot1Index,
    &OverlayEntry::RefPivot2Index,
};
// clang-format on
inline constexpr int kOverlayFieldCount = static_cast<int>(kOverlayFields.size());
static_assert(sizeof(OverlayEntry) == kOverlayFieldCount * sizeof(float),
              "every field of an entry is listed once in kOverlayFields");

struct OverlayState {
  // Entries 1 to 20 are Entry(1) .. Entry(20), stored at entries[0] .. entries[19].
  std::array<OverlayEntry, kOverlayEntryCount> entries{};
  // The entry the lines window acts on, 1 to 20.
  int CurrentEntry = 1;

  OverlayEntry& Entry(int number) { return entries.at(static_cast<std::size_t>(number - 1)); }
  const OverlayEntry& Entry(int number) const {
    return entries.at(static_cast<std::size_t>(number - 1));
  }
  friend bool operator==(const OverlayState&, const OverlayState&) = default;
};

// One pivot slot of the pivot data list: the pivot index as a 32-bit float (rounded to the
// nearest integer when used) and the used flag (1 = used). Slots are never emptied once used.
struct PivotSlot {
  float PivotIndex = 0;
  int Used = 0;
  friend bool operator==(const PivotSlot&, const PivotSlot&) = default;
};

// Slots 1 to 6 are Slot(1) .. Slot(6), stored at table[0] .. table[5].
struct PivotSlots {
  std::array<PivotSlot, kPivotSlotCount> table{};  // not "slots": a Qt macro

  PivotSlot& Slot(int number) { return table.at(static_cast<std::size_t>(number - 1)); }
  const PivotSlot& Slot(int number) const { return table.at(static_cast<std::size_t>(number - 1)); }
  friend bool operator==(const PivotSlots&, const PivotSlots&) = default;
};

}  // namespace gearsim
