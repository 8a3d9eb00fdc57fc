// The data file of a whole working state: one writer and one reader that walk the gear's layout
// table (model/data_file_layout.h). Every field is the 32-bit pattern of its variable, copied
// unchanged both ways, so a NaN keeps its payload and a saved file reopens bit for bit.
//
// Reading is staged: the bytes are checked against the layout's size and copied into a
// DataFileImage first, and only a complete image is ever applied to a workspace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_file_layout.h"

namespace gearsim {

struct Workspace;

// The value of every field of a file, in layout order, as 32-bit patterns.
struct DataFileImage {
  std::vector<std::uint32_t> fields;
};

// The program variable a field holds; nullptr for the fields that hold no variable (the zeros
// and the current entry of the closing record) and for anything the workspace does not have.
float* StoredFloat(Workspace& ws, const StoredVariable& v);
const float* StoredFloat(const Workspace& ws, const StoredVariable& v);

// The writer: the whole layout of the workspace's gear, exactly layout.Bytes() bytes.
std::string EncodeDataFile(const Workspace& ws);

// The image of a workspace as the writer would store it.
DataFileImage CaptureDataFile(const Workspace& ws);
std::string EncodeDataFile(const DataFileLayout& layout, const DataFileImage& image);

// The reader's first step. A file shorter than the layout is refused with
// kReadBeyondEndOfFile; bytes after the layout are ignored.
inline constexpr std::string_view kReadBeyondEndOfFile = "Read beyond end of file";
struct DecodeResult {
  bool ok = false;
  std::string error;
  DataFileImage image;
};
DecodeResult DecodeDataFile(const DataFileLayout& layout, std::string_view bytes);

// The reader's second step: every stored variable of the image into the workspace, nothing
// else (no reset, no dependent update). The image must come from the workspace's gear's layout.
void ApplyDataFile(const DataFileImage& image, Workspace& ws);

// A file read whole, up to `limit` bytes. `size` is the number of bytes read; `truncated` tells
// that the file went on beyond the limit (a device or a huge file is never read to its end).
struct FileBytes {
  bool ok = false;
  std::string error;  // "<path>: <reason>" in the system's words
  std::string bytes;
  bool truncated = false;
};
FileBytes ReadFileBytes(const std::string& path, std::size_t limit);

// Enough for either layout and a margin to tell "longer than the layout" from "a layout".
inline constexpr std::size_t kDataFileReadLimit = 64 * 1024;

// The data set's name for a path: the base name without folder and extension, its control
// characters escaped (EscapeControls).
std::string DataSetNameFromPath(std::string_view path);

}  // namespace gearsim
