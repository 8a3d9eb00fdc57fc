// The pictures of the tool buttons, of the error item and of the two programs, painted by the
// project from small tables of strokes.
#pragma once

#include <QIcon>
#include <QImage>

#include "controls/main_commands.h"

namespace gearsim {

// The button's picture, with its own disabled look (gray, embossed) for every picture.
QIcon CommandIcon(CommandPicture picture);
QImage DisabledPicture(const QImage& picture);

// The program's icon: a driving wheel with its crank, in the program's colour, with its initial.
QIcon ProgramIcon(QColor wheel, QChar initial);
// The same picture at `size` by `size` pixels (drawn for that size, not scaled), for the icon
// files the desktop shows; needs a QGuiApplication for the font.
QImage ProgramIconImage(int size, QColor wheel, QChar initial);

}  // namespace gearsim
