// gearsim animate as a user runs it: the file read back by ffprobe and ffmpeg.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/run_gearsim.h"

namespace {

using gearsim::testing::RunGearsim;
using gearsim::testing::RunProgram;

std::string Temp(const std::string& name) {
  // The process id keeps test runs that share a temporary folder from overwriting each other's
  // files.
  return ::testing::TempDir() + "animate_" + std::to_string(::getpid()) + "_" + name;
}

// "WIDTHxHEIGHT FRAMES" of the file's video stream, counted by decoding it.
std::string Probe(const std::string& path) {
  // The csv options drop the section name and join the values with x, so 36 frames of 715 by 420
  // print as 715x420x36, the form the cases below expect.
  const auto r =
      RunProgram("/usr/bin/ffprobe",
                 {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                  "stream=width,height,nb_read_frames", "-of", "csv=p=0:s=x", path});
  // The line end has to go, since the result is compared as a whole string.
  std::string out = r.out;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Goes through a temporary PNG that is deleted once loaded. If ffmpeg wrote nothing, the image is
// null with width 0, which the caller's width check catches.
QImage FirstFrame(const std::string& path) {
  const std::string png = path + "_first.png";
  RunProgram("/usr/bin/ffmpeg", {"-v", "error", "-y", "-i", path, "-frames:v", "1", png});
  QImage image(QString::fromStdString(png));
  std::remove(png.c_str());
  // QImage equality also compares the pixel format, so both pictures are brought to RGB32 before
  // they are compared.
  return image.convertToFormat(QImage::Format_RGB32);
}

// Root mean square of the grey difference over b's area, 0 to 1.
double GreyRms(const QImage& a, const QImage& b) {
  // Image a must cover at least b's area. Extra columns in a are ignored, such as the 716th that
  // the video formats add to a 715-wide picture. A uniform difference of 51 grey levels gives 51 /
  // 255 = 0.2.
  double sum = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const double d = (qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) / 255.0;
      sum += d * d;
    }
  return std::sqrt(sum / (b.width() * b.height()));
}

TEST(Animate, WritesTheAskedFramesWhoseFirstIsTheFrameCommandsPicture) {
  struct Case {
    std::string gear, suffix, options, probe;
    double maxRms;  // 0: the very pixels
  };
  // 36 frames a revolution at the start step of 10 degrees. VP9 and H.264 need an even width.
  for (const Case& c : {Case{"corvane", "gif", "--fps 20", "715x420x36", 0},
                        Case{"halvorn", "webm", "", "716x420x36", 0.08},
                        Case{"corvane", "mp4", "--revolutions 2", "716x420x72", 0.08},
                        Case{"halvorn", "gif", "--seconds 0.5 --fps 10", "715x420x5", 0}}) {
    // One state string serves both commands, so the movie's first frame and the still show the
    // same gear position.
    const std::string state = " --gear " + c.gear + " --angle 20 --revarm-offset 0.3";
    const std::string movie = Temp(c.gear + "." + c.suffix), still = Temp(c.gear + ".png");
    ASSERT_EQ(RunGearsim("animate" + state + " " + c.options + " --out " + movie).status, 0)
        << c.suffix;
    EXPECT_EQ(Probe(movie), c.probe) << c.suffix << " " << c.options;
    ASSERT_EQ(RunGearsim("frame --window" + state + " --out " + still).status, 0);
    const QImage frame =
        QImage(QString::fromStdString(still)).convertToFormat(QImage::Format_RGB32);
    const QImage first = FirstFrame(movie);
    ASSERT_GE(first.width(), frame.width()) << c.suffix;
    // The GIF must reproduce the still exactly, while the lossy video formats may differ by an RMS
    // below 0.08, about 20 of 255 grey levels.
    if (c.maxRms == 0)
      EXPECT_EQ(first, frame) << c.suffix;
    else
      EXPECT_LT(GreyRms(first, frame), c.maxRms) << c.suffix;
    // Later cases reuse the still's name for the same gear, so removing it keeps them from reading
    // an old picture.
    std::remove(movie.c_str());
    std::remove(still.c_str());
  }
}

TEST(Animate, TheSameSeedDrawsTheSameSteam) {
  const std::string a = Temp("a.gif"), b = Temp("b.gif");
  for (const std::string& out : {a, b})
    ASSERT_EQ(
        RunGearsim("animate --gear corvane --steam --seed 7 --seconds 0.25 --out " + out).status,
        0);
  // A file that cannot be opened reads as an empty string.
  const auto slurp = [](const std::string& path) {
    std::string s;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      char buf[4096];
      for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
      std::fclose(f);
    }
    return s;
  };
  // Without this check, two missing files would compare equal and the test would pass.
  EXPECT_FALSE(slurp(a).empty());
  EXPECT_EQ(slurp(a), slurp(b));
  std::remove(a.c_str());
  std::remove(b.c_str());
}

TEST(Animate, RefusesWhatCannotBeEncoded) {
  const std::string out = Temp("refused");
  // The last entry is spelled as a std::string because the braced list needs one element type; the
  // others already become strings through concatenation. It is also the case that gives no output
  // path.
  for (const std::string& args :
       {"animate --gear corvane --fps 0 --out " + out + ".gif",
        "animate --gear corvane --fps 121 --out " + out + ".gif",
        "animate --gear corvane --format avi --out " + out + ".gif",
        "animate --gear corvane --format gif --out " + out + ".mp4",
        "animate --gear corvane --seconds 0 --out " + out + ".gif",
        "animate --gear corvane --seconds 1 --revolutions 1 --out " + out + ".gif",
        "animate --gear corvane --revolutions 1000 --out " + out + ".gif",
        std::string("animate --gear corvane")}) {
    const auto r = RunGearsim(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_FALSE(r.err.empty()) << args;
    // access returns 0 when the file exists, so a refused command must not leave a GIF behind.
    EXPECT_NE(::access((out + ".gif").c_str(), F_OK), 0) << args;
  }
}

}  // namespace
