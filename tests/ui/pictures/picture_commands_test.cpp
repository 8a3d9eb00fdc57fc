// Export Picture and Print from the windows: the main drawing and a diagram as the user would
// export them, printed to a PDF printer and looked at as pdftoppm renders the page, and the
// Valve Events table printed as text.
#include "ui/canvas/picture_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QStandardItemModel>
#include <QSvgRenderer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "gears/gear_catalog.h"
#include "model/workspace.h"
#include "support/qt_test_app.h"
#include "ui/diagrams/diagram_window.h"
#include "ui/main/main_form.h"
#include "ui/main/picture_menu.h"

namespace gearsim {
namespace {

// The process id keeps test runs going on at the same time out of each other's files; within one
// process the tests stay apart by passing different names.
QString Temp(const char* name) {
  return QString::fromStdString(::testing::TempDir() + "pictures_" + std::to_string(::getpid()) +
                                "_" + name);
}

// Dark pixels in the box of an image.
int DarkPixels(const QImage& image, QRect box) {
  int n = 0;
  // Clipping keeps pixel() within the image, and a null image leaves an empty box, so the count is
  // 0.
  box &= image.rect();
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  return n;
}

// The first page of a PDF as pdftoppm renders it at 50 dots an inch.
QImage PdfPage(const QString& pdf) {
  const QString prefix = pdf + "_page";
  // With -singlefile the page number is left off the output name, so the result is exactly the
  // prefix plus ".png".
  const std::string command =
      "pdftoppm -r 50 -png -singlefile '" + pdf.toStdString() + "' '" + prefix.toStdString() + "'";
  // A tool that is missing or fails gives a null image, which the callers assert against.
  if (std::system(command.c_str()) != 0) return {};
  QImage page(prefix + ".png");
  QFile::remove(prefix + ".png");
  return page;
}

// The text pdftotext extracts from a PDF, or an empty string when the tool fails, so that a search
// in it finds nothing and the test fails.
std::string PdfText(const QString& pdf) {
  const std::string txt = pdf.toStdString() + ".txt";
  const std::string command = "pdftotext '" + pdf.toStdString() + "' '" + txt + "'";
  if (std::system(command.c_str()) != 0) return {};
  QFile f(QString::fromStdString(txt));
  f.open(QIODevice::ReadOnly);
  std::string text = f.readAll().toStdString();
  std::remove(txt.c_str());
  return text;
}

// Members are destroyed in reverse order, so the gear outlives the workspace built on it. The
// workspace is made in the constructor's body to come after the application object.
struct Session {
  std::unique_ptr<GearModel> gear = MakeGear("halvorn");
  std::unique_ptr<Workspace> ws;
  Session() {
    testing::TestApp();
    ws = std::make_unique<Workspace>(*gear);
    StartUp(*ws);
  }
};

TEST(PictureCommands, TheMainDrawingExportsAsTheWindowShowsItAndPrintsOnAPage) {
  Session s;
  TMainForm form(*s.ws);
  WirePictureCommands(form, *s.ws);
  form.show();
  // Called by hand so that a frame is drawn before Frame() is read below.
  form.Timer1Timer();
  EXPECT_TRUE(form.Command(MainCommand::ExportPicture)->isEnabled());
  EXPECT_EQ(form.Command(MainCommand::ExportPicture)->text(), "Export &Picture...");

  const PictureArea area = ShownFrameArea(form);
  ASSERT_EQ(area.width, form.FrameWidget()->width());
  const QString png = Temp("main.png"), svg = Temp("main.svg");
  // No format is passed: the file name's ending is all that tells a PNG from an SVG here or a PDF
  // in the next test.
  ExportPictureTo(png, area, RedrawFrame(form, *s.ws), form.Frame());
  ExportPictureTo(svg, area, RedrawFrame(form, *s.ws), form.Frame());
  const QImage shown(png);
  // The frame is converted to the format the PNG loaded in, since images of differing formats can
  // compare unequal with the same colours.
  EXPECT_EQ(shown,
            form.Frame().copy(0, 0, area.width, area.height).convertToFormat(shown.format()));
  QSvgRenderer drawing(svg);
  ASSERT_TRUE(drawing.isValid());
  EXPECT_EQ(drawing.viewBox(), QRect(0, 0, area.width, area.height));

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = Temp("main.pdf");
  printer.setOutputFileName(pdf);
  printer.setPageOrientation(QPageLayout::Landscape);
  ASSERT_TRUE(PrintPicture(printer, area, RedrawFrame(form, *s.ws)));
  const QImage page = PdfPage(pdf);
  ASSERT_FALSE(page.isNull());
  // The drawing fills the page's width: gear lines across its left and right halves.
  const int w = page.width(), h = page.height();
  // A page 585 pixels wide gives boxes over columns 0 to 291 and 292 to 583. Checking each half
  // catches a drawing squeezed into one side, which a count over the whole page would miss.
  EXPECT_GT(DarkPixels(page, QRect(0, 0, w / 2, h)), 300);
  EXPECT_GT(DarkPixels(page, QRect(w / 2, 0, w / 2, h)), 100);
  for (const QString& f : {png, svg, pdf}) QFile::remove(f);
}

TEST(PictureCommands, ADiagramWindowExportsAndPrintsItsDiagram) {
  Session s;
  SolveAndMap(*s.ws);
  // Declared before the diagram so that it is destroyed after it; the other way round, the parent
  // would delete a child that lives on the stack.
  QWidget parent;
  TSineDia sine(*s.ws, nullptr, {}, &parent);
  sine.ClearAndDraw();
  ASSERT_NE(sine.MenuAction(kExportPictureCaption), nullptr);
  ASSERT_NE(sine.MenuAction(kPrintCaption), nullptr);
  const QString pdf = Temp("sine.pdf");
  ExportPictureTo(pdf, sine.Area(), sine.Redraw(), sine.Image());
  const QImage exported = PdfPage(pdf);
  ASSERT_FALSE(exported.isNull());
  EXPECT_GT(DarkPixels(exported, exported.rect()), 500);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The print replaces the exported file, already loaded into memory above, so the text search
  // below reads the printed page.
  printer.setOutputFileName(pdf);
  ASSERT_TRUE(PrintPicture(printer, sine.Area(), sine.Redraw()));
  // A page printed as a bitmap would hold no text to find, so this also shows that the diagram is
  // redrawn onto the printer.
  EXPECT_NE(PdfText(pdf).find("Reverse Arm Positions"), std::string::npos);
  QFile::remove(pdf);
}

TEST(PictureCommands, TablesPrintAsText) {
  testing::TestApp();
  QStandardItemModel model(2, 2);
  model.setHorizontalHeaderLabels({"CutF%", "LeadR"});
  // The model takes ownership of its items. Only the diagonal is filled, so the printing also
  // meets two cells with no item.
  model.setItem(0, 0, new QStandardItem("12.34"));
  model.setItem(1, 1, new QStandardItem("0.0181"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = Temp("table.pdf");
  printer.setOutputFileName(pdf);
  ASSERT_TRUE(PrintTables(printer, "Valve Events", {{"Events", &model}}));
  const std::string text = PdfText(pdf);
  // One string each from the title, the headers and both rows; a missing one is named in the
  // failure.
  for (const char* expected : {"Valve Events", "CutF%", "12.34", "0.0181"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  QFile::remove(pdf);
}

}  // namespace
}  // namespace gearsim
