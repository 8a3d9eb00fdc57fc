// gearsim frame: the window's frame written as a PNG, for both gears and the display options.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <fstream>
#include <string>

#include "support/run_gearsim.h"

namespace {

// Keeps the exit status alone; tests that need the printed text or a redirected output call the
// support function directly.
int RunGearsim(const std::string& args) { return gearsim::testing::RunGearsim(args).status; }

// The process id keeps test processes running at the same time from overwriting one another's
// pictures; within one process the name must differ.
std::string TempPng(const char* name) {
  return ::testing::TempDir() + "frame_" + name + "_" + std::to_string(::getpid()) + ".png";
}

// x1 and y1 are excluded, so 0, 150, 715, 420 covers 715 by 270 pixels. The rectangle must lie
// inside the image. Pure red counts as dark too, since its qGray is 255 * 11 / 32 = 87.
int DarkPixels(const QImage& image, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  return n;
}

TEST(FrameCommand, WritesTheFrameOfBothGears) {
  for (const char* gear : {"corvane", "halvorn"}) {
    const std::string png = TempPng(gear);
    ASSERT_EQ(RunGearsim(std::string("frame --gear ") + gear + " --angle 30 --out " + png), 0)
        << gear;
    // A missing or unreadable PNG gives a null image of size 0 by 0, so the size check catches it
    // before any pixel is read.
    const QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(1280, 1024)) << gear;
    // Gear lines in the drawing area, text in the screen data panel.
    EXPECT_GT(DarkPixels(image, 0, 150, 715, 420), 500) << gear;
    // This rectangle ends at row 120 and the one above starts at row 150, so panel text cannot
    // pass for gear lines.
    EXPECT_GT(DarkPixels(image, 540, 25, 715, 120), 300) << gear;
    std::remove(png.c_str());
  }
}

// The runs share one gear and differ in their display options, so the default picture serves as
// the baseline for the other two.
TEST(FrameCommand, DisplayOptionsChangeTheFrame) {
  const std::string on = TempPng("on"), off = TempPng("off"), wide = TempPng("wide");
  ASSERT_EQ(RunGearsim("frame --gear corvane --out " + on), 0);
  ASSERT_EQ(RunGearsim("frame --gear corvane --screen-data off --out " + off), 0);
  ASSERT_EQ(RunGearsim("frame --gear corvane --line-width 2 --revarm-offset 1 --large-font --out " +
                       wide),
            0);
  const QImage a(QString::fromStdString(on)), b(QString::fromStdString(off)),
      c(QString::fromStdString(wide));
  EXPECT_EQ(DarkPixels(b, 540, 25, 715, 120), 0);                               // no screen data
  EXPECT_GT(DarkPixels(c, 0, 150, 715, 420), DarkPixels(a, 0, 150, 715, 420));  // wider pen
  for (const std::string& f : {on, off, wide}) std::remove(f.c_str());
}

// Status 2 stands for arguments that are refused, status 1 for a picture that cannot be written.
TEST(FrameCommand, BadArgumentsExitWithTwo) {
  const std::string png = TempPng("bad");
  for (const char* args : {"frame --gear corvane", "frame --gear nothing --out x.png",
                           "frame --gear corvane --line-width 3 --out x.png",
                           "frame --gear corvane --screen-data maybe --out x.png",
                           "frame --gear corvane --angle abc --out x.png",
                           "frame --gear corvane --dimension-graphic 0 --out x.png",
                           "frame --gear halvorn --dimension-graphic 56 --out x.png",
                           "frame --gear corvane --ref-points 1,2,3 --out x.png",
                           "frame --gear corvane --ref-points 1,2,3,4,5 --out x.png",
                           "frame --gear corvane --pivot-data 1,2,3,4,5,6,7 --out x.png",
                           "frame --gear corvane --pivot-data 0 --out x.png",
                           "frame --gear corvane --pivot-data 19 --out x.png",
                           "frame --gear halvorn --pivot-data 999 --out x.png"})
    EXPECT_EQ(RunGearsim(args), 2) << args;
  // The arguments are well formed here and the directory does not exist, which keeps this failure
  // apart from the usage errors above.
  EXPECT_EQ(RunGearsim("frame --gear corvane --out /nonexistent/dir/f.png"), 1);
}

TEST(FrameCommand, DrawsADimensionGraphicAndCropsToTheWindow) {
  const std::string plain = TempPng("plain"), graphic = TempPng("graphic");
  ASSERT_EQ(RunGearsim("frame --gear halvorn --window --out " + plain), 0);
  ASSERT_EQ(RunGearsim("frame --gear halvorn --window --dimension-graphic 124 --out " + graphic),
            0);
  // Both sizes are asserted first because the rectangles below must lie inside the cropped image.
  const QImage a(QString::fromStdString(plain)), b(QString::fromStdString(graphic));
  ASSERT_EQ(a.size(), QSize(715, 420));
  ASSERT_EQ(b.size(), QSize(715, 420));
  // The hourglass at the left, the label in large type beside it, the long link in red.
  EXPECT_GT(DarkPixels(b, 18, 98, 46, 144), DarkPixels(a, 18, 98, 46, 144) + 80);
  // The plain picture's count is subtracted out, so gear lines crossing the rectangle do not count
  // as label text.
  EXPECT_GT(DarkPixels(b, 30, 75, 300, 95), DarkPixels(a, 30, 75, 300, 95) + 100);
  // The match is exact: a pixel blended with its surroundings is not counted.
  int red = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) red += b.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
  EXPECT_GT(red, 30);
  for (const std::string& f : {plain, graphic}) std::remove(f.c_str());
}

TEST(FrameCommand, DrawsTheReferencePointsAndThePivotDataList) {
  const std::string plain = TempPng("noref"), ref = TempPng("ref"), list = TempPng("list");
  ASSERT_EQ(RunGearsim("frame --gear corvane --window --out " + plain), 0);
  ASSERT_EQ(RunGearsim("frame --gear corvane --window --ref-points 1.5,10,-2,14 --out " + ref), 0);
  // No --ref-points here, so the readings checked in this picture must come from the pivot data
  // option.
  ASSERT_EQ(RunGearsim("frame --gear corvane --window --pivot-data 3,4 --out " + list), 0);
  const QImage a(QString::fromStdString(plain)), b(QString::fromStdString(ref)),
      c(QString::fromStdString(list));
  // The readings of both points beside the strip; no list without pivot data.
  EXPECT_GT(DarkPixels(b, 140, 65, 260, 112), DarkPixels(a, 140, 65, 260, 112) + 100);
  // Equality, not a margin: reference points alone must leave the list's area with the same dark
  // count.
  EXPECT_EQ(DarkPixels(b, 0, 125, 130, 215), DarkPixels(a, 0, 125, 130, 215));
  // Pivot data brings the reference points with it, and the list with both rows' figures.
  EXPECT_GT(DarkPixels(c, 140, 65, 260, 112), DarkPixels(a, 140, 65, 260, 112) + 100);
  EXPECT_GT(DarkPixels(c, 0, 125, 130, 215), DarkPixels(a, 0, 125, 130, 215) + 150);
  for (const std::string& f : {plain, ref, list}) std::remove(f.c_str());
}

TEST(FrameCommand, PrintsTheCaptionOnlyWhenAsked) {
  const std::string png = TempPng("caption");
  // A full standard output does not fail a picture that nothing is printed for.
  if (std::ifstream("/dev/full").good()) {
    // Writes to /dev/full fail for lack of space, so status 0 shows that an unwritable output does
    // no harm without --caption.
    EXPECT_EQ(gearsim::testing::RunGearsim("frame --gear corvane --out " + png, "/dev/full").status,
              0);
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(1280, 1024));
  }
  // The caption names the data set on its one line, a newline in the file name escaped.
  const std::string data =
      ::testing::TempDir() + "two\nlines_" + std::to_string(::getpid()) + ".dco";
  // The arguments go in as a list because the path contains a real newline.
  ASSERT_EQ(gearsim::testing::RunGearsim({"save", "--gear", "corvane", "--out", data}).status, 0);
  const auto r = gearsim::testing::RunGearsim({"frame", "--file", data, "--caption", "--out", png});
  ASSERT_EQ(r.status, 0) << r.err;
  // The literal is a backslash followed by the letter n, not a line break.
  EXPECT_NE(r.out.find("two\\nlines_"), std::string::npos) << r.out;
  // The first newline must also be the last character: for "ab\n" both sides are 2. Empty output
  // would pass as well, since 0 - 1 wraps to npos, but the check above already rules that out.
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
  EXPECT_TRUE(
      gearsim::testing::RunGearsim({"frame", "--gear", "corvane", "--out", png}).out.empty());
  std::remove(png.c_str());
  std::remove(data.c_str());
}

}  // namespace
