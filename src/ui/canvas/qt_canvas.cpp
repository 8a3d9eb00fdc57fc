// QtCanvas: one-pixel lines are written straight into the image's pixels by a Bresenham walk
// (exact end-pixel rule and far faster than QPainter's aliased thin lines); wider lines,
// ellipses, arcs and text go through QPainter with antialiasing off.
#include "ui/canvas/qt_canvas.h"

#include <QFontMetrics>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/angles.h"
#include "model/view_transform.h"

namespace gearsim {

namespace {

struct FaceSubstitute {
  std::string_view face;
  const char* family;
};

// Free faces with the metrics of the faces the pictures name, installed by scripts/setup.
// clang-format off
constexpr FaceSubstitute kFaces[] = {
    {"", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};
// clang-format on

// The on/off run lengths of the platform's one-pixel styled pens.
struct DashPattern {
  std::array<int, 6> runs;
  int count;
};
constexpr DashPattern kDash{{18, 6}, 2};
constexpr DashPattern kDot{{3, 3}, 2};
constexpr DashPattern kDashDot{{9, 6, 3, 6}, 4};
constexpr DashPattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6};

const DashPattern* PatternOf(PenStyle s) {
  switch (s) {
    case PenStyle::Dash: return &kDash;
    case PenStyle::Dot: return &kDot;
    case PenStyle::DashDot: return &kDashDot;
    case PenStyle::DashDotDot: return &kDashDotDot;
    default: return nullptr;
  }
}

// True when the pixel at position pos of a styled line is drawn.
bool PatternOn(const DashPattern& p, std::int64_t pos) {
  int period = 0;
  for (int i = 0; i < p.count; ++i) period += p.runs[static_cast<std::size_t>(i)];
  std::int64_t r = pos % period;
  for (int i = 0; i < p.count; ++i) {
    const int run = p.runs[static_cast<std::size_t>(i)];
    if (r < run) return i % 2 == 0;
    r -= run;
  }
  return false;
}

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }
std::uint32_t ToArgb(Rgb c) {
  return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// Screen points of the platform's 96-dot-per-inch display: points × 96 / 72, rounded.
// A letter scale within reason: a NaN or absurd factor from a caller draws letters of the
// font's own size or of at most eight times it, never a face of no size or of thousands.
float ScaleFactor(float factor) {
  constexpr float kMin = 0.25f, kMax = 8;
  if (!(factor >= kMin)) return factor < kMin ? kMin : 1;
  return std::min(factor, kMax);
}

int PointsToPixels(int points) {
  points = std::clamp(points, 1, 500);
  return (points * 96 + 36) / 72;
}

// The layouts whose pixels are one 0xAARRGGBB word, opaque colours alike in each.
bool Is32Bit(QImage::Format f) {
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
         f == QImage::Format_ARGB32_Premultiplied;
}

constexpr int kMaxPenWidth = 64;

// 2 i m + n for a step i and the axes' lengths m <= n of a line reaches past 64 bits for a line
// between far ends of the int range.
__extension__ typedef unsigned __int128 Wide;

// The Bresenham walk's minor offset at step i, floor((2 i m + n) / 2 n), and its remainder.
std::pair<std::int64_t, std::int64_t> MinorOffset(std::int64_t i, std::int64_t m, std::int64_t n) {
  const Wide num = 2 * static_cast<Wide>(i) * static_cast<Wide>(m) + static_cast<Wide>(n);
  const Wide twoN = 2 * static_cast<Wide>(n);
  return {static_cast<std::int64_t>(num / twoN), static_cast<std::int64_t>(num % twoN)};
}
// A common multiple of the dash patterns' periods.
constexpr int kPatternPeriods = 24;

}  // namespace

QImage QtCanvas::NewFrameImage(int width, int height, QImage::Format format) {
  if (!Is32Bit(format)) format = QImage::Format_RGB32;
  QImage image(width, height, format);
  ClearFrame(image);
  return image;
}

void QtCanvas::ClearFrame(QImage& image, const QRect& area) {
  const QRect box = area & image.rect();
  if (box.isEmpty()) return;
  if (!Is32Bit(image.format())) {
    QPainter(&image).fillRect(box, Qt::white);
    return;
  }
  // Opaque white in every 32-bit layout, written line by line on this thread: QImage::fill
  // hands a large image to a thread pool, whose wake-ups cost more than the fill itself.
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int y = box.top(); y <= box.bottom(); ++y)
    std::fill_n(reinterpret_cast<std::uint32_t*>(bits + y * stride) + box.left(), box.width(),
                0xFFFFFFFFu);
}

namespace {

// The characters whose whole-pixel advances, added up, measure a face's width: digits, letters
// and the blank, as the programs' texts use them.
constexpr char16_t kWidthSample[] =
    u"0123456789 .-%abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

int SampleWidth(const QFont& font) {
  const QFontMetrics metrics(font);
  int width = 0;
  for (char16_t ch : std::u16string_view(kWidthSample))
    width += metrics.horizontalAdvance(QChar(ch));
  return width;
}

}  // namespace

QFont QtCanvas::FontFor(std::string_view face, int points, bool bold, float scaleX, float scaleY) {
  const char* family = "Liberation Sans";
  for (const FaceSubstitute& f : kFaces)
    if (f.face == face) family = f.family;
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(PointsToPixels(points));
  font.setBold(bold);
  font.setStyleStrategy(QFont::NoAntialias);
  // Whole-pixel advances, as the platform lays out text.
  font.setHintingPreference(QFont::PreferFullHinting);
  scaleX = ScaleFactor(scaleX);
  scaleY = ScaleFactor(scaleY);
  if (scaleX == 1 && scaleY == 1) return font;

  // Taller by scaleY; then stretched until its texts are scaleX as wide as the plain face's, so
  // that a text ends where the factors put the next one. Whole-pixel advances round each glyph,
  // so the stretch is found by measuring, a few steps at most.
  const double target = SampleWidth(font) * static_cast<double>(scaleX);
  font.setPixelSize(std::max(1, RoundToScreen(PointsToPixels(points) * double{scaleY})));
  int stretch = 100;
  for (int step = 0; step < 4; ++step) {
    const int width = SampleWidth(font);
    if (width <= 0 || std::abs(width - target) <= target * 0.005) break;
    stretch = std::clamp(RoundToScreen(stretch * target / width), 25, 400);
    font.setStretch(stretch);
  }
  return font;
}

namespace {

// Pixels are written as 32-bit words; any other layout is converted first.
QImage& As32Bit(QImage& image) {
  if (!Is32Bit(image.format())) image = image.convertToFormat(QImage::Format_RGB32);
  return image;
}

}  // namespace

QtCanvas::QtCanvas(QImage& image)
    : image_(As32Bit(image)),
      // Taken before the painter starts, so that the painter and the direct writes share one
      // buffer and the image is never detached in between.
      bits_(image_.bits()),
      stride_(image_.bytesPerLine()),
      width_(image_.width()),
      height_(image_.height()),
      clip_(image_.rect()) {
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  painter_.setBrush(Qt::NoBrush);
}

QtCanvas::~QtCanvas() { painter_.end(); }

int QtCanvas::Width() const { return width_; }

namespace {

// The box with corners (x1, y1) and (x2, y2), both inside it, within a width x height image;
// empty when it misses the image.
QRect BoxWithin(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int width,
                int height) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 < 0 || y2 < 0 || x1 >= width || y1 >= height) return {};
  return QRect(QPoint(static_cast<int>(std::max<std::int64_t>(x1, 0)),
                      static_cast<int>(std::max<std::int64_t>(y1, 0))),
               QPoint(static_cast<int>(std::min<std::int64_t>(x2, width - 1)),
                      static_cast<int>(std::min<std::int64_t>(y2, height - 1))));
}

}  // namespace

bool QtCanvas::Reached(const QRect& box) {
  // QRect's own & and | are not inline; this runs for every drawing call.
  const int left = std::max(box.left(), clip_.left()), right = std::min(box.right(), clip_.right());
  const int top = std::max(box.top(), clip_.top()), bottom = std::min(box.bottom(), clip_.bottom());
  if (box.isEmpty() || left > right || top > bottom) return false;
  drawn_ = drawn_.isEmpty()
               ? QRect(QPoint(left, top), QPoint(right, bottom))
               : QRect(QPoint(std::min(left, drawn_.left()), std::min(top, drawn_.top())),
                       QPoint(std::max(right, drawn_.right()), std::max(bottom, drawn_.bottom())));
  return true;
}

int QtCanvas::Height() const { return height_; }

void QtCanvas::SetPenColor(Rgb color) {
  if (color == pen_) return;
  pen_ = color;
  penDirty_ = true;
}

void QtCanvas::SetPenWidth(int width) {
  width = std::clamp(width, 1, kMaxPenWidth);  // a width of 0 draws one pixel wide
  if (width == penWidth_) return;
  penWidth_ = width;
  penDirty_ = true;
}

void QtCanvas::SetPenStyle(PenStyle style) {
  penStyle_ = style;
  penDirty_ = true;
}

void QtCanvas::PreparePainter() {
  if (!penDirty_) return;
  if (penStyle_ == PenStyle::Clear) {
    painter_.setPen(Qt::NoPen);
  } else {
    // Wide pens of the platform are solid whatever their style, with round ends and joins.
    QPen pen(ToQColor(pen_), penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (penWidth_ == 1) {
      switch (penStyle_) {
        case PenStyle::Dash: pen.setDashPattern({18, 6}); break;
        case PenStyle::Dot: pen.setDashPattern({3, 3}); break;
        case PenStyle::DashDot: pen.setDashPattern({9, 6, 3, 6}); break;
        case PenStyle::DashDotDot: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
        default: break;
      }
      pen.setCapStyle(Qt::FlatCap);
    }
    painter_.setPen(pen);
  }
  penDirty_ = false;
}

void QtCanvas::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
  patternPos_ = 0;
}

void QtCanvas::LineTo(int x, int y) {
  if (penStyle_ != PenStyle::Clear) {
    if (penWidth_ == 1) {
      ThinLine(x_, y_, x, y, Reached(BoxWithin(x_, y_, x, y, width_, height_)));
    } else {
      // A wide pen reaches half its width past the line, round ends included.
      if (Reached(BoxWithin(std::int64_t{std::min(x_, x)} - penWidth_,
                            std::int64_t{std::min(y_, y)} - penWidth_,
                            std::int64_t{std::max(x_, x)} + penWidth_,
                            std::int64_t{std::max(y_, y)} + penWidth_, width_, height_))) {
        PreparePainter();
        painter_.drawLine(x_, y_, x, y);
      }
    }
  }
  x_ = x;
  y_ = y;
}

void QtCanvas::Plot(int x, int y, std::uint32_t argb) {
  reinterpret_cast<std::uint32_t*>(bits_ + static_cast<qsizetype>(y) * stride_)[x] = argb;
}

// Bresenham from (x0, y0) towards (x1, y1), the end pixel left out. Only the stretch of the
// major axis that lies inside the clip is walked, so a line with far-off ends costs no more
// than one across the clip. The minor coordinate of step i is y0 + floor((2 i dy + dx) / 2 dx)
// (nearest, halves away from the start), the same whether the walk starts at 0 or later.
void QtCanvas::ThinLine(int x0, int y0, int x1, int y1, bool draw) {
  const std::int64_t dx = std::int64_t{x1} - x0, dy = std::int64_t{y1} - y0;
  const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const std::int64_t n = xMajor ? adx : ady;  // pixels drawn: every step but the end
  if (n == 0) return;
  const std::int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t amajor = n, aminor = xMajor ? ady : adx;

  // The steps whose major coordinate lies in [lo, hi].
  const auto steps = [&](std::int64_t lo, std::int64_t hi) {
    std::int64_t first = majorStep > 0 ? lo - major0 : major0 - hi;
    std::int64_t last = majorStep > 0 ? hi - major0 : major0 - lo;
    return std::pair{std::max<std::int64_t>(first, 0), std::min<std::int64_t>(last, n - 1)};
  };
  // A line none of whose steps lies across the image leaves the dash pattern where it was.
  if (const auto [first, last] = steps(0, (xMajor ? width_ : height_) - 1); first > last) return;

  const auto [iFirst, iLast] =
      xMajor ? steps(clip_.left(), clip_.right()) : steps(clip_.top(), clip_.bottom());
  if (draw && iFirst <= iLast) {
    const std::int64_t minorLo = xMajor ? clip_.top() : clip_.left();
    const std::int64_t minorHi = xMajor ? clip_.bottom() : clip_.right();
    const std::int64_t twoMajor = 2 * amajor;
    auto [offset, rem] = MinorOffset(iFirst, aminor, amajor);

    const std::uint32_t argb = ToArgb(pen_);
    const DashPattern* pattern = PatternOf(penStyle_);
    std::int64_t patternPos = patternPos_ + iFirst;
    for (std::int64_t i = iFirst; i <= iLast; ++i) {
      const std::int64_t major = major0 + majorStep * i;
      const std::int64_t minor = minor0 + minorStep * offset;
      if (minor >= minorLo && minor <= minorHi &&
          (pattern == nullptr || PatternOn(*pattern, patternPos))) {
        if (xMajor)
          Plot(static_cast<int>(major), static_cast<int>(minor), argb);
        else
          Plot(static_cast<int>(minor), static_cast<int>(major), argb);
      }
      ++patternPos;
      rem += 2 * aminor;
      if (rem >= twoMajor) {
        rem -= twoMajor;
        ++offset;
      }
    }
  }
  patternPos_ = static_cast<int>((patternPos_ + n) % kPatternPeriods);
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (penStyle_ == PenStyle::Clear) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The outline lies inside [x1, x2) x [y1, y2), like every box of the platform. A box of one
  // pixel or less still leaves a dot.
  if (std::int64_t{x2} - x1 <= 1 || std::int64_t{y2} - y1 <= 1) {
    const std::int64_t right = std::max<std::int64_t>(x2, std::int64_t{x1} + 1);
    const std::int64_t bottom = std::max<std::int64_t>(y2, std::int64_t{y1} + 1);
    if (Reached(BoxWithin(x1, y1, right - 1, bottom - 1, width_, height_)))
      Fill(x1, y1, right, bottom, ToArgb(pen_));
    return;
  }
  if (penWidth_ == 1 && penStyle_ == PenStyle::Solid) {
    if (Reached(BoxWithin(x1, y1, std::int64_t{x2} - 1, std::int64_t{y2} - 1, width_, height_)))
      ThinEllipse(x1, y1, x2, y2);
    return;
  }
  if (!Reached(BoxWithin(std::int64_t{x1} - penWidth_, std::int64_t{y1} - penWidth_,
                         std::int64_t{x2} + penWidth_, std::int64_t{y2} + penWidth_, width_,
                         height_)))
    return;
  if (FarOutline(x1, y1, x2, y2, 0, 360)) return;
  PreparePainter();
  // For a pen of width w QPainter centres the outline on the rectangle's edges; an inner box
  // one pixel smaller keeps the outline's middle inside [x1, x2).
  painter_.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

// QPainter strokes a wide outline by flattening the whole curve, at a cost that grows with its
// size: a wheel of a huge diameter takes most of a frame although only a few pixels of it, or
// none, are on the image. Boxes within this distance of the image are drawn as they are, so
// every ordinary shape keeps the platform's own pixels.
constexpr std::int64_t kNearBox = 16384;
// Length of the polyline's segments, in pixels, and their most per visible piece.
constexpr double kFarSegment = 2;
constexpr int kMaxFarSegments = 8192;

bool QtCanvas::FarOutline(int x1, int y1, int x2, int y2, double startDeg, double spanDeg) {
  const auto near = [](std::int64_t v, std::int64_t size) {
    return v >= -kNearBox && v <= size + kNearBox;
  };
  if (near(x1, width_) && near(x2, width_) && near(y1, height_) && near(y2, height_)) return false;
  // The outline as QPainter places it: centred on the edges of the box one pixel smaller.
  const double cx = x1 + (x2 - x1 - 1) / 2.0, cy = y1 + (y2 - y1 - 1) / 2.0;
  const double a = (x2 - x1 - 1) / 2.0, b = (y2 - y1 - 1) / 2.0;
  // The image grown by the pen, which reaches that far from the outline's middle.
  const double pad = penWidth_;
  const double left = -pad, right = width_ + pad, top = -pad, bottom = height_ + pad;
  const auto inside = [&](double t) {
    const double x = cx + a * std::cos(t), y = cy - b * std::sin(t);
    return x >= left && x <= right && y >= top && y <= bottom;
  };
  // Parametric angles (counter-clockwise on screen from three o'clock, as QPainter's) where the
  // outline crosses a side of the grown image; between two of them it is wholly in or out.
  constexpr double kTurn = 2 * kPi;
  std::vector<double> cuts{0, kTurn};
  const auto addCut = [&](double t) { cuts.push_back(t < 0 ? t + kTurn : t); };
  for (double x : {left, right}) {
    const double c = (x - cx) / a;
    if (c >= -1 && c <= 1) {
      addCut(std::acos(c));
      addCut(-std::acos(c));
    }
  }
  for (double y : {top, bottom}) {
    const double s = (cy - y) / b;
    if (s >= -1 && s <= 1) {
      addCut(std::asin(s));
      addCut(kPi - std::asin(s));
    }
  }
  std::sort(cuts.begin(), cuts.end());
  const double start = Deg(startDeg), span = Deg(spanDeg);
  // The part of [t0, t1] within the arc's sweep [start, start + span], taken round the turn.
  const auto inSweep = [&](double t) {
    const double d = WrapTurn(t - start, kTurn);
    return span >= kTurn || d <= span;
  };
  PreparePainter();
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double t0 = cuts[i], t1 = cuts[i + 1];
    if (t1 - t0 <= 0 || !inside((t0 + t1) / 2)) continue;
    const double length = (t1 - t0) * std::max(a, b);
    const int segments = static_cast<int>(
        std::clamp(std::ceil(length / kFarSegment), 1.0, static_cast<double>(kMaxFarSegments)));
    QPolygonF piece;
    const auto flush = [&] {
      if (piece.size() >= 2) painter_.drawPolyline(piece);
      piece.clear();
    };
    for (int k = 0; k <= segments; ++k) {
      const double t = t0 + (t1 - t0) * k / segments;
      if (!inSweep(t)) {
        flush();
        continue;
      }
      piece << QPointF(cx + a * std::cos(t), cy - b * std::sin(t));
    }
    flush();
  }
  return true;
}

// The part of an ellipse between two rays from its centre, counter-clockwise on screen from the
// start ray to the end ray; equal rays give the whole ellipse. Vectors are in pixels with y
// pointing up, so that counter-clockwise has its mathematical sense.
struct ArcSweep {
  double sx, sy, ex, ey;

  bool Contains(double px, double py) const {
    const auto cross = [](double ax, double ay, double bx, double by) { return ax * by - ay * bx; };
    const double se = cross(sx, sy, ex, ey);
    if (se == 0 && sx * ex + sy * ey > 0) return true;  // one ray: the whole ellipse
    const bool afterStart = cross(sx, sy, px, py) >= 0;
    const bool beforeEnd = cross(px, py, ex, ey) >= 0;
    return se >= 0 ? afterStart && beforeEnd : afterStart || beforeEnd;
  }
};

// The pixels of the box whose centres lie inside the inscribed ellipse form a digital disc; its
// outline is every such pixel with a side-neighbour outside, a thin, 8-connected curve that
// touches all four sides of the box. Only rows and columns inside the image are visited.
void QtCanvas::ThinEllipse(int x1, int y1, int x2, int y2, const ArcSweep* sweep) {
  const double cx = (static_cast<double>(x1) + x2) / 2, cy = (static_cast<double>(y1) + y2) / 2;
  const double a = (static_cast<double>(x2) - x1) / 2, b = (static_cast<double>(y2) - y1) / 2;
  struct Span {
    std::int64_t l = 1, r = 0;  // empty when l > r
  };
  auto spanOf = [&](std::int64_t y) {
    Span s;
    if (y < y1 || y >= y2) return s;
    const double dy = (static_cast<double>(y) + 0.5 - cy) / b;
    const double hw = a * std::sqrt(std::max(0.0, 1 - dy * dy));
    s.l = static_cast<std::int64_t>(std::ceil(cx - hw - 0.5));
    s.r = static_cast<std::int64_t>(std::floor(cx + hw - 0.5));
    if (s.l > s.r) {  // a row too short to reach a pixel centre keeps the middle pixels
      s.l = static_cast<std::int64_t>(std::floor(cx - 0.5));
      s.r = static_cast<std::int64_t>(std::ceil(cx - 0.5));
    }
    return s;
  };
  const std::uint32_t argb = ToArgb(pen_);
  const QRect& area = clip_;
  auto plotRange = [&](std::int64_t y, std::int64_t from, std::int64_t to) {
    from = std::max<std::int64_t>(from, area.left());
    to = std::min<std::int64_t>(to, area.right());
    for (std::int64_t x = from; x <= to; ++x) {
      if (sweep != nullptr &&
          !sweep->Contains(static_cast<double>(x) + 0.5 - cx, cy - (static_cast<double>(y) + 0.5)))
        continue;
      Plot(static_cast<int>(x), static_cast<int>(y), argb);
    }
  };
  const std::int64_t yFirst = std::max<std::int64_t>(y1, area.top());
  const std::int64_t yLast = std::min<std::int64_t>(std::int64_t{y2} - 1, area.bottom());
  if (yFirst > yLast) return;
  Span above = spanOf(yFirst - 1), here = spanOf(yFirst);
  for (std::int64_t y = yFirst; y <= yLast; ++y) {
    const Span below = spanOf(y + 1);
    if (here.l <= here.r) {
      const std::int64_t il = std::max(above.l, below.l), ir = std::min(above.r, below.r);
      if (il > ir || il > here.r || ir < here.l) {
        plotRange(y, here.l, here.r);
      } else {
        plotRange(y, here.l, std::max(here.l, il - 1));
        plotRange(y, std::min(here.r, ir + 1), here.r);
      }
    }
    above = here;
    here = below;
  }
}

void QtCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (penStyle_ == PenStyle::Clear) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (std::int64_t{x2} - x1 <= 1 || std::int64_t{y2} - y1 <= 1) return;
  // The rays start at the box's centre and pass through the points' pixel centres.
  const double cx = (static_cast<double>(x1) + x2) / 2, cy = (static_cast<double>(y1) + y2) / 2;
  const double sx = x3 + 0.5 - cx, sy = cy - (y3 + 0.5);
  const double ex = x4 + 0.5 - cx, ey = cy - (y4 + 0.5);
  if (penWidth_ == 1 && penStyle_ == PenStyle::Solid) {
    // The very pixels of the ellipse's outline that lie in the sweep.
    const ArcSweep sweep{sx, sy, ex, ey};
    if (Reached(BoxWithin(x1, y1, std::int64_t{x2} - 1, std::int64_t{y2} - 1, width_, height_)))
      ThinEllipse(x1, y1, x2, y2, &sweep);
    return;
  }
  if (!Reached(BoxWithin(std::int64_t{x1} - penWidth_, std::int64_t{y1} - penWidth_,
                         std::int64_t{x2} + penWidth_, std::int64_t{y2} + penWidth_, width_,
                         height_)))
    return;
  const double a = (x2 - x1) / 2.0, b = (y2 - y1) / 2.0;
  // QPainter measures arc angles counter-clockwise on screen from three o'clock, as the
  // parametric angle of the ellipse; a ray's polar angle theta becomes the parametric angle t
  // with tan t = (a / b) tan theta.
  auto parametric = [&](double vx, double vy) { return std::atan2(vy * a, vx * b) * 180.0 / kPi; };
  const double start = parametric(sx, sy);
  double span = parametric(ex, ey) - start;
  if (span <= 0) span += 360;  // equal rays: the whole ellipse
  if (FarOutline(x1, y1, x2, y2, start, span)) return;
  PreparePainter();
  const QRect box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  painter_.drawArc(box, static_cast<int>(std::lround(start * 16)),
                   static_cast<int>(std::lround(span * 16)));
}

void QtCanvas::Pixel(int x, int y, Rgb color) {
  if (Reached(BoxWithin(x, y, x, y, width_, height_))) Plot(x, y, ToArgb(color));
}

void QtCanvas::FillRect(int x1, int y1, int x2, int y2, Rgb color) {
  if (x1 >= x2 || y1 >= y2) return;
  if (Reached(BoxWithin(x1, y1, std::int64_t{x2} - 1, std::int64_t{y2} - 1, width_, height_)))
    Fill(x1, y1, x2, y2, ToArgb(color));
}

void QtCanvas::Fill(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                    std::uint32_t argb) {
  const int left = static_cast<int>(std::max<std::int64_t>(x1, clip_.left()));
  const int right = static_cast<int>(std::min<std::int64_t>(x2 - 1, clip_.right()));
  const int top = static_cast<int>(std::max<std::int64_t>(y1, clip_.top()));
  const int bottom = static_cast<int>(std::min<std::int64_t>(y2 - 1, clip_.bottom()));
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) Plot(x, y, argb);
}

void QtCanvas::SetFontName(std::string_view name) {
  if (name == fontName_) return;
  fontName_ = std::string(name);
  fontDirty_ = true;
}

void QtCanvas::SetFontColor(Rgb color) { fontColor_ = color; }

void QtCanvas::SetFontSize(int points) {
  if (points == fontPoints_) return;
  fontPoints_ = points;
  fontDirty_ = true;
}

void QtCanvas::SetFontBold(bool bold) {
  if (bold == fontBold_) return;
  fontBold_ = bold;
  fontDirty_ = true;
}

void QtCanvas::SetFontScale(float x, float y) {
  x = ScaleFactor(x);
  y = ScaleFactor(y);
  if (x == fontScaleX_ && y == fontScaleY_) return;
  fontScaleX_ = x;
  fontScaleY_ = y;
  fontDirty_ = true;
}

// One glyph of a face at one size, as the pixels it sets relative to the text's top-left point
// and the advance to the next glyph. Glyphs are rendered once and kept for the run: text is
// then laid out glyph by glyph on whole-pixel advances, without kerning, as the platform's text
// output does, and costs a handful of pixel writes per character.
struct Glyph {
  int advance = 0;
  std::vector<std::pair<std::int16_t, std::int16_t>> pixels;
  int left = 0, top = 0, right = -1, bottom = -1;  // the box of the pixels; empty without any
};

struct GlyphFace {
  QFont font;
  int ascent = 0;
  std::unordered_map<char16_t, Glyph> glyphs;
  // A scaled face advances by the plain face's advances times scaleX, so that every text is
  // exactly as much wider as the factor says however its own glyphs round.
  GlyphFace* plain = nullptr;
  double scaleX = 1;
};

namespace {

GlyphFace& FaceFor(std::string_view face, int points, bool bold, float scaleX, float scaleY) {
  // The process's one global store: a canvas lives for one frame, so the rendered glyphs are
  // kept here for every canvas of the run, on the GUI thread. It holds only font pixels, never
  // state of the gear or the windows. Never destroyed: the fonts must not outlive the
  // application object at exit.
  static auto* faces = new std::map<std::tuple<std::string, int, bool, float, float>, GlyphFace>;
  auto key = std::make_tuple(std::string(face), points, bold, scaleX, scaleY);
  auto it = faces->find(key);
  if (it == faces->end()) {
    GlyphFace f;
    f.font = QtCanvas::FontFor(face, points, bold, scaleX, scaleY);
    f.ascent = QFontMetrics(f.font).ascent();
    if (scaleX != 1 || scaleY != 1) {
      f.plain = &FaceFor(face, points, bold, 1, 1);  // map nodes stay where they are
      f.scaleX = scaleX;
    }
    it = faces->emplace(std::move(key), std::move(f)).first;
  }
  return it->second;
}

const Glyph& GlyphOf(GlyphFace& face, char16_t ch) {
  auto it = face.glyphs.find(ch);
  if (it != face.glyphs.end()) return it->second;
  const QFontMetrics metrics(face.font);
  const QString text(QChar{ch});
  Glyph g;
  g.advance = metrics.horizontalAdvance(text);
  // Room for overhangs on either side of the advance and below the descent.
  const int pad = metrics.height();
  QImage mask(g.advance + 2 * pad, metrics.height() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    QPainter p(&mask);
    p.setFont(face.font);
    p.setPen(Qt::black);
    p.drawText(QPoint(pad, pad + face.ascent), text);
  }
  for (int y = 0; y < mask.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < mask.width(); ++x)
      if (qAlpha(line[x]) > 127)
        g.pixels.emplace_back(static_cast<std::int16_t>(x - pad),
                              static_cast<std::int16_t>(y - pad));
  }
  for (std::size_t i = 0; i < g.pixels.size(); ++i) {
    const auto [x, y] = g.pixels[i];
    g.left = i == 0 ? x : std::min<int>(g.left, x);
    g.right = i == 0 ? x : std::max<int>(g.right, x);
    g.top = i == 0 ? y : std::min<int>(g.top, y);
    g.bottom = i == 0 ? y : std::max<int>(g.bottom, y);
  }
  return face.glyphs.emplace(ch, std::move(g)).first->second;
}

}  // namespace

void QtCanvas::PrepareFont() {
  if (!fontDirty_) return;
  face_ = &FaceFor(fontName_, fontPoints_, fontBold_, fontScaleX_, fontScaleY_);
  fontDirty_ = false;
}

namespace {

// The pen's advance over one glyph of `face`, in pixels (fractional in a scaled face).
double AdvanceOf(GlyphFace& face, char16_t ch) {
  if (face.plain == nullptr) return GlyphOf(face, ch).advance;
  return GlyphOf(*face.plain, ch).advance * face.scaleX;
}

}  // namespace

void QtCanvas::TextOut(int x, int y, std::string_view text) {
  if (text.empty()) return;
  PrepareFont();
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // Each glyph at its pen position, until nothing further can land on the image.
  const auto eachGlyph = [&](auto&& f) {
    double pen = 0;  // from x
    for (QChar ch : s) {
      const std::int64_t penX = std::int64_t{x} + std::llround(pen);
      f(GlyphOf(*face_, ch.unicode()), penX);
      pen += AdvanceOf(*face_, ch.unicode());
      if (penX > width_) break;
    }
  };
  QRect box;
  eachGlyph([&](const Glyph& g, std::int64_t penX) {
    if (g.left <= g.right)
      box |= BoxWithin(penX + g.left, std::int64_t{y} + g.top, penX + g.right,
                       std::int64_t{y} + g.bottom, width_, height_);
  });
  if (!Reached(box)) return;
  const std::uint32_t argb = ToArgb(fontColor_);
  eachGlyph([&](const Glyph& g, std::int64_t penX) {
    for (const auto& [dx, dy] : g.pixels) {
      const std::int64_t px = penX + dx, py = std::int64_t{y} + dy;
      if (px >= clip_.left() && py >= clip_.top() && px <= clip_.right() && py <= clip_.bottom())
        Plot(static_cast<int>(px), static_cast<int>(py), argb);
    }
  });
}

int QtCanvas::TextWidth(std::string_view text) {
  PrepareFont();
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  double width = 0;
  for (QChar ch : s) width += AdvanceOf(*face_, ch.unicode());
  return static_cast<int>(std::llround(width));
}

}  // namespace gearsim
