// The one way the project writes a file: the bytes go to a temporary file beside the target,
// which replaces the target by a rename only once every byte is written, flushed to the disk and
// the file closed without error. A failed write (full disk, no permission, folder gone) leaves
// the old file byte for byte and says why in the system's own words.
#pragma once

#include <string>
#include <string_view>

namespace gearsim {

struct WriteResult {
  bool ok = false;
  std::string error;  // "<path>: <reason>" when ok is false
};

// Writes bytes to path. The target must be a regular file or a new name: a directory, FIFO,
// device or socket is refused (writing to a FIFO would block, to a device would not be a file).
// A symbolic link to a file (or to nothing) is replaced by the new file itself, never written
// through to what it names; a link to a directory, FIFO, device or a process's open stream
// (/dev/stdout, /proc/self/fd/N) is refused.
// A new file gets the usual permissions (0666 less the umask); a replaced one keeps its mode.
WriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace gearsim
