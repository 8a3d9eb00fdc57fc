// The Qt sound port: the volume word's mapping, and that missing files and a headless machine
// leave the program running.
#include "ui/sound/qt_sound_port.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "support/qt_test_app.h"

namespace gearsim {
namespace {

QApplication& App() { return testing::TestApp(); }

TEST(QtSoundPort, TheLouderChannelSetsTheEffectVolume) {
  struct Case {
    std::uint32_t word;
    float volume;
  };
  // clang-format off
  const Case cases[] = {
      {0x00000000u, 0.0f},
      {0xFFFFFFFFu, 1.0f},
      {kHalfVolume, 0x8000 / 65535.0f},
      {0x07000700u, 0x0700 / 65535.0f},
      {0xF0000100u, 0xF000 / 65535.0f},
      {0x0100F000u, 0xF000 / 65535.0f},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(EffectVolumeOf(c.word), c.volume) << std::hex << c.word;
}

TEST(QtSoundPort, PlaysByBareNameFromTheWorkingDirectoryWithoutBlocking) {
  App();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  {
    QtSoundPort port;
    port.SetVolume(0x28002800u);
    EXPECT_FLOAT_EQ(port.EffectVolume(), 0x2800 / 65535.0f);
    for (int i = 0; i < 50; ++i) {
      port.PlayFile("Exhaust.wav");  // absent here: nothing plays
      port.PlayNamed("Error.wav");
    }
    port.Beep();
    // The shipped beat, played twice in a row: the second start stops the first.
    ASSERT_TRUE(QFile::copy(QStringLiteral(GEARSIM_ASSET_DIR "/Exhaust.wav"),
                            dir.filePath(QStringLiteral("Exhaust.wav"))));
    port.PlayFile("Exhaust.wav");
    port.PlayFile("Exhaust.wav");
    QCoreApplication::processEvents();
  }
  QDir::setCurrent(previous);
}

}  // namespace
}  // namespace gearsim
