// make_icons DIR: writes the programs' icons as the desktop's icon theme wants them,
// DIR/<N>x<N>/apps/<program>.png for every usual size N, painted by the programs' own icon code
// at each size. The build runs it; the files are installed under share/icons/hicolor.
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>

#include "app/program_look.h"
#include "io/atomic_file.h"
#include "ui/main/command_pictures.h"

namespace {

// The sizes of the hicolor theme's application icons, 512 as the large one.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons DIR\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  for (const gearsim::ProgramLook& look : gearsim::kProgramLooks) {
    const QString name = QString::fromUtf8(look.name.data(), look.name.size());
    for (int size : kIconSizes) {
      const QString folder = QStringLiteral("%1x%1/apps").arg(size);
      const QString file = out.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
      const QImage image =
          gearsim::ProgramIconImage(size, QColor(look.iconWheel), QChar(look.iconInitial));
      QByteArray png;
      QBuffer buffer(&png);
      if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        std::fprintf(stderr, "make_icons: cannot encode %s\n", qPrintable(file));
        return 1;
      }
      if (!out.mkpath(folder)) {
        std::fprintf(stderr, "make_icons: cannot make the folder of %s\n", qPrintable(file));
        return 1;
      }
      const gearsim::WriteResult written = gearsim::WriteFileAtomically(
          QFile::encodeName(file).toStdString(), std::string_view(png.constData(), png.size()));
      if (!written.ok) {
        std::fprintf(stderr, "make_icons: %s\n", written.error.c_str());
        return 1;
      }
    }
  }
  return 0;
}
