// Halvorn: the main window on the conjugated gear, opening the "*.dha" data file named as its
// argument, if any. It looks up its wave and instruction files in the working directory, then in
// the installed data folder.
#include "app/program.h"
#include "app/program_look.h"

int main(int argc, char** argv) { return gearsim::RunProgram(argc, argv, gearsim::kHalvornLook); }
