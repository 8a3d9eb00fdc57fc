// Tool-button and program pictures, each a short table of strokes on a 16 x 16 grid.
#include "ui/main/command_pictures.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <span>

#include "model/canvas.h"

namespace gearsim {

namespace {

// Turns stroke tables into toolbar icons and draws the program icon directly with the painter. For
// a command, StrokesOf picks the table, Paint draws it on a transparent image, and CommandIcon
// stores that image together with the grayed copy made from it by DisabledPicture. ProgramIcon
// takes a separate path: it has the same wheel drawn afresh at several sizes. The tables are
// constant and no state is kept between calls.
enum class Shape { Line, Box, Fill, Ring, Disc };

// Strokes are painted in table order, so a later one covers an earlier one. Coordinates run from 0
// to 15 and both ends are included. Shapes other than lines need x1 <= x2 and y1 <= y2, while a
// line may run in either direction.
struct Stroke {
  Shape shape;
  Rgb color;
  int x1, y1, x2, y2;  // end points of a line, or the corners of a box
};

using S = Shape;
namespace c = colors;
constexpr Rgb kBrass{200, 160, 40};

// clang-format off
constexpr Stroke kOpen[] = {
    {S::Fill, kBrass, 1, 5, 13, 13},   {S::Box, c::kBlack, 1, 5, 13, 13},
    {S::Line, c::kBlack, 1, 5, 4, 3},  {S::Line, c::kBlack, 4, 3, 7, 3},
    {S::Line, c::kNavy, 9, 1, 14, 1},  {S::Line, c::kNavy, 14, 1, 14, 6},
    {S::Line, c::kNavy, 12, 3, 14, 6},
};
// Order matters here: the white and silver areas lie on the navy body, and the last navy patch
// lies on the silver one.
constexpr Stroke kSave[] = {
    {S::Fill, c::kNavy, 2, 2, 13, 13},
    {S::Fill, c::kWhite, 4, 2, 11, 6},
    {S::Fill, c::kSilver, 5, 9, 10, 13},
    {S::Fill, c::kNavy, 6, 10, 7, 12},
};
constexpr Stroke kFrameDims[] = {
    {S::Ring, c::kBlack, 1, 7, 9, 15}, {S::Line, c::kRed, 5, 11, 14, 6},
    {S::Disc, c::kRed, 13, 5, 15, 7},  {S::Line, c::kBlue, 1, 2, 14, 2},
    {S::Line, c::kBlue, 1, 0, 1, 4},   {S::Line, c::kBlue, 14, 0, 14, 4},
};
constexpr Stroke kCylinderDims[] = {
    {S::Box, c::kBlack, 1, 5, 11, 12}, {S::Fill, c::kGray, 5, 6, 7, 11},
    {S::Line, c::kBlack, 7, 8, 15, 8}, {S::Line, c::kBlue, 1, 2, 11, 2},
    {S::Line, c::kBlue, 1, 0, 1, 4},   {S::Line, c::kBlue, 11, 0, 11, 4},
};
constexpr Stroke kDriverAngle[] = {
    {S::Ring, c::kBlack, 1, 1, 15, 15},
    {S::Line, c::kGray, 8, 8, 8, 1},
    {S::Line, c::kRed, 8, 8, 13, 3},
    {S::Disc, c::kRed, 12, 2, 14, 4},
};
// Both red lines start at (8, 8), the middle of the ring's box, and the two short green lines
// cross at (12, 6) to form a plus sign.
constexpr Stroke kStepAngle[] = {
    {S::Ring, c::kBlack, 1, 1, 15, 15}, {S::Line, c::kRed, 8, 8, 14, 8},
    {S::Line, c::kRed, 8, 8, 13, 3},    {S::Line, c::kGreen, 12, 5, 12, 7},
    {S::Line, c::kGreen, 11, 6, 13, 6},
};
constexpr Stroke kReverseArm[] = {
    {S::Line, c::kBlack, 5, 14, 10, 3}, {S::Disc, c::kBlack, 4, 12, 7, 15},
    {S::Disc, c::kRed, 9, 1, 12, 4},    {S::Line, c::kBlue, 1, 3, 6, 3},
    {S::Line, c::kBlue, 1, 3, 3, 1},    {S::Line, c::kBlue, 1, 3, 3, 5},
    {S::Line, c::kBlue, 14, 7, 11, 7},
};
constexpr Stroke kMidGear[] = {
    {S::Line, c::kGray, 8, 0, 8, 15},  {S::Line, c::kBlack, 4, 14, 8, 3},
    {S::Disc, c::kRed, 7, 2, 9, 4},    {S::Line, c::kBlue, 2, 8, 5, 8},
    {S::Line, c::kBlue, 11, 8, 14, 8},
};
constexpr Stroke kSteam[] = {
    {S::Disc, c::kRed, 2, 2, 5, 5},     {S::Disc, c::kRed, 7, 4, 10, 7},
    {S::Disc, c::kRed, 3, 8, 6, 11},    {S::Disc, c::kBlue, 10, 9, 13, 12},
    {S::Disc, c::kBlue, 7, 12, 10, 15}, {S::Disc, c::kLime, 12, 2, 15, 5},
};
constexpr Stroke kRefPoints[] = {
    {S::Line, c::kFuchsia, 8, 1, 8, 15},
    {S::Line, c::kFuchsia, 1, 8, 15, 8},
    {S::Ring, c::kFuchsia, 4, 4, 12, 12},
};
constexpr Stroke kLinesCircles[] = {
    {S::Line, c::kBlue, 1, 14, 14, 1},
    {S::Ring, c::kGreen, 5, 5, 15, 15},
    {S::Line, c::kBlue, 1, 4, 9, 4},
};
constexpr Stroke kPivotData[] = {
    {S::Box, c::kBlack, 1, 1, 14, 14}, {S::Line, c::kBlack, 1, 5, 14, 5},
    {S::Line, c::kBlack, 1, 9, 14, 9}, {S::Line, c::kBlack, 6, 1, 6, 14},
    {S::Disc, c::kRed, 2, 2, 5, 4},
};
// Three bars, each a gray frame with a navy thumb at a different place. The thumb comes after its
// frame and covers the frame's rows there.
constexpr Stroke kDynamicVars[] = {
    {S::Box, c::kGray, 1, 2, 14, 4},   {S::Fill, c::kNavy, 8, 2, 10, 4},
    {S::Box, c::kGray, 1, 7, 14, 9},   {S::Fill, c::kNavy, 4, 7, 6, 9},
    {S::Box, c::kGray, 1, 12, 14, 14}, {S::Fill, c::kNavy, 11, 12, 13, 14},
};
constexpr Stroke kSineDiagram[] = {
    {S::Line, c::kGray, 0, 8, 15, 8},  {S::Line, c::kRed, 0, 8, 2, 3},
    {S::Line, c::kRed, 2, 3, 4, 3},    {S::Line, c::kRed, 4, 3, 8, 13},
    {S::Line, c::kRed, 8, 13, 10, 13}, {S::Line, c::kRed, 10, 13, 14, 4},
};
constexpr Stroke kOvalDiagram[] = {
    {S::Line, c::kGray, 0, 8, 15, 8},
    {S::Ring, c::kRed, 1, 4, 15, 12},
};
// After the two black axes the strokes form a closed outline: each starts where the one before
// ended, from (2, 3) round to (2, 3) again. Moving a corner means changing two entries.
constexpr Stroke kSteamDiagram[] = {
    {S::Line, c::kBlack, 1, 1, 1, 14},   {S::Line, c::kBlack, 1, 14, 15, 14},
    {S::Line, c::kRed, 2, 3, 7, 3},      {S::Line, c::kRed, 7, 3, 14, 11},
    {S::Line, c::kBlue, 14, 11, 14, 12}, {S::Line, c::kBlue, 14, 12, 3, 12},
    {S::Line, c::kBlue, 3, 12, 2, 3},
};
constexpr Stroke kPortDiagram[] = {
    {S::Line, c::kRed, 1, 3, 7, 3},   {S::Line, c::kRed, 7, 3, 7, 7},
    {S::Line, c::kRed, 7, 7, 14, 7},  {S::Line, c::kBlue, 1, 12, 5, 12},
    {S::Line, c::kBlue, 5, 12, 5, 9}, {S::Line, c::kBlue, 5, 9, 14, 9},
};
// A small table: a frame, a header rule and two columns.
constexpr Stroke kValveEvents[] = {
    {S::Line, c::kBlack, 1, 2, 14, 2},   {S::Line, c::kBlack, 14, 2, 14, 13},
    {S::Line, c::kBlack, 14, 13, 1, 13}, {S::Line, c::kBlack, 1, 13, 1, 2},
    {S::Line, c::kBlue, 1, 5, 14, 5},    {S::Line, c::kRed, 5, 5, 5, 13},
    {S::Line, c::kRed, 10, 5, 10, 13},
};
// Each diagonal is drawn twice, the second time one pixel to the right, which makes the white
// cross two pixels wide.
constexpr Stroke kError[] = {
    {S::Disc, c::kRed, 0, 0, 15, 15},   {S::Line, c::kWhite, 4, 4, 11, 11},
    {S::Line, c::kWhite, 11, 4, 4, 11}, {S::Line, c::kWhite, 5, 4, 12, 11},
    {S::Line, c::kWhite, 12, 4, 5, 11},
};
// clang-format on

std::span<const Stroke> StrokesOf(CommandPicture picture) {
  // With no default label, common compilers can warn when a new picture has no case here. The
  // spans point at tables that last for the whole program, so callers may keep them.
  switch (picture) {
    case CommandPicture::None: return {};
    case CommandPicture::Open: return kOpen;
    case CommandPicture::Save: return kSave;
    case CommandPicture::FrameDims: return kFrameDims;
    case CommandPicture::CylinderDims: return kCylinderDims;
    case CommandPicture::DriverAngle: return kDriverAngle;
    case CommandPicture::StepAngle: return kStepAngle;
    case CommandPicture::ReverseArm: return kReverseArm;
    case CommandPicture::MidGear: return kMidGear;
    case CommandPicture::Steam: return kSteam;
    case CommandPicture::RefPoints: return kRefPoints;
    case CommandPicture::LinesCircles: return kLinesCircles;
    case CommandPicture::PivotData: return kPivotData;
    case CommandPicture::DynamicVars: return kDynamicVars;
    case CommandPicture::SineDiagram: return kSineDiagram;
    case CommandPicture::OvalDiagram: return kOvalDiagram;
    case CommandPicture::SteamDiagram: return kSteamDiagram;
    case CommandPicture::PortDiagram: return kPortDiagram;
    case CommandPicture::ValveEvents: return kValveEvents;
    case CommandPicture::Error: return kError;
  }
  // Reached just for a value that matches no case; it gives the same empty result as None.
  return {};
}

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// Each shape sets the pen and brush it depends on, so nothing carries over from the stroke before.
// The painter must have antialiasing off, as it is by default, for the strokes to fill whole
// pixels.
void Paint(QPainter& p, std::span<const Stroke> strokes) {
  for (const Stroke& s : strokes) {
    const QColor color = ToQColor(s.color);
    // A QRect made from two points includes both: corners (1, 5) and (13, 13) give a width of 13
    // and a height of 9.
    const QRect box(QPoint(s.x1, s.y1), QPoint(s.x2, s.y2));
    switch (s.shape) {
      case S::Line:
        p.setPen(color);
        p.drawLine(s.x1, s.y1, s.x2, s.y2);
        break;
      case S::Box:
        p.setPen(color);
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size. Shrinking it
        // by one keeps the outline on the stated corners: 12 wide is drawn over columns 1 to 13,
        // just where a Fill with the same corners ends.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        break;
      case S::Fill: p.fillRect(box, color); break;
      case S::Ring:
        p.setPen(color);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box.adjusted(0, 0, -1, -1));
        break;
      case S::Disc:
        // The outline takes the fill colour too, so a disc covers the same area as a ring with the
        // same corners.
        p.setPen(color);
        p.setBrush(color);
        p.drawEllipse(box.adjusted(0, 0, -1, -1));
        break;
    }
  }
}

}  // namespace

// The picture as a disabled button shows it: every drawn pixel gray, with a white copy one
// pixel down and to the right, whatever its colour. Qt's own disabled rendering keeps dark
// pictures dark, so that a disabled button looked like an enabled one.
QImage DisabledPicture(const QImage& picture) {
  // Both images use plain ARGB, so whatever format comes in, the alpha test and the colours
  // written below work on unscaled values.
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  QImage out(source.size(), QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  const QRgb white = qRgba(255, 255, 255, 255);
  const QRgb gray = qRgba(128, 128, 128, 255);
  // White goes first and gray second, so gray wins where they overlap. A drawn pixel at (4, 4)
  // puts white at (5, 5); if (5, 5) is drawn as well, the second pass turns it gray. White is left
  // just along lower right edges, and the opposite order would spoil the gray shape.
  for (int pass = 0; pass < 2; ++pass) {
    const int shift = pass == 0 ? 1 : 0;
    const QRgb colour = pass == 0 ? white : gray;
    // Stopping short by the shift keeps the write inside the image, so the white copy of the last
    // row and column is dropped. The test reads the source, not the output, so white pixels are
    // not taken for drawn ones.
    for (int y = 0; y + shift < source.height(); ++y)
      for (int x = 0; x + shift < source.width(); ++x)
        if (qAlpha(source.pixel(x, y)) > 127) out.setPixel(x + shift, y + shift, colour);
  }
  return out;
}

QIcon CommandIcon(CommandPicture picture) {
  const std::span<const Stroke> strokes = StrokesOf(picture);
  // A picture without strokes gives a null icon rather than a blank 16 x 16 one.
  if (strokes.empty()) return {};
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  Paint(p, strokes);
  // Drawing has to be finished before the image is read for the two pixmaps.
  p.end();
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal);
  icon.addPixmap(QPixmap::fromImage(DisabledPicture(image)), QIcon::Disabled);
  return icon;
}

QImage ProgramIconImage(int size, QColor wheel, QChar initial) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // All measures below are on a 32-unit grid, and u is the number of pixels to a unit: 0.5 at size
  // 16, 2 at size 64.
  const double u = size / 32.0;
  p.setPen(QPen(wheel, 3 * u));
  p.setBrush(QColor(192, 192, 192));
  // The pen is centred on the outline, so the rim reaches 1.5 units beyond the ellipse, from 0.5
  // to 31.5, and still fits the image.
  p.drawEllipse(QRectF(2 * u, 2 * u, 28 * u, 28 * u));
  // Spokes and the crank to the crank pin.
  p.setPen(QPen(wheel.darker(), 1.5 * u));
  // Each turn draws a whole diameter, so four steps of 45 degrees make eight spokes. The far end
  // mirrors p2 through the centre: at size 32, k = 0 gives (29, 16) and 2 * 16 - 29 = 3, hence (3,
  // 16).
  for (int k = 0; k < 4; ++k) {
    const QLineF spoke = QLineF::fromPolar(13 * u, 45.0 * k).translated(16 * u, 16 * u);
    p.drawLine(QLineF(spoke.p2(), QPointF(2 * spoke.p1().x() - spoke.p2().x(),
                                          2 * spoke.p1().y() - spoke.p2().y())));
  }
  p.setPen(QPen(Qt::red, 3 * u));
  p.drawLine(QPointF(16 * u, 16 * u), QPointF(25 * u, 9 * u));
  QFont font("Times New Roman");
  font.setBold(true);
  // Qt needs a pixel size above zero, and the cast rounds down: size 16 gives 7, but size 2 would
  // give 0 without the lower limit.
  font.setPixelSize(std::max(1, static_cast<int>(14 * u)));
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRectF(0, 14 * u, 18 * u, 18 * u), Qt::AlignCenter, QString(initial));
  // Ended by hand because the painter's destructor would run after the return value has been made.
  p.end();
  return image;
}

QIcon ProgramIcon(QColor wheel, QChar initial) {
  QIcon icon;
  // Every size is drawn anew instead of scaled from one picture, so line widths and the letter
  // follow the size.
  for (int size : {16, 32, 64})
    icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size, wheel, initial)));
  return icon;
}

}  // namespace gearsim
