// The captions' clock text: the time of day without the zone name that most long time formats
// carry, for every locale's own format.
#include "ui/canvas/caption_clock.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTimeZone>

namespace gearsim {
namespace {

TEST(CaptionClock, TimeOfDayWithoutTheZone) {
  const QDateTime now(QDate(2026, 12, 22), QTime(2, 42, 46), QTimeZone::utc());
  for (const char* name : {"C", "en_US", "en_GB", "de_DE", "ja_JP"}) {
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    const CaptionClock clock = CaptionClockText(now);
    EXPECT_EQ(clock.time.find("UTC"), std::string::npos) << name << ": " << clock.time;
    EXPECT_NE(clock.time.find("42"), std::string::npos) << name << ": " << clock.time;
    EXPECT_NE(clock.time.find("46"), std::string::npos) << name << ": " << clock.time;
    EXPECT_FALSE(clock.date.empty()) << name;
  }
}

}  // namespace
}  // namespace gearsim
