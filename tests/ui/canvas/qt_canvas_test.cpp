// Pixel checks of QtCanvas: what only pixels can show (end pixels, boxes, pen widths, arcs).
#include "ui/canvas/qt_canvas.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/qt_test_app.h"

namespace gearsim {
namespace {

class QtCanvasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::TestApp(); }
  bool Black(int x, int y) const { return image_.pixel(x, y) == qRgb(0, 0, 0); }
  int BlackCount() const {
    int n = 0;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x) n += Black(x, y) ? 1 : 0;
    return n;
  }
  void ClearAll() { image_.fill(Qt::white); }
  QImage image_ = QtCanvas::NewFrameImage(200, 150);
};

TEST_F(QtCanvasTest, ThinLinesLeaveOutTheirEndPixel) {
  {
    QtCanvas c(image_);
    c.MoveTo(10, 10);
    c.LineTo(20, 10);  // horizontal
    c.MoveTo(30, 30);
    c.LineTo(40, 35);  // shallow diagonal
    c.LineTo(40, 35);  // zero length: nothing
    c.MoveTo(60, 60);
    c.LineTo(50, 80);  // steep, right to left
  }
  for (int x = 10; x < 20; ++x) EXPECT_TRUE(Black(x, 10)) << x;
  EXPECT_FALSE(Black(20, 10));
  EXPECT_FALSE(Black(9, 10));
  EXPECT_TRUE(Black(30, 30));
  EXPECT_FALSE(Black(40, 35));
  EXPECT_TRUE(Black(60, 60));
  EXPECT_FALSE(Black(50, 80));
  // One pixel per step of the major axis.
  EXPECT_EQ(BlackCount(), 10 + 10 + 20);
}

TEST_F(QtCanvasTest, LinesAreClippedAndFarEndsAreSafe) {
  {
    QtCanvas c(image_);
    c.MoveTo(-(1 << 28), -(1 << 28));
    c.LineTo(1 << 28, 1 << 28);  // the diagonal through the whole image
    c.MoveTo(-5, 140);
    c.LineTo(300, 140);
  }
  EXPECT_TRUE(Black(0, 0));
  EXPECT_TRUE(Black(149, 149));
  EXPECT_TRUE(Black(0, 140));
  EXPECT_TRUE(Black(199, 140));
  EXPECT_EQ(BlackCount(), 150 + 200 - 1);  // the two cross at (140, 140)
}

TEST_F(QtCanvasTest, EllipseLiesInsideItsBox) {
  {
    QtCanvas c(image_);
    c.Ellipse(30, 20, 10, 40);      // corners in any order: box [10, 30) x [20, 40)
    c.Ellipse(100, 100, 101, 101);  // a box of one pixel still leaves a dot
    c.Ellipse(120, 120, 120, 120);  // and so does an empty one
  }
  EXPECT_TRUE(Black(120, 120));
  EXPECT_TRUE(Black(10, 30) || Black(10, 29));  // leftmost column touched
  EXPECT_TRUE(Black(29, 30) || Black(29, 29));  // rightmost column is x2 - 1
  EXPECT_TRUE(Black(20, 20) || Black(19, 20));
  EXPECT_TRUE(Black(20, 39) || Black(19, 39));
  for (int y = 0; y < 150; ++y) {
    EXPECT_FALSE(Black(9, y));
    EXPECT_FALSE(Black(30, y));
  }
  for (int x = 0; x < 90; ++x) {
    EXPECT_FALSE(Black(x, 19));
    EXPECT_FALSE(Black(x, 40));
  }
  EXPECT_FALSE(Black(20, 30));  // an outline, not a disc
  EXPECT_TRUE(Black(100, 100));
}

TEST_F(QtCanvasTest, SmallCircleIsAThinRingTouchingItsBox) {
  {
    QtCanvas c(image_);
    c.Ellipse(50, 60, 55, 65);
  }
  const char* rows[] = {".###.", "#...#", "#...#", "#...#", ".###."};
  for (int y = -1; y <= 5; ++y)
    for (int x = -1; x <= 5; ++x) {
      const bool inBox = x >= 0 && x < 5 && y >= 0 && y < 5;
      EXPECT_EQ(Black(50 + x, 60 + y), inBox && rows[y][x] == '#') << x << "," << y;
    }
}

TEST_F(QtCanvasTest, PenWidthTwoDrawsTwoPixelsWide) {
  {
    QtCanvas c(image_);
    c.SetPenWidth(2);
    c.MoveTo(20, 50);
    c.LineTo(120, 50);
    c.MoveTo(150, 20);
    c.LineTo(150, 120);
  }
  int rows = 0;
  for (int y = 45; y < 56; ++y) rows += Black(70, y) ? 1 : 0;
  EXPECT_EQ(rows, 2);
  int cols = 0;
  for (int x = 145; x < 156; ++x) cols += Black(x, 70) ? 1 : 0;
  EXPECT_EQ(cols, 2);
}

TEST_F(QtCanvasTest, ArcRunsCounterClockwiseFromStartRayToEndRay) {
  // Circle box [20, 121) x [20, 121), centre (70.5, 70.5); which of its four extreme points an
  // arc reaches, for both pen widths.
  struct Case {
    int x3, y3, x4, y4;
    bool left, right, top, bottom;
  };
  // clang-format off
  const Case cases[] = {
      {20, 0, 20, 140, true, false, false, false},   // up-left to down-left: the left side
      {20, 140, 20, 0, false, true, true, true},     // the other way round: the rest
      {140, 70, 140, 70, true, true, true, true},    // one ray: the whole circle
      {141, 0, 0, 0, false, false, true, false},     // up-right to up-left: the top quarter
  };
  // clang-format on
  for (int width : {1, 2}) {
    for (const Case& k : cases) {
      image_.fill(Qt::white);
      {
        QtCanvas c(image_);
        c.SetPenWidth(width);
        c.Arc(20, 20, 121, 121, k.x3, k.y3, k.x4, k.y4);
      }
      auto near = [&](int x, int y) {
        bool any = false;
        for (int d = -1; d <= 1; ++d) any |= Black(x + d, y) || Black(x, y + d);
        return any;
      };
      const std::string what = std::to_string(width) + ": " + std::to_string(k.x3) + "," +
                               std::to_string(k.y3) + " -> " + std::to_string(k.x4) + "," +
                               std::to_string(k.y4);
      EXPECT_EQ(near(20, 70), k.left) << what;
      EXPECT_EQ(near(120, 70), k.right) << what;
      EXPECT_EQ(near(70, 20), k.top) << what;
      EXPECT_EQ(near(70, 120), k.bottom) << what;
      EXPECT_GT(BlackCount(), 20) << what;
    }
  }
}

TEST_F(QtCanvasTest, ImagesOfOtherFormatsAreConvertedBeforeDrawing) {
  QImage small(30, 20, QImage::Format_RGB888);
  small.fill(Qt::white);
  {
    QtCanvas c(small);
    c.MoveTo(0, 19);
    c.LineTo(30, 19);
  }
  EXPECT_EQ(small.format(), QImage::Format_RGB32);
  EXPECT_EQ(small.pixel(29, 19), qRgb(0, 0, 0));
}

TEST_F(QtCanvasTest, HugeShapesAreDrawnWithoutRunningAway) {
  {
    QtCanvas c(image_);
    constexpr int kFar = 1 << 28;
    for (int width : {1, 2}) {
      c.SetPenWidth(width);
      c.Ellipse(-kFar, -kFar, kFar, 100);
      c.Arc(-kFar, -kFar, kFar, 100, 0, 100, 5, 100);
      c.Arc(-kFar, -kFar, kFar, kFar, -kFar, 0, kFar, 0);
    }
  }
  // The bottom of the huge ellipse crosses the image as a nearly straight line at y = 99.
  EXPECT_TRUE(Black(100, 99));
}

// Wide outlines of huge boxes: only what lies on the image is drawn, in the same place as the
// platform would draw it, and an outline that misses the image draws nothing.
TEST_F(QtCanvasTest, HugeWideOutlinesAreClippedToTheImage) {
  constexpr int kFar = 1 << 28;
  const auto drawn = [&](auto draw) {
    ClearAll();
    {
      QtCanvas c(image_);
      c.SetPenWidth(2);
      draw(c);
    }
    return BlackCount();
  };
  // Around the whole image, and wholly beside it.
  EXPECT_EQ(drawn([](QtCanvas& c) { c.Ellipse(-kFar, -kFar, kFar, kFar); }), 0);
  EXPECT_EQ(drawn([](QtCanvas& c) { c.Ellipse(1000, -kFar, kFar, kFar); }), 0);
  EXPECT_EQ(drawn([](QtCanvas& c) { c.Arc(-kFar, -kFar, kFar, kFar, 0, 0, 5, 0); }), 0);
  // The bottom crosses the image as a line two pixels wide around y = 99, edge to edge.
  const int crossing = drawn([](QtCanvas& c) { c.Ellipse(-kFar, -kFar, kFar, 100); });
  for (int x : {0, 100, 199}) EXPECT_TRUE(Black(x, 98) || Black(x, 99)) << x;
  EXPECT_FALSE(Black(100, 90));
  EXPECT_FALSE(Black(100, 105));
  EXPECT_GE(crossing, 2 * 200 - 10);
  EXPECT_LE(crossing, 3 * 200);
  // An arc keeps to its sweep: from the ray through x = 50 to the one through x = 150.
  drawn([](QtCanvas& c) { c.Arc(-kFar, -kFar, kFar, 100, 50, 100, 150, 100); });
  EXPECT_TRUE(Black(100, 98) || Black(100, 99));
  EXPECT_FALSE(Black(20, 98) || Black(20, 99));
  EXPECT_FALSE(Black(180, 98) || Black(180, 99));
}

TEST_F(QtCanvasTest, DottedThinPenAndTextAndPixels) {
  {
    QtCanvas c(image_);
    c.SetPenStyle(PenStyle::Dot);
    c.MoveTo(10, 5);
    c.LineTo(22, 5);
    c.SetPenStyle(PenStyle::Solid);
    c.Pixel(-1, 5, colors::kRed);  // off the image: ignored
    c.Pixel(5, 100, colors::kRed);
    c.SetFontSize(8);
    c.TextOut(10, 110, "Rev Arm");
    EXPECT_GT(c.TextWidth("Rev Arm"), 20);
  }
  const bool expected[] = {true, true, true, false, false, false,
                           true, true, true, false, false, false};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Black(10 + i, 5), expected[i]) << i;
  EXPECT_EQ(image_.pixel(5, 100), qRgb(255, 0, 0));
  // The text lies below its top-left point, within one 8-point line.
  int inked = 0;
  for (int y = 110; y < 124; ++y)
    for (int x = 10; x < 60; ++x) inked += image_.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
  EXPECT_GT(inked, 20);
  for (int x = 0; x < 200; ++x) EXPECT_EQ(image_.pixel(x, 109), qRgb(255, 255, 255));
}

// The large font's letters are as much wider and taller as its factors move the texts, so that
// a text keeps its place among texts moved by the same factors; absurd factors stay bounded.
TEST_F(QtCanvasTest, FontScaleDrawsLargerLetters) {
  auto inkBox = [this] {
    QRect box;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (Black(x, y)) box |= QRect(x, y, 1, 1);
    return box;
  };
  const std::string text = "Driv Ang 400.00";
  int normalWidth = 0, largeWidth = 0;
  QRect normal, large;
  {
    QtCanvas c(image_);
    c.SetFontSize(8);
    normalWidth = c.TextWidth(text);
    c.TextOut(5, 5, text);
  }
  normal = inkBox();
  ClearAll();
  {
    QtCanvas c(image_);
    c.SetFontSize(8);
    c.SetFontScale(1.27f, 1.22f);
    largeWidth = c.TextWidth(text);
    c.TextOut(5, 5, text);
    c.SetFontScale(std::numeric_limits<float>::quiet_NaN(), 1e9f);
    EXPECT_LE(c.TextWidth(text), 8 * normalWidth + 8);
  }
  large = inkBox();
  EXPECT_NEAR(double(largeWidth) / normalWidth, 1.27, 0.03);
  EXPECT_NEAR(double(large.width()) / normal.width(), 1.27, 0.1);
  EXPECT_NEAR(double(large.height()) / normal.height(), 1.22, 0.15);
}

// A reused frame is cleared only inside the box the last frame reported: every pixel that any
// primitive sets, through the direct writes or through QPainter, must lie in it.
TEST_F(QtCanvasTest, DrawnBoxHoldsEveryPixelSoThatClearingItLeavesABlankFrame) {
  const auto inkedBox = [this] {
    QRect box;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (image_.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
  };
  struct Case {
    const char* what;
    void (*draw)(QtCanvas&);
    QRect reach;  // the box the shape and its pen may reach: the drawn box stays inside it
  };
  // clang-format off
  const Case cases[] = {
      {"nothing", [](QtCanvas&) {}, {}},
      {"thin line", [](QtCanvas& c) { c.MoveTo(20, 30); c.LineTo(90, 40); }, {20, 30, 71, 11}},
      {"wide line, round ends",
       [](QtCanvas& c) { c.SetPenWidth(6); c.MoveTo(50, 50); c.LineTo(60, 50); },
       {44, 44, 23, 13}},
      {"dashed ellipse",
       [](QtCanvas& c) { c.SetPenStyle(PenStyle::Dash); c.Ellipse(10, 10, 90, 70); },
       {9, 9, 83, 63}},
      {"wide arc",
       [](QtCanvas& c) { c.SetPenWidth(4); c.Arc(30, 30, 110, 100, 110, 65, 30, 65); },
       {26, 26, 89, 79}},
      {"thin ellipse past the corner", [](QtCanvas& c) { c.Ellipse(150, 100, 260, 190); },
       {150, 100, 50, 50}},
      {"text, pixel and box",
       [](QtCanvas& c) {
         c.TextOut(120, 20, "Piston %");
         c.Pixel(3, 140, colors::kRed);
         c.FillRect(180, 5, 190, 9, colors::kBlue);
       },
       {3, 5, 197, 136}},
      {"far line across", [](QtCanvas& c) { c.MoveTo(-1000, 75); c.LineTo(1000, 80); },
       {0, 75, 200, 6}},
  };
  // clang-format on
  for (const Case& k : cases) {
    ClearAll();
    QRect drawn;
    {
      QtCanvas c(image_);
      k.draw(c);
      drawn = c.Drawn();
    }
    const QRect inked = inkedBox();
    EXPECT_TRUE(drawn.contains(inked) || inked.isEmpty()) << k.what;
    // Close to the shape, not the whole image, or clearing it would save nothing.
    EXPECT_TRUE(k.reach.contains(drawn) || drawn.isEmpty()) << k.what;
    QtCanvas::ClearFrame(image_, drawn);
    EXPECT_TRUE(inkedBox().isEmpty()) << k.what;
  }
}

TEST_F(QtCanvasTest, ClearingASharedFrameLeavesTheCopyAlone) {
  {
    QtCanvas c(image_);
    c.MoveTo(0, 0);
    c.LineTo(50, 0);
  }
  const QImage copy = image_;
  QtCanvas::ClearFrame(image_, QRect(0, 0, 10, 10));
  EXPECT_EQ(image_.pixel(5, 0), qRgb(255, 255, 255));
  EXPECT_EQ(image_.pixel(20, 0), qRgb(0, 0, 0)) << "only the area is cleared";
  EXPECT_EQ(copy.pixel(5, 0), qRgb(0, 0, 0));
  // A frame in the window surface's premultiplied layout is the same opaque white.
  const QImage premultiplied = QtCanvas::NewFrameImage(4, 3, QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(premultiplied.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(premultiplied.pixel(3, 2), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace gearsim
