// Instruction files: found by FindDataFile, read whole, line ends made plain "\n".
#include "io/instruction_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "io/data_files.h"

namespace gearsim {

namespace {

InstructionText Failure(int err) {
  InstructionText t;
  t.error = std::generic_category().message(err);
  return t;
}

}  // namespace

InstructionText ReadInstructionFile(std::string_view name) {
  const std::filesystem::path path = FindDataFile(name);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return Failure(EISDIR);
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMaxInstructionFileBytes) return Failure(EFBIG);
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure(errno != 0 ? errno : ENOENT);
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Failure(errno != 0 ? errno : EIO);
  InstructionText t;
  t.ok = true;
  t.text.reserve(raw.size());
  // Lines end in "\n", "\r\n" or a lone "\r"; the last line needs no end.
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r') {
      t.text.push_back('\n');
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    } else {
      t.text.push_back(raw[i]);
    }
  }
  if (!t.text.empty() && t.text.back() == '\n') t.text.pop_back();
  return t;
}

std::string InstructionErrorMessage(std::string_view name, std::string_view error) {
  return "Error Loading " + std::string(name) + ": " + std::string(error);
}

}  // namespace gearsim
