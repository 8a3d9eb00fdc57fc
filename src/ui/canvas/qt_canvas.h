// The Canvas on a QImage (Format_RGB32), with the drawing rules of the platform the pictures
// were designed on: one-pixel lines leave out their end pixel, ellipses lie inside their box,
// arcs run counter-clockwise on screen between two rays, shapes are outlines, no antialiasing.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>

#include "model/canvas.h"

namespace gearsim {

struct GlyphFace;
struct ArcSweep;

class QtCanvas final : public Canvas {
 public:
  // Draws on `image`, which must outlive the canvas; an image of other than 32-bit pixels is
  // converted to Format_RGB32 first.
  explicit QtCanvas(QImage& image);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  // A fresh white 1280 x 1024 frame image, by default in 32-bit RGB; a window asks for the
  // 32-bit format of its backing store, so that showing the frame needs no conversion.
  static QImage NewFrameImage(int width = 1280, int height = 1024,
                              QImage::Format format = QImage::Format_RGB32);
  // Whites `area` of `image` in place (by default all of it). A frame buffer kept from tick to
  // tick and cleared where the last frame drew (see Drawn) starts every frame as blank as a
  // fresh one, without allocating 5 MB and faulting in its pages at every tick. A buffer shared
  // with a copy is detached first, so the copy keeps its pixels.
  static void ClearFrame(QImage& image, const QRect& area = QRect(0, 0, 1 << 30, 1 << 30));

  // The font that stands in for a face of the original platform: metric-compatible free faces;
  // with a font scale, its letters as much wider and taller.
  static QFont FontFor(std::string_view face, int points, bool bold, float scaleX = 1,
                       float scaleY = 1);

  int Width() const override;
  int Height() const override;

  void SetPenColor(Rgb color) override;
  void SetPenWidth(int width) override;
  void SetPenStyle(PenStyle style) override;

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void Pixel(int x, int y, Rgb color) override;
  void FillRect(int x1, int y1, int x2, int y2, Rgb color) override;

  void SetFontName(std::string_view name) override;
  void SetFontColor(Rgb color) override;
  void SetFontSize(int points) override;
  void SetFontBold(bool bold) override;
  void SetFontScale(float x, float y) override;
  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;

  // A box, within the image, holding every pixel drawn so far; empty when nothing was drawn.
  QRect Drawn() const { return drawn_; }

 private:
  // Widens the drawn box by a box the call now drawing may set pixels in (within the image);
  // true when it meets the image, which the call then draws on.
  bool Reached(const QRect& box);
  // Walks the line's pixels, setting those within the image when `draw` says so, and moves the
  // dash pattern on over them.
  void ThinLine(int x0, int y0, int x1, int y1, bool draw);
  // Sets the pixels of [x1, x2) x [y1, y2) within the image.
  void Fill(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint32_t argb);
  // The outline of the ellipse in the box, or only its pixels within `sweep`.
  void ThinEllipse(int x1, int y1, int x2, int y2, const ArcSweep* sweep = nullptr);
  // Outlines drawn by QPainter (wide or patterned pens) whose box reaches far beyond the image:
  // skipped when the outline misses the image, otherwise drawn as the polyline of the part that
  // lies on it. False when the box is near enough for QPainter to draw it as it is.
  bool FarOutline(int x1, int y1, int x2, int y2, double startDeg, double spanDeg);
  void PreparePainter();
  void PrepareFont();
  void Plot(int x, int y, std::uint32_t argb);

  QImage& image_;
  uchar* bits_;
  qsizetype stride_;
  int width_, height_;
  QPainter painter_;
  bool penDirty_ = true;
  bool fontDirty_ = true;

  Rgb pen_ = colors::kBlack;
  int penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::Solid;
  int x_ = 0, y_ = 0;  // current point
  // Position in the dash pattern, carried from one line of a run to the next as the platform's
  // styled pens do.
  int patternPos_ = 0;

  std::string fontName_;
  Rgb fontColor_ = colors::kBlack;
  int fontPoints_ = 8;
  bool fontBold_ = false;
  float fontScaleX_ = 1, fontScaleY_ = 1;
  GlyphFace* face_ = nullptr;  // the current font's glyphs

  QRect clip_;   // the image's own box, which every pixel written lies in
  QRect drawn_;  // the drawn box
};

}  // namespace gearsim
