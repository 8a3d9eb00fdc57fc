// gearsim frame with the steam display: after some ticks the written picture carries the steam
// dots over the outside cylinder, and a bad tick count is refused.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <string>

#include "support/run_gearsim.h"

namespace {

int RunGearsim(const std::string& args) { return gearsim::testing::RunGearsim(args).status; }

// Pixels of the steam colours around the outside cylinder of the default view.
int SteamColouredPixels(const std::string& png) {
  QImage image(QString::fromStdString(png));
  EXPECT_FALSE(image.isNull()) << png;
  int n = 0;
  for (int y = 130; y < 380 && y < image.height(); ++y)
    for (int x = 450; x < 720 && x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y) & 0xFFFFFF;
      n += c == 0xFF0000 || c == 0xFF00FF || c == 0x0000FF || c == 0x008000;
    }
  return n;
}

TEST(GearsimSteamFrame, TicksBuildUpTheSteamPicture) {
  for (const char* gear : {"corvane", "halvorn"}) {
    const std::string plain = ::testing::TempDir() + "plain_" + gear + ".png";
    const std::string steam = ::testing::TempDir() + "steam_" + gear + ".png";
    ASSERT_EQ(RunGearsim(std::string("frame --gear ") + gear + " --ticks 72 --out " + plain), 0);
    ASSERT_EQ(RunGearsim(std::string("frame --gear ") + gear +
                         " --steam --ticks 72 --revarm-offset 0.5 --out " + steam),
              0);
    // The live steam alone is hundreds of dots at the default zoom.
    EXPECT_GT(SteamColouredPixels(steam), SteamColouredPixels(plain) + 300) << gear;
  }
  EXPECT_EQ(RunGearsim("frame --gear corvane --ticks -1 --out /dev/null"), 2);
  EXPECT_EQ(RunGearsim("frame --gear corvane --ticks many --out /dev/null"), 2);
}

}  // namespace
