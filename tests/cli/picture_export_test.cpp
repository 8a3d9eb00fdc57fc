// gearsim frame and diagram as SVG, PDF and DXF, read back as a user's other programs read
// them: the SVG through Qt's renderer, the PDF through pdftoppm, the DXF through dxflib.
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/qt_test_app.h"
#include "support/run_gearsim.h"

namespace {

using gearsim::testing::RunGearsim;

std::string Temp(const std::string& name) {
  return ::testing::TempDir() + "export_" + std::to_string(::getpid()) + "_" + name;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; }

// Share of the pixels drawn in one picture with nothing drawn within a pixel of them in the
// other: a vector stroke through the same pixel centres may be rasterised a pixel to one side.
double DifferentShare(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1;
  const auto nearDark = [](const QImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && py >= 0 && px < image.width() && py < image.height() && Dark(image, px, py))
          return true;
      }
    return false;
  };
  long n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      n += (Dark(a, x, y) && !nearDark(b, x, y)) || (Dark(b, x, y) && !nearDark(a, x, y)) ? 1 : 0;
  return static_cast<double>(n) / (a.width() * a.height());
}

QImage RenderSvg(const std::string& path, QSize size) {
  gearsim::testing::TestApp();  // the renderer's texts need the application's fonts
  QSvgRenderer svg(QString::fromStdString(path));
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (!svg.isValid()) return {};
  QPainter p(&image);
  svg.render(&p);
  return image;
}

QImage RenderPdf(const std::string& path) {
  const std::string prefix = path + "_page";
  const std::string command =
      "pdftoppm -r 72 -aa no -aaVector no -png -singlefile '" + path + "' '" + prefix + "'";
  if (std::system(command.c_str()) != 0) return {};
  QImage image(QString::fromStdString(prefix + ".png"));
  std::remove((prefix + ".png").c_str());
  return image.convertToFormat(QImage::Format_RGB32);
}

struct Picture {
  std::string name;     // of the files
  std::string command;  // without --out
};

std::vector<Picture> Pictures() {
  std::vector<Picture> out;
  for (const std::string gear : {"corvane", "halvorn"}) {
    out.push_back({gear + "_frame", "frame --gear " + gear + " --angle 40 --revarm-offset 0.5"});
    for (const std::string kind : {"sine", "oval", "steam", "port"})
      out.push_back({gear + "_" + kind, "diagram " + kind + " --gear " + gear});
  }
  return out;
}

TEST(PictureExport, SvgAndPdfAreVectorPicturesOfWhatThePngShows) {
  for (const Picture& pic : Pictures()) {
    const std::string png = Temp(pic.name + ".png"), svg = Temp(pic.name + ".svg"),
                      pdf = Temp(pic.name + ".pdf");
    for (const std::string& out : {png, svg, pdf})
      ASSERT_EQ(RunGearsim(pic.command + " --out " + out).status, 0) << pic.command << " " << out;
    const QImage pixels(QString::fromStdString(png));
    ASSERT_FALSE(pixels.isNull()) << pic.name;

    const std::string svgText = ReadAll(svg);
    EXPECT_EQ(svgText.find("<image"), std::string::npos) << pic.name << ": a bitmap in the SVG";
    EXPECT_NE(svgText.find("<polyline"), std::string::npos) << pic.name;
    const QImage fromSvg = RenderSvg(svg, pixels.size());
    ASSERT_FALSE(fromSvg.isNull()) << pic.name << ": the SVG does not parse";
    EXPECT_LT(DifferentShare(pixels.convertToFormat(QImage::Format_RGB32), fromSvg), 0.006)
        << pic.name;

    EXPECT_EQ(ReadAll(pdf).find("/Subtype /Image"), std::string::npos) << pic.name;
    const QImage fromPdf = RenderPdf(pdf);
    ASSERT_EQ(fromPdf.size(), pixels.size()) << pic.name << ": pdftoppm could not render it";
    EXPECT_LT(DifferentShare(pixels.convertToFormat(QImage::Format_RGB32), fromPdf), 0.006)
        << pic.name;
    for (const std::string& f : {png, svg, pdf}) std::remove(f.c_str());
  }
}

// Collects what the DXF holds, by layer.
class DxfReader : public DL_CreationAdapter {
 public:
  std::set<std::string> layers;
  std::vector<std::pair<double, double>> ends, centres;
  int lines = 0, circles = 0, arcs = 0, points = 0;

  void addLayer(const DL_LayerData& d) override { layers.insert(d.name); }
  void addLine(const DL_LineData& d) override {
    ++lines;
    ends.emplace_back(d.x1, d.y1);
    ends.emplace_back(d.x2, d.y2);
  }
  void addCircle(const DL_CircleData& d) override {
    ++circles;
    centres.emplace_back(d.cx, d.cy);
  }
  void addArc(const DL_ArcData&) override { ++arcs; }
  void addPoint(const DL_PointData&) override { ++points; }
};

TEST(PictureExport, DxfHoldsThePivotsAsTheSolvePrintsThem) {
  for (const std::string gear : {"corvane", "halvorn"}) {
    const std::string state = " --gear " + gear + " --revarm-offset 0.4";
    const std::string dxf = Temp(gear + ".dxf");
    ASSERT_EQ(RunGearsim("frame" + state + " --angle 75 --out " + dxf).status, 0) << gear;
    const auto solved = RunGearsim("solve" + state + " --angles 75");
    ASSERT_EQ(solved.status, 0) << gear;
    const nlohmann::json pivots = nlohmann::json::parse(solved.out)["solutions"][0]["pivots"];

    DxfReader dxfRead;
    DL_Dxf reader;
    ASSERT_TRUE(reader.in(dxf, &dxfRead)) << gear;
    for (const char* layer : {"RIGHT_GEAR", "CENTRE_GEAR", "LEFT_GEAR", "FRAME", "FIXED_PIVOTS"})
      EXPECT_TRUE(dxfRead.layers.count(layer)) << gear << " " << layer;
    EXPECT_GT(dxfRead.arcs, 0) << gear;
    EXPECT_GT(dxfRead.points, 0) << gear;

    // Coordinates as floats, as the solver holds them and solve prints them.
    std::set<std::pair<float, float>> solvedPivots;
    for (const auto& p : pivots) solvedPivots.insert({p[0].get<float>(), p[1].get<float>()});
    // The DXF's figures carry 16 decimals: a coordinate within 1e-15 of 0 may come back as 0.
    const auto same = [](double fromDxf, float fromSolve) {
      return static_cast<float>(fromDxf) == fromSolve || std::abs(fromDxf - fromSolve) < 1e-15;
    };
    const auto isPivot = [&](std::pair<double, double> p) {
      for (const auto& [h, v] : solvedPivots)
        if (same(p.first, h) && same(p.second, v)) return true;
      return false;
    };
    // Every pin is a circle on a pivot, exactly; and the rods' ends reach many pivots.
    ASSERT_GT(dxfRead.circles, 10) << gear;
    for (const auto& c : dxfRead.centres) EXPECT_TRUE(isPivot(c)) << gear << " " << c.first;
    std::set<std::pair<float, float>> reached;
    for (const auto& e : dxfRead.ends)
      if (isPivot(e)) reached.insert({static_cast<float>(e.first), static_cast<float>(e.second)});
    EXPECT_GT(reached.size(), 20u) << gear;
    std::remove(dxf.c_str());
  }
}

TEST(PictureExport, FormatsThatCannotBeWrittenAreRefused) {
  const std::string out = Temp("refused");
  for (const std::string& args :
       {"frame --gear corvane --format tiff --out " + out + ".png",
        "frame --gear corvane --format svg --out " + out + ".pdf",
        "diagram sine --gear corvane --format dxf --out " + out,
        "diagram sine --gear corvane --format dxf --out " + out + ".dxf"}) {
    const auto r = RunGearsim(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("--"), std::string::npos) << args << ": " << r.err;
  }
  // A suffix of no picture format is the user's own name: --format says what to write, and
  // without it the picture is a PNG as it always was.
  ASSERT_EQ(RunGearsim("frame --gear corvane --format svg --out " + out + ".drawing").status, 0);
  EXPECT_NE(ReadAll(out + ".drawing").find("<svg"), std::string::npos);
  ASSERT_EQ(RunGearsim("diagram oval --gear corvane --out " + out + ".drawing").status, 0);
  EXPECT_EQ(ReadAll(out + ".drawing").substr(1, 3), "PNG");
  std::remove((out + ".drawing").c_str());
}

}  // namespace
