// PNG, SVG and PDF bytes of a Canvas drawing; see picture_file.h.
#include "ui/canvas/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <stdexcept>

#include "io/atomic_file.h"
#include "model/text_format.h"
#include "ui/canvas/qt_canvas.h"
#include "ui/canvas/vector_canvas.h"

namespace gearsim {

namespace {

// Turns one drawing routine into the bytes of a picture file. The format comes from a path's
// suffix or is given by the caller; DrawPicture then sets up that format's device and runs the
// routine on it, through QtCanvas for PNG pixels and through PaintPictureInto for SVG and PDF.
// Failures leave as std::runtime_error, and the disk is touched only when WritePictureFile gets
// the finished bytes.
struct FormatName {
  PictureFormat format;
  std::string_view name;
};
constexpr FormatName kFormatNames[] = {
    {PictureFormat::Png, "png"}, {PictureFormat::Svg, "svg"}, {PictureFormat::Pdf, "pdf"}};

QString ToQString(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string ToBytes(const QByteArray& bytes) {
  // The length is passed along because PNG and PDF data contain zero bytes, which would end a
  // plain C string early.
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

std::optional<PictureFormat> PictureFormatNamed(std::string_view name) {
  // Only the asked name is lowered, so the names in kFormatNames must stay lower case.
  const std::string lower = LowerAscii(name);
  for (const FormatName& f : kFormatNames)
    if (f.name == lower) return f.format;
  return std::nullopt;
}

std::optional<PictureFormat> PictureFormatOfPath(std::string_view path) {
  return PictureFormatNamed(FileSuffix(path));
}

void PaintPictureInto(QPainter& painter, const QRectF& target, const PictureArea& area,
                      const DrawOnCanvas& draw) {
  const int width = area.width, height = area.height;
  if (width <= 0 || height <= 0 || target.isEmpty()) return;
  // The smaller ratio lets both sides fit. A 1280 x 1024 picture in a 1000 x 500 target gets
  // min(0.781, 0.488), is 625 x 500 there, and starts 187.5 from the left edge.
  const double scale = std::min(target.width() / width, target.height() / height);
  painter.save();
  painter.translate(target.x() + (target.width() - width * scale) / 2,
                    target.y() + (target.height() - height * scale) / 2);
  painter.scale(scale, scale);
  // The routine draws on the whole canvas, which may be larger than the area; without the clip the
  // rest would spill into the margins.
  painter.setClipRect(QRectF(0, 0, width, height));
  painter.fillRect(QRectF(0, 0, width, height), Qt::white);
  {
    VectorCanvas canvas(painter, area.CanvasWidth(), area.CanvasHeight());
    draw(canvas);
  }
  painter.restore();
}

std::string PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
    throw std::runtime_error("cannot encode the PNG image");
  return ToBytes(bytes);
}

std::string DrawPicture(PictureFormat format, const PictureArea& area, const DrawOnCanvas& draw,
                        std::string_view title) {
  const int width = area.width, height = area.height;
  if (width <= 0 || height <= 0) throw std::runtime_error("the picture has no area");
  switch (format) {
    case PictureFormat::Png: {
      QImage image = QtCanvas::NewFrameImage(area.CanvasWidth(), area.CanvasHeight());
      {
        // The scope matters: the canvas's destructor ends its painter on the image before the
        // pixels are read.
        QtCanvas canvas(image);
        draw(canvas);
      }
      if (image.width() == width && image.height() == height) return PngBytes(image);
      return PngBytes(image.copy(0, 0, width, height));
    }
    case PictureFormat::Svg: {
      QByteArray bytes;
      QBuffer buffer(&bytes);
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(QSize(width, height));
      svg.setViewBox(QRect(0, 0, width, height));
      svg.setTitle(ToQString(title));
      QPainter painter;
      if (!painter.begin(&svg)) throw std::runtime_error("cannot start the SVG picture");
      PaintPictureInto(painter, QRectF(0, 0, width, height), area, draw);
      // The generator writes the document out when the painter ends, so `bytes` is complete only
      // after this.
      if (!painter.end()) throw std::runtime_error("cannot finish the SVG picture");
      return ToBytes(bytes);
    }
    case PictureFormat::Pdf: {
      QByteArray bytes;
      QBuffer buffer(&bytes);
      if (!buffer.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot start the PDF");
      QPdfWriter pdf(&buffer);
      // One point a pixel: the page is the picture's own size.
      pdf.setResolution(72);
      // ExactMatch keeps Qt from swapping the size for a standard one nearby, such as A4 for 594 x
      // 841 points.
      pdf.setPageSize(
          QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch));
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      pdf.setTitle(ToQString(title));
      pdf.setCreator(QStringLiteral("gearsim"));
      QPainter painter;
      if (!painter.begin(&pdf)) throw std::runtime_error("cannot start the PDF");
      PaintPictureInto(painter, QRectF(0, 0, pdf.width(), pdf.height()), area, draw);
      if (!painter.end()) throw std::runtime_error("cannot finish the PDF");
      buffer.close();
      return ToBytes(bytes);
    }
  }
  throw std::runtime_error("unknown picture format");
}

// Turning the writer's result into an exception lets one catch in ExportPictureClick serve both
// encoding and writing.
void WritePictureFile(const std::string& path, std::string_view bytes) {
  const WriteResult result = WriteFileAtomically(path, bytes);
  if (!result.ok) throw std::runtime_error(result.error);
}

}  // namespace gearsim
