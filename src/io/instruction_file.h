// Reading an instruction file ("instruct.doc", "CorSpIns.doc", "HalSpIns.doc"): plain text read
// as lines, found through the data-file lookup (the working directory first). The one place the
// instruction windows open their files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gearsim {

struct InstructionText {
  bool ok = false;
  std::string text;   // the file's lines joined by "\n" (ok only)
  std::string error;  // the platform's description of the failure (not ok only)
};

// Files larger than this are refused rather than loaded into a window.
inline constexpr std::uintmax_t kMaxInstructionFileBytes = 8u << 20;

InstructionText ReadInstructionFile(std::string_view name);

// The message shown when an instruction file cannot be read: "Error Loading " with the file's
// name, ": " and the description.
std::string InstructionErrorMessage(std::string_view name, std::string_view error);

}  // namespace gearsim
