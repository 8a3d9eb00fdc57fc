// Vector strokes for the Canvas calls; see vector_canvas.h.
#include "ui/canvas/vector_canvas.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPen>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "model/angles.h"

namespace gearsim {

namespace {

// Strokes go straight to the borrowed painter, with the current point carried from MoveTo through
// each LineTo. Each pen setter stores its value and rebuilds the whole pen on the painter, so
// drawing calls rely on that pen still being set. Font setters only store their values and pass
// those that affect widths to the measuring canvas; TextOut builds the font afresh.
QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

Qt::PenStyle ToQtStyle(PenStyle s) {
  switch (s) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Clear: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

// The centre of pixel (x, y): the pixel pictures' one-pixel strokes run through pixel centres.
QPointF Centre(int x, int y) { return {x + 0.5, y + 0.5}; }

// Degrees, counter-clockwise on screen, of the ray from (cx, cy) through (x, y).
double RayDegrees(double cx, double cy, double x, double y) {
  if (x == cx && y == cy) return 0;
  // Screen y grows downward, so cy - y makes a point straight above the centre 90 degrees; results
  // lie within -180 to 180.
  return std::atan2(cy - y, x - cx) * 180.0 / kPi;
}

}  // namespace

VectorCanvas::VectorCanvas(QPainter& painter, int width, int height)
    : painter_(painter), width_(width), height_(height) {
  // Keeps the inside of ellipses unfilled.
  painter_.setBrush(Qt::NoBrush);
  ApplyPen();
}

void VectorCanvas::ApplyPen() {
  QPen pen(ToQColor(pen_));
  // Qt takes width 0 as a cosmetic pen that ignores scaling, so the minimum is 1.
  pen.setWidth(std::max(1, penWidth_));
  pen.setStyle(ToQtStyle(penStyle_));
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.setPen(pen);
}

void VectorCanvas::SetPenColor(Rgb color) {
  pen_ = color;
  ApplyPen();
}
void VectorCanvas::SetPenWidth(int width) {
  penWidth_ = width;
  ApplyPen();
}
void VectorCanvas::SetPenStyle(PenStyle style) {
  penStyle_ = style;
  ApplyPen();
}

void VectorCanvas::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void VectorCanvas::LineTo(int x, int y) {
  // The current point moves below even when nothing is drawn.
  if (penStyle_ != PenStyle::Clear && (x != x_ || y != y_))
    painter_.drawLine(QLineF(Centre(x_, y_), Centre(x, y)));
  x_ = x;
  y_ = y;
}

void VectorCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (penStyle_ == PenStyle::Clear) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The outline lies inside [x1, x2) x [y1, y2): through the centres of its outermost pixels.
  painter_.drawEllipse(
      QRectF(x1 + 0.5, y1 + 0.5, std::max(0, x2 - x1 - 1), std::max(0, y2 - y1 - 1)));
}

void VectorCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (penStyle_ == PenStyle::Clear) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const QRectF box(x1 + 0.5, y1 + 0.5, std::max(0, x2 - x1 - 1), std::max(0, y2 - y1 - 1));
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  const double start = RayDegrees(cx, cy, x3, y3);
  // From a start of 90 to an end of 0 the difference is -90, which the loop turns into 270.
  double span = RayDegrees(cx, cy, x4, y4) - start;
  while (span <= 0) span += 360;  // counter-clockwise; equal rays give the whole ellipse
  // Qt counts arc angles in sixteenths of a degree, positive counter-clockwise: 270 becomes 4320.
  painter_.drawArc(box, static_cast<int>(std::lround(start * 16)),
                   static_cast<int>(std::lround(std::min(span, 360.0) * 16)));
}

void VectorCanvas::Pixel(int x, int y, Rgb color) {
  painter_.fillRect(QRectF(x, y, 1, 1), ToQColor(color));
}

void VectorCanvas::FillRect(int x1, int y1, int x2, int y2, Rgb color) {
  // Reversed corners draw nothing here, whereas Ellipse and Arc swap them.
  if (x2 <= x1 || y2 <= y1) return;
  painter_.fillRect(QRectF(x1, y1, x2 - x1, y2 - y1), ToQColor(color));
}

void VectorCanvas::SetFontName(std::string_view name) {
  fontName_ = std::string(name);
  // The measuring canvas must get the same font settings as TextOut uses, or TextWidth would
  // disagree with the drawn text.
  measure_.SetFontName(name);
}
void VectorCanvas::SetFontColor(Rgb color) { fontColor_ = color; }
void VectorCanvas::SetFontSize(int points) {
  fontPoints_ = points;
  measure_.SetFontSize(points);
}
void VectorCanvas::SetFontBold(bool bold) {
  fontBold_ = bold;
  measure_.SetFontBold(bold);
}
void VectorCanvas::SetFontScale(float x, float y) {
  fontScaleX_ = x;
  fontScaleY_ = y;
  measure_.SetFontScale(x, y);
}

void VectorCanvas::TextOut(int x, int y, std::string_view text) {
  if (text.empty()) return;
  const QFont font = QtCanvas::FontFor(fontName_, fontPoints_, fontBold_, fontScaleX_, fontScaleY_);
  // The text colour replaces the pen; without the restore, later lines would take that colour
  // until a pen setter ran.
  painter_.save();
  painter_.setFont(font);
  painter_.setPen(ToQColor(fontColor_));
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // y is the top of the text but drawText wants the baseline: with an ascent of 11, y 20 gives 31.
  painter_.drawText(QPointF(x, y + QFontMetrics(font).ascent()), s);
  painter_.restore();
}

int VectorCanvas::TextWidth(std::string_view text) { return measure_.TextWidth(text); }

}  // namespace gearsim
