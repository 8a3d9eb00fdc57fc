// Export and print from the windows; see picture_commands.h.
#include "ui/canvas/picture_commands.h"

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <stdexcept>

namespace gearsim {

namespace {

// Takes a drawing or a set of table models to a file or a printer. The click functions ask the
// user first, pass the answer to the function that does the work, and turn its failure into a
// message box: an exception from the export, a false return from printing. An export is encoded in
// memory and then written; a printed drawing is painted into the page, while tables become one
// HTML document in which captions, headers and cells are escaped.
QString Escaped(const QVariant& v) { return v.toString().toHtmlEscaped(); }

// Needs a model that is not null, which PrintTables checks. Only top-level rows are read, so the
// children of a tree model would not print.
QString TableHtml(const PrintedTable& t) {
  const QAbstractItemModel& m = *t.model;
  QString html = "<h3>" + t.caption.toHtmlEscaped() + "</h3>";
  html += "<table border='1' cellspacing='0' cellpadding='2' style='font-family: monospace'><tr>";
  for (int c = 0; c < m.columnCount(); ++c)
    html += "<th>" + Escaped(m.headerData(c, Qt::Horizontal, Qt::DisplayRole)) + "</th>";
  html += "</tr>";
  for (int r = 0; r < m.rowCount(); ++r) {
    html += "<tr>";
    for (int c = 0; c < m.columnCount(); ++c)
      html += "<td align='right'>" + Escaped(m.data(m.index(r, c), Qt::DisplayRole)) + "</td>";
    html += "</tr>";
  }
  return html + "</table>";
}

}  // namespace

void ExportPictureTo(const QString& path, const PictureArea& area, const DrawOnCanvas& draw,
                     const QImage& shown) {
  const std::string file = path.toStdString();
  const PictureFormat format = PictureFormatOfPath(file).value_or(PictureFormat::Png);
  // A PNG is cut from pixels already drawn, so `draw` is not called for it: with an area of 800 x
  // 600, the top-left 800 x 600 of `shown`. The bytes are complete before the file is touched, so
  // a failed encoding leaves an existing file as it was.
  const std::string bytes =
      format == PictureFormat::Png
          ? PngBytes(shown.copy(0, 0, area.width, area.height))
          : DrawPicture(format, area, draw, QFileInfo(path).completeBaseName().toStdString());
  WritePictureFile(file, bytes);
}

bool ExportPictureClick(QWidget* parent, const QString& title, const PictureArea& area,
                        const DrawOnCanvas& draw, const QImage& shown) {
  QString path = QFileDialog::getSaveFileName(
      parent, title, QString(),
      QStringLiteral("PNG picture (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)"));
  if (path.isEmpty()) return false;
  // An unknown suffix is kept and added to: "gear.v2" becomes "gear.v2.png".
  if (!PictureFormatOfPath(path.toStdString())) path += QStringLiteral(".png");
  try {
    ExportPictureTo(path, area, draw, shown);
  } catch (const std::exception& e) {
    QMessageBox::warning(parent, title, QString::fromUtf8(e.what()));
    return false;
  }
  return true;
}

bool PrintPicture(QPrinter& printer, const PictureArea& area, const DrawOnCanvas& draw) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The painter's origin is the printable area's top-left corner.
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  PaintPictureInto(painter, QRectF(0, 0, page.width(), page.height()), area, draw);
  return painter.end();
}

void PrintPictureClick(QWidget* parent, const PictureArea& area, const DrawOnCanvas& draw) {
  QPrinter printer(QPrinter::HighResolution);
  // Set before the dialog is built on this printer, so it is the starting choice there. A square
  // drawing counts as landscape.
  printer.setPageOrientation(area.width >= area.height ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PrintPicture(printer, area, draw))
    QMessageBox::warning(parent, QStringLiteral("Print"),
                         QStringLiteral("The printer could not be started."));
}

bool PrintTables(QPrinter& printer, const QString& title, const std::vector<PrintedTable>& tables) {
  QString html = "<h2>" + title.toHtmlEscaped() + "</h2>";
  for (const PrintedTable& t : tables)
    if (t.model != nullptr) html += TableHtml(t);
  QTextDocument document;
  document.setHtml(html);
  // QTextDocument::print returns nothing, so an unusable printer has to be caught here for the
  // caller to hear of it.
  if (!printer.isValid()) return false;
  document.print(&printer);
  return true;
}

void PrintTablesClick(QWidget* parent, const QString& title,
                      const std::vector<PrintedTable>& tables) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PrintTables(printer, title, tables))
    QMessageBox::warning(parent, QStringLiteral("Print"),
                         QStringLiteral("The printer could not be started."));
}

}  // namespace gearsim
