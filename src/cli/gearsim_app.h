// gearsim's argument set and commands as a function of an argument vector, so that tests and
// the fuzzers run them without starting a process.
#pragma once

namespace gearsim::cli {

// Exit status of gearsim for these arguments (argv[0] is the program name).
inline constexpr int kDoneStatus = 0;
inline constexpr int kFailedStatus = 1;  // the command failed, e.g. its output was not written
inline constexpr int kUsageStatus = 2;   // bad arguments

// Parses the arguments and runs the command: its results on std::cout, a failure as one line on
// std::cerr. Standard output is flushed and checked at the end: a failed write is a failure.
int RunGearsim(int argc, const char* const* argv);

}  // namespace gearsim::cli
