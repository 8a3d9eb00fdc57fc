// Halvorn: the main window on the conjugated gear. The program takes no arguments and looks
// up its wave and instruction files in the working directory.
#include "app/program.h"

int main(int argc, char** argv) {
  return gearsim::RunProgram(argc, argv, "halvorn", QColor(128, 0, 0), QChar(u'H'));
}
