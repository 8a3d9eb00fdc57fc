// Pictures to share: one drawing routine on a Canvas, written as PNG (pixels, as the window
// shows them), SVG or PDF (vector strokes and text, independent of the screen's resolution).
// The bytes are made in memory, so that a file is written whole through the atomic writer or
// not at all.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/canvas.h"

namespace gearsim {

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name's suffix names (case aside), or nothing for another suffix.
std::optional<PictureFormat> PictureFormatOfPath(std::string_view path);
// "png", "svg" or "pdf".
std::optional<PictureFormat> PictureFormatNamed(std::string_view name);

using DrawOnCanvas = std::function<void(Canvas&)>;

// What a picture shows: the top-left width x height of a drawing made on a canvas of
// canvasWidth x canvasHeight (the main frame is drawn on 1280 x 1024, of which a window shows
// its client area); a canvas size of 0 is the picture's own.
struct PictureArea {
  int width = 0, height = 0;
  int canvasWidth = 0, canvasHeight = 0;
  int CanvasWidth() const { return canvasWidth > 0 ? canvasWidth : width; }
  int CanvasHeight() const { return canvasHeight > 0 ? canvasHeight : height; }
};

// The picture `draw` makes on a white canvas, as the bytes of a file of `format`; `title` names
// it in SVG and PDF. Throws std::runtime_error when encoding fails.
std::string DrawPicture(PictureFormat format, const PictureArea& area, const DrawOnCanvas& draw,
                        std::string_view title);

// Draws the picture with vector strokes into `target` of an active painter, scaled to fit it
// whole and centred in it: for PDF pages and printers.
void PaintPictureInto(QPainter& painter, const QRectF& target, const PictureArea& area,
                      const DrawOnCanvas& draw);

// The PNG bytes of an image; throws std::runtime_error when encoding fails.
std::string PngBytes(const QImage& image);

// Writes bytes through the atomic writer; throws std::runtime_error with the system's reason.
void WritePictureFile(const std::string& path, std::string_view bytes);

}  // namespace gearsim
