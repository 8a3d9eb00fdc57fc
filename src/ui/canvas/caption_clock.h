// Today's date and the time of day as the window captions show them.
#pragma once

#include <QDateTime>
#include <string>

namespace gearsim {

struct CaptionClock {
  std::string date;  // the system's short date format
  std::string time;  // the system's long time format, without the time zone
};

// The date and time of `now` (one reading of the clock serves both texts).
CaptionClock CaptionClockText(const QDateTime& now = QDateTime::currentDateTime());

}  // namespace gearsim
