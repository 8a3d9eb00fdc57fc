// Corvane: the main window on the chain-driven gear. The program takes no arguments and looks
// up its wave and instruction files in the working directory.
#include "app/program.h"

int main(int argc, char** argv) {
  return gearsim::RunProgram(argc, argv, "corvane", QColor(0, 0, 128), QChar(u'C'));
}
