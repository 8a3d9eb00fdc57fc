// What tells the two programs apart on the desktop: the executable's name (also the name of its
// menu entry and icon files), the gear it is built on, and its icon's wheel colour and initial.
// The programs paint their window icon from it and make_icons writes the icon files from it.
#pragma once

#include <QColor>
#include <array>
#include <string_view>

namespace gearsim {

struct ProgramLook {
  std::string_view name;
  std::string_view gearKey;
  QRgb iconWheel;
  char16_t iconInitial;
};

inline constexpr ProgramLook kCorvaneLook{"corvane", "corvane", qRgb(0, 0, 128), u'C'};
inline constexpr ProgramLook kHalvornLook{"halvorn", "halvorn", qRgb(128, 0, 0), u'H'};
inline constexpr std::array kProgramLooks{kCorvaneLook, kHalvornLook};

}  // namespace gearsim
