// The four diagrams of a cylinder as PNG bytes, through QtCanvas.
#include <QImage>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "cli/diagram_images.h"
#include "diagrams/diagrams.h"
#include "ui/canvas/picture_file.h"
#include "ui/canvas/qt_canvas.h"

namespace gearsim::cli {

namespace {

// The diagram windows' client area.
constexpr int kWidth = 640;
constexpr int kHeight = 479;
constexpr char kCylinderLetters[] = {'R', 'C', 'L'};

}  // namespace

std::array<std::string, 4> DrawDiagramPngs(const Workspace& original, int cylinder) {
  std::array<std::string, 4> out;
  const DiagramKind kinds[] = {DiagramKind::Sine, DiagramKind::Oval, DiagramKind::Steam,
                               DiagramKind::Port};
  for (std::size_t k = 0; k < out.size(); ++k) {
    auto ws = std::make_unique<Workspace>(original);
    ws->run.SelectedCylinder = kCylinderLetters[std::clamp(cylinder, 0, 2)];
    SolveAndMap(*ws);
    // The positions dialog ends the list and counts it, as when a window opens.
    SettlePositions(ws->run, ws->diagrams);
    ws->diagrams.GraphDirection = 'B';
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QtCanvas canvas(image);
      DrawDiagram(kinds[k], *ws, canvas);
    }
    // A diagram that cannot be encoded stays empty, which the report refuses.
    try {
      out[k] = PngBytes(image);
    } catch (const std::runtime_error&) {
    }
  }
  return out;
}

}  // namespace gearsim::cli
