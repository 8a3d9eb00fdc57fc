// The Canvas on any QPaintDevice as vector strokes: lines, ellipses, arcs and text go to the
// device as shapes, not pixels, so an SVG or PDF of a picture scales without steps. Coordinates
// are those of the pixel pictures (one unit a pixel, lines through pixel centres), and texts are
// measured exactly as the pixel canvas measures them, so every layout lands where it does on
// the screen.
#pragma once

#include <QImage>
#include <QPainter>

#include "model/canvas.h"
#include "ui/canvas/qt_canvas.h"

namespace gearsim {

class VectorCanvas final : public Canvas {
 public:
  // Draws with `painter`, which must be active on a device of width x height units.
  VectorCanvas(QPainter& painter, int width, int height);

  int Width() const override { return width_; }
  int Height() const override { return height_; }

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

 private:
  void ApplyPen();

  QPainter& painter_;
  int width_, height_;
  Rgb pen_ = colors::kBlack;
  int penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::Solid;
  int x_ = 0, y_ = 0;  // current point

  std::string fontName_;
  Rgb fontColor_ = colors::kBlack;
  int fontPoints_ = 8;
  bool fontBold_ = false;
  float fontScaleX_ = 1, fontScaleY_ = 1;

  // Texts are measured on a pixel canvas, so that widths agree with the windows' to the pixel.
  QImage measureImage_{1, 1, QImage::Format_RGB32};
  QtCanvas measure_{measureImage_};
};

}  // namespace gearsim
