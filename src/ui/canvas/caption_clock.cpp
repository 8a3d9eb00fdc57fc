// Today's date and the time of day as the window captions show them.
#include "ui/canvas/caption_clock.h"

#include <QLocale>
#include <QRegularExpression>

namespace gearsim {

CaptionClock CaptionClockText(const QDateTime& now) {
  const QLocale locale;  // the system locale unless the program set another default
  // The long time format of most locales ends in the zone name ("02:42:46 UTC"); a caption
  // that is rewritten every frame shows the clock only.
  QString format = locale.timeFormat(QLocale::LongFormat);
  static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
  format.remove(zone);
  return {locale.toString(now.date(), QLocale::ShortFormat).toStdString(),
          locale.toString(now.time(), format.trimmed()).toStdString()};
}

}  // namespace gearsim
