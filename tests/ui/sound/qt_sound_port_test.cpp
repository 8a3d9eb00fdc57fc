// The Qt sound port: the volume word's mapping, and that missing files and a headless machine
// leave the program running.
#include "ui/sound/qt_sound_port.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "support/qt_test_app.h"

namespace gearsim {
namespace {

QApplication& App() { return testing::TestApp(); }

TEST(QtSoundPort, TheVolumeWordScalesEachChannel) {
  struct Case {
    std::uint32_t word;
    float left, right;
  };
  // clang-format off
  const Case cases[] = {
      {0x00000000u, 0.0f,             0.0f},
      {0xFFFFFFFFu, 1.0f,             1.0f},
      {kHalfVolume, 0x8000 / 65535.0f, 0x8000 / 65535.0f},
      {0x07000700u, 0x0700 / 65535.0f, 0x0700 / 65535.0f},
      {0xF0000100u, 0x0100 / 65535.0f, 0xF000 / 65535.0f},
      {0x0100F000u, 0xF000 / 65535.0f, 0x0100 / 65535.0f},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ChannelGainsOf(c.word).left, c.left) << std::hex << c.word;
    EXPECT_FLOAT_EQ(ChannelGainsOf(c.word).right, c.right) << std::hex << c.word;
  }
}

// The stream's samples: the sound scaled per channel, cut by the next start, then silence.
TEST(QtSoundPort, TheStreamPlaysTheNewestSoundThenSilence) {
  SoundStream stream;
  ASSERT_TRUE(stream.isOpen());
  stream.SetGains(ChannelGainsOf(0x40008000u));
  auto read = [&stream](int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 99);
    EXPECT_EQ(stream.read(reinterpret_cast<char*>(out.data()), frames * 4), frames * 4);
    return out;
  };
  using V = std::vector<std::int16_t>;
  EXPECT_EQ(read(2), (V{0, 0, 0, 0}));
  stream.Start(std::make_shared<const V>(V{1000, 1000, 2000, -2000, 3000, 3000}));
  EXPECT_TRUE(stream.IsSounding());
  EXPECT_EQ(read(1), (V{500, 250}));  // left at 0x8000, right at 0x4000
  stream.Start(std::make_shared<const V>(V{-4000, 4000, 800, 800}));
  EXPECT_EQ(read(3), (V{-2000, 1000, 400, 200, 0, 0}));
  EXPECT_FALSE(stream.IsSounding());
  stream.Start(std::make_shared<const V>(V{1000, 1000}));
  stream.Cut();
  EXPECT_EQ(read(1), (V{0, 0}));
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
    EXPECT_FLOAT_EQ(port.Gains().left, 0x2800 / 65535.0f);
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
