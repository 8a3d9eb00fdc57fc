// The HTML design report as the colleague it is sent to sees it: gearsim writes the report of
// each gear, the page must carry every cylinder's four diagrams inside it, and headless Chromium
// must draw it with each of those diagrams showing, pixel for pixel, in the cylinder's section.
// With GEARSIM_REPORT_SHOTS naming a folder, the reports and screenshots are kept there to be
// looked at (scripts/check_report).
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/headless_browser.h"
#include "support/run_gearsim.h"
#include "support/scratch_folder.h"

namespace {

using gearsim::testing::BrowserLookup;
using gearsim::testing::BrowserRun;
using gearsim::testing::ReadBytes;
using gearsim::testing::RunGearsim;
using gearsim::testing::ScratchFolder;

// The window the page is drawn in: wide enough for two diagrams side by side, tall enough for
// the whole report of the default 37 rows and the 20 rows by cut-off of each cylinder.
constexpr int kWindowWidth = 1400;
constexpr int kWindowHeight = 14000;
// The diagram windows' client area, the size every embedded diagram is drawn at.
constexpr int kDiagramWidth = 640;
constexpr int kDiagramHeight = 479;
constexpr auto kBrowserLimit = std::chrono::seconds(120);

constexpr std::array<const char*, 3> kCylinders{"R", "C", "L"};
constexpr std::array<const char*, 4> kDiagrams{"Sine", "Oval", "Steam", "Port"};

std::string DecodeBase64(std::string_view text) {
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char ch : text) {
    int v = -1;
    if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
    if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
    if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
    if (ch == '+') v = 62;
    if (ch == '/') v = 63;
    if (v < 0) break;  // the padding, or the end of the attribute
    bits = (bits << 6) | static_cast<unsigned>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

struct EmbeddedImage {
  std::string alt;
  std::size_t at = 0;  // where the tag is in the page
  QImage image;
};

// Every <img> of the page whose source is an embedded PNG, decoded.
std::vector<EmbeddedImage> EmbeddedImages(const std::string& page) {
  static constexpr std::string_view kData = "src=\"data:image/png;base64,";
  std::vector<EmbeddedImage> found;
  for (std::size_t at = page.find("<img "); at != std::string::npos;
       at = page.find("<img ", at + 1)) {
    const std::size_t end = page.find('>', at);
    const std::string tag = page.substr(at, end == std::string::npos ? end : end - at);
    EmbeddedImage e;
    e.at = at;
    if (const std::size_t a = tag.find("alt=\""); a != std::string::npos)
      e.alt = tag.substr(a + 5, tag.find('"', a + 5) - (a + 5));
    if (const std::size_t s = tag.find(kData); s != std::string::npos) {
      const std::string png = DecodeBase64(std::string_view(tag).substr(s + kData.size()));
      e.image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()),
                           "PNG");
    }
    found.push_back(std::move(e));
  }
  return found;
}

bool IsWhite(QRgb p) { return qRed(p) > 250 && qGreen(p) > 250 && qBlue(p) > 250; }

int NonWhitePixels(const QImage& image, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += IsWhite(image.pixel(x, y)) ? 0 : 1;
  return n;
}

bool SameColour(QRgb a, QRgb b) {
  constexpr int kTolerance = 2;
  return std::abs(qRed(a) - qRed(b)) <= kTolerance &&
         std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= kTolerance;
}

// Where `part` shows inside `whole` with every pixel the same: each pixel of `whole` that has
// the colour of `part`'s first drawn pixel is tried as that pixel's place. {-1, -1}: nowhere.
QPoint FindImage(const QImage& whole, const QImage& part) {
  const QImage w = whole.convertToFormat(QImage::Format_RGB32);
  const QImage p = part.convertToFormat(QImage::Format_RGB32);
  int ax = -1, ay = -1;
  for (int y = 0; y < p.height() && ay < 0; ++y)
    for (int x = 0; x < p.width(); ++x)
      if (!IsWhite(p.pixel(x, y))) {
        ax = x;
        ay = y;
        break;
      }
  if (ay < 0) return {-1, -1};
  const QRgb anchor = p.pixel(ax, ay);
  const auto matchesAt = [&](int ox, int oy) {
    const auto rowMatches = [&](int y, int from) {
      const auto* pr = reinterpret_cast<const QRgb*>(p.constScanLine(y));
      const auto* wr = reinterpret_cast<const QRgb*>(w.constScanLine(oy + y)) + ox;
      for (int x = from; x < p.width(); ++x)
        if (!SameColour(pr[x], wr[x])) return false;
      return true;
    };
    // The drawn pixels after the anchor first: a wrong place fails there within a few pixels.
    if (!rowMatches(ay, ax)) return false;
    for (int y = 0; y < p.height(); ++y)
      if (!rowMatches(y, 0)) return false;
    return true;
  };
  for (int sy = ay; sy + (p.height() - ay) <= w.height(); ++sy) {
    const auto* row = reinterpret_cast<const QRgb*>(w.constScanLine(sy));
    for (int sx = ax; sx + (p.width() - ax) <= w.width(); ++sx)
      if (SameColour(row[sx], anchor) && matchesAt(sx - ax, sy - ay)) return {sx - ax, sy - ay};
  }
  return {-1, -1};
}

std::string LogTail(const std::filesystem::path& log) {
  const std::string text = ReadBytes(log);
  constexpr std::size_t kTail = 2000;
  return text.size() > kTail ? "..." + text.substr(text.size() - kTail) : text;
}

// Copies the files into the folder GEARSIM_REPORT_SHOTS names, if it names one.
void KeepForViewing(const std::vector<std::filesystem::path>& files) {
  const char* keep = std::getenv("GEARSIM_REPORT_SHOTS");
  if (keep == nullptr || *keep == '\0') return;
  std::error_code ec;
  std::filesystem::create_directories(keep, ec);
  for (const std::filesystem::path& f : files) {
    std::filesystem::copy_file(f, std::filesystem::path(keep) / f.filename(),
                               std::filesystem::copy_options::overwrite_existing, ec);
    EXPECT_FALSE(ec) << "cannot keep " << f << " in " << keep << ": " << ec.message();
  }
}

class ReportInBrowser : public ::testing::TestWithParam<const char*> {};

TEST_P(ReportInBrowser, ShowsEveryCylindersFourDiagrams) {
  const std::string gear = GetParam();
  const ScratchFolder scratch;
  const std::filesystem::path html = scratch / ("report-" + gear + ".html");
  const auto made =
      RunGearsim({"report", "--gear", gear, "--format", "html", "--out", html.string()});
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string page = ReadBytes(html);

  // The page carries each cylinder's four diagrams itself, in that cylinder's section, each a
  // picture with something drawn on it.
  const std::vector<EmbeddedImage> images = EmbeddedImages(page);
  ASSERT_EQ(images.size(), kCylinders.size() * kDiagrams.size());
  std::vector<const EmbeddedImage*> expected;
  for (std::size_t c = 0; c < kCylinders.size(); ++c) {
    const std::size_t section = page.find(std::string("<h2>Cylinder ") + kCylinders[c] + "</h2>");
    const std::size_t next =
        c + 1 < kCylinders.size()
            ? page.find(std::string("<h2>Cylinder ") + kCylinders[c + 1] + "</h2>")
            : page.find("<h2>Engine</h2>");
    ASSERT_NE(section, std::string::npos) << kCylinders[c];
    for (const char* kind : kDiagrams) {
      const std::string alt = std::string(kind) + " diagram, cylinder " + kCylinders[c];
      const auto it = std::find_if(images.begin(), images.end(),
                                   [&](const EmbeddedImage& e) { return e.alt == alt; });
      ASSERT_NE(it, images.end()) << alt;
      EXPECT_GT(it->at, section) << alt;
      EXPECT_LT(it->at, next) << alt;
      ASSERT_EQ(it->image.size(), QSize(kDiagramWidth, kDiagramHeight)) << alt;
      EXPECT_GT(NonWhitePixels(it->image, 0, 0, kDiagramWidth, kDiagramHeight), 2000) << alt;
      expected.push_back(&*it);
    }
  }

  const BrowserLookup browser = gearsim::testing::FindBrowser();
  ASSERT_TRUE(browser.problem.empty()) << browser.problem;
  if (browser.path.empty())
    GTEST_SKIP() << "no browser to open the report in: install Debian's chromium (scripts/setup) "
                    "or name the browser in "
                 << gearsim::testing::kBrowserSetting;

  const std::filesystem::path png = scratch / ("report-" + gear + ".png");
  const BrowserRun run = gearsim::testing::TakeScreenshot(
      browser.path, html, png, kWindowWidth, kWindowHeight, scratch.Path(), kBrowserLimit);
  ASSERT_TRUE(run.started) << "cannot start " << browser.path;
  ASSERT_FALSE(run.timedOut) << browser.path << " took longer than " << kBrowserLimit.count()
                             << " s and was stopped\n"
                             << LogTail(run.log);
  const QImage shot(QString::fromStdString(png.string()));
  ASSERT_FALSE(shot.isNull()) << browser.path << " wrote no screenshot (exit status " << run.status
                              << ")\n"
                              << LogTail(run.log);
  KeepForViewing({html, png});
  ASSERT_EQ(shot.size(), QSize(kWindowWidth, kWindowHeight));
  // The whole page fits the window, so every diagram can be looked for in the picture.
  constexpr int kBottomMargin = 200;
  ASSERT_EQ(NonWhitePixels(shot, 0, kWindowHeight - kBottomMargin, kWindowWidth, kWindowHeight), 0)
      << "the page is longer than the " << kWindowHeight << "-pixel window";

  int sectionTop = 0;
  for (std::size_t c = 0; c < kCylinders.size(); ++c) {
    int lowest = sectionTop, highest = kWindowHeight;
    for (std::size_t k = 0; k < kDiagrams.size(); ++k) {
      const EmbeddedImage& e = *expected[c * kDiagrams.size() + k];
      const QPoint at = FindImage(shot, e.image);
      ASSERT_NE(at, QPoint(-1, -1)) << e.alt << " does not show in the page";
      EXPECT_GE(at.y(), sectionTop) << e.alt << " shows above an earlier cylinder's diagrams";
      highest = std::min(highest, at.y());
      lowest = std::max(lowest, at.y() + kDiagramHeight);
    }
    // Above a cylinder's diagrams the page drew its table and aims.
    EXPECT_GT(NonWhitePixels(shot, 0, sectionTop, kWindowWidth, highest), 20000) << kCylinders[c];
    sectionTop = lowest;
  }
}

INSTANTIATE_TEST_SUITE_P(BothGears, ReportInBrowser, ::testing::Values("corvane", "halvorn"));

}  // namespace
