// The windows' "Export Picture..." and "Print..." commands: a drawing (the main frame or a
// diagram) written as PNG, SVG or PDF by the suffix the user chooses, or sent through the
// system's print dialog as vector strokes scaled to the page; and a table printed as a document.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "ui/canvas/picture_file.h"

class QAbstractItemModel;
class QPrinter;
class QWidget;

namespace gearsim {

// The commands' captions in the diagram and Valve Events windows.
inline constexpr const char* kExportPictureCaption = "Export Picture...";
inline constexpr const char* kPrintCaption = "Print...";

// Asks for a file name (PNG, SVG or PDF; a name without one of those suffixes gets ".png") and
// writes the picture: the PNG is `shown`, the window's own pixels, the SVG and PDF are drawn
// again by `draw`. A failure is shown in a message box naming the file and the reason; true when
// a file was written.
bool ExportPictureClick(QWidget* parent, const QString& title, const PictureArea& area,
                        const DrawOnCanvas& draw, const QImage& shown);

// Writes the picture to `path` in the format its suffix names (PNG without one); throws
// std::runtime_error with the reason.
void ExportPictureTo(const QString& path, const PictureArea& area, const DrawOnCanvas& draw,
                     const QImage& shown);

// The picture on the printer's first page, scaled to fit its printable area; false when the
// printer could not be started.
bool PrintPicture(QPrinter& printer, const PictureArea& area, const DrawOnCanvas& draw);
// Through the system's print dialog; nothing when it is cancelled.
void PrintPictureClick(QWidget* parent, const PictureArea& area, const DrawOnCanvas& draw);

// Tables (a model each, with its captions) as one document on the printer.
struct PrintedTable {
  QString caption;
  const QAbstractItemModel* model;
};
bool PrintTables(QPrinter& printer, const QString& title, const std::vector<PrintedTable>& tables);
void PrintTablesClick(QWidget* parent, const QString& title,
                      const std::vector<PrintedTable>& tables);

}  // namespace gearsim
