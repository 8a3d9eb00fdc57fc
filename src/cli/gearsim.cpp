// gearsim: the command-line companion of the two programs. It drives the same gear models
// without a window.
#include "cli/gearsim_app.h"
#include "cli/standard_output.h"

int main(int argc, char** argv) {
  const gearsim::cli::CheckedStandardOutput out;
  return gearsim::cli::RunGearsim(argc, argv);
}
