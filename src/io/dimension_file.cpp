// The data file's reader and writer: see dimension_file.h.
#include "io/dimension_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "model/text_format.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

// True when i is a usable index of the array, from `first` up to its last slot. A negative index
// fails too, and the size is cast to int so that the comparison stays signed.
template <class T>
bool InRange(int i, const T& array, int first = 0) {
  return i >= first && i < static_cast<int>(array.size());
}

// One lookup for the reader and the writer, for a const or a mutable workspace.
template <class W>
auto* Locate(W& ws, const StoredVariable& v) {
  using F = decltype(&ws.view.GraphicZoom);
  // Typed rather than a bare nullptr: every return must deduce the same pointer type, float* for a
  // mutable workspace and const float* for a const one.
  F none = nullptr;
  const int i = v.index;
  switch (v.what) {
    case Stored::Zero:
    case Stored::CurrentEntry: return none;
    case Stored::Dimension: {
      // Checked before the lookup because i also indexes dims.value below.
      if (i < 0 || i > kMaxVariableId) return none;
      const DimensionInfo* d = LookUpDimension(*ws.gear, i);
      if (d == nullptr) return none;
      // A dimension without a pivot has its own slot in dims.value; one with a pivot is that
      // pivot's coordinate, so a Dimension field and a PivotH or PivotV field can reach the same
      // float.
      if (d->pivot < 0) return &ws.dims.value[static_cast<std::size_t>(i)];
      if (!InRange(d->pivot, ws.pivots.H)) return none;
      const auto p = static_cast<std::size_t>(d->pivot);
      return d->axis == Axis::H ? &ws.pivots.H[p] : &ws.pivots.V[p];
    }
    case Stored::PivotH:
      return InRange(i, ws.pivots.H) ? &ws.pivots.H[static_cast<std::size_t>(i)] : none;
    case Stored::PivotV:
      return InRange(i, ws.pivots.V) ? &ws.pivots.V[static_cast<std::size_t>(i)] : none;
    case Stored::ViewScale: return &ws.view.current.ViewScale;
    case Stored::ViewXOffset: return &ws.view.current.ViewXOffset;
    case Stored::ViewYOffset: return &ws.view.current.ViewYOffset;
    case Stored::GraphicZoom: return &ws.view.GraphicZoom;
    case Stored::PresetScale:
    case Stored::PresetXOffset:
    case Stored::PresetYOffset: {
      if (!InRange(i, ws.view.PresetTable)) return none;
      auto& preset = ws.view.PresetTable[static_cast<std::size_t>(i)];
      if (v.what == Stored::PresetScale) return &preset.ViewScale;
      if (v.what == Stored::PresetXOffset) return &preset.ViewXOffset;
      return &preset.ViewYOffset;
    }
    case Stored::RevArmPos: return &ws.run.RevArmPos;
    case Stored::DiagramRevArmPos: return &ws.diagrams.DiagramRevArmPos;
    case Stored::VerticalScale: return &ws.diagrams.VerticalScale;
    case Stored::DiagramPosition:
      // Diagram positions count from 1, so index 0 is refused although the array has that slot.
      return InRange(i, ws.run.RevArmSet, 1) ? &ws.run.RevArmSet[static_cast<std::size_t>(i)]
                                             : none;
    case Stored::Overlay: {
      // Entries are numbered from 1 in the layout but stored from 0, while the field number is
      // already zero-based: index 1 with field 0 is the first member listed in kOverlayFields,
      // taken from entries[0].
      if (i < 1 || i > kOverlayEntryCount || v.field < 0 || v.field >= kOverlayFieldCount)
        return none;
      auto& entry = ws.overlay.entries[static_cast<std::size_t>(i - 1)];
      return &(entry.*kOverlayFields[static_cast<std::size_t>(v.field)]);
    }
  }
  return none;
}

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// The closing record's current entry, the only integer of the file.
float CurrentEntryValue(const Workspace& ws) { return static_cast<float>(ws.overlay.CurrentEntry); }

}  // namespace

float* StoredFloat(Workspace& ws, const StoredVariable& v) { return Locate(ws, v); }
const float* StoredFloat(const Workspace& ws, const StoredVariable& v) { return Locate(ws, v); }

// Pushes one pattern per layout field, also for fields without a variable, so that position i in
// the image always belongs to field i of the layout.
DataFileImage CaptureDataFile(const Workspace& ws) {
  const DataFileLayout& layout = ws.gear->FileLayout();
  DataFileImage image;
  image.fields.reserve(layout.fields.size());
  for (const LayoutField& f : layout.fields) {
    std::uint32_t bits = 0;
    // Tested first because StoredFloat returns nullptr for this field; the integer is stored as
    // the pattern of its float value.
    if (f.variable.what == Stored::CurrentEntry) {
      bits = Bits(CurrentEntryValue(ws));
    } else if (const float* p = StoredFloat(ws, f.variable)) {
      // Copied as a pattern, not as a value: a signalling NaN stays what it is.
      std::memcpy(&bits, p, sizeof bits);
    }
    image.fields.push_back(bits);
  }
  return image;
}

std::string EncodeDataFile(const DataFileLayout& layout, const DataFileImage& image) {
  std::string bytes(layout.Bytes(), '\0');
  // An image shorter than the layout leaves the remaining bytes zero, and surplus fields are
  // dropped.
  const std::size_t n = std::min(image.fields.size(), layout.fields.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t b = image.fields[i];
    // Lowest byte first, whatever the host's byte order: 1.5f is 0x3FC00000 and is written as 00
    // 00 C0 3F.
    for (int k = 0; k < kFieldBytes; ++k)
      bytes[i * kFieldBytes + static_cast<std::size_t>(k)] =
          static_cast<char>((b >> (8 * k)) & 0xFFu);
  }
  return bytes;
}

std::string EncodeDataFile(const Workspace& ws) {
  return EncodeDataFile(ws.gear->FileLayout(), CaptureDataFile(ws));
}

DecodeResult DecodeDataFile(const DataFileLayout& layout, std::string_view bytes) {
  DecodeResult r;
  // Must come before the loop, which indexes the bytes without any further check.
  if (bytes.size() < layout.Bytes()) {
    r.error = std::string(kReadBeyondEndOfFile);
    return r;
  }
  r.image.fields.reserve(layout.fields.size());
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    std::uint32_t b = 0;
    // The inverse of the writer's loop. The cast to unsigned char matters where char is signed:
    // 0xC0 would otherwise widen to 0xFFFFFFC0 and set all the higher bits of the field.
    for (int k = 0; k < kFieldBytes; ++k)
      b |= static_cast<std::uint32_t>(
               static_cast<unsigned char>(bytes[i * kFieldBytes + static_cast<std::size_t>(k)]))
           << (8 * k);
    r.image.fields.push_back(b);
  }
  r.ok = true;
  return r;
}

// Fields are applied in layout order, so if two reach the same float the later one stands. Those
// for which StoredFloat gives nullptr are skipped, which leaves the overlay's current entry as it
// was.
void ApplyDataFile(const DataFileImage& image, Workspace& ws) {
  const DataFileLayout& layout = ws.gear->FileLayout();
  const std::size_t n = std::min(image.fields.size(), layout.fields.size());
  for (std::size_t i = 0; i < n; ++i)
    if (float* p = StoredFloat(ws, layout.fields[i].variable))
      std::memcpy(p, &image.fields[i], sizeof(float));
  // Bumped once, after the last value is in place, even when the image equals the old state.
  ws.dimensionsRevision.Bump();
}

FileBytes ReadFileBytes(const std::string& path, std::size_t limit) {
  FileBytes r;
  // Takes the error number as an argument because a close() before the call may overwrite errno.
  // Bytes already read are dropped, so a failed result carries none.
  const auto fail = [&](int err) {
    r.error = path + ": " + std::strerror(err);
    r.bytes.clear();
    return r;
  };
  // O_NONBLOCK: opening a FIFO without a writer must not hang the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(err);
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return fail(EISDIR);
  }
  // A FIFO, socket or device is no data file (and might never end).
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    r.error = path + ": not a regular file";
    return r;
  }
  // One byte past the limit tells a file that goes on from one that ends there.
  r.bytes.resize(limit + 1);
  std::size_t got = 0;
  // read() may deliver less than asked, so it is repeated until the buffer is full or the file
  // ends; an interrupted call is simply tried again.
  while (got < r.bytes.size()) {
    const ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return fail(err);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) return fail(errno);
  // With a limit of 65536, a file of 70000 bytes stops at got = 65537 and is truncated to 65536
  // bytes; a file of exactly 65536 bytes is complete.
  r.truncated = got > limit;
  r.bytes.resize(std::min(got, limit));
  r.ok = true;
  return r;
}

// The folder is cut off first, so a dot in a folder's name is no extension: "runs.v2/test" gives
// "test". Only the last extension goes: "a.b.dat" gives "a.b", while ".dat" stays whole.
std::string DataSetNameFromPath(std::string_view path) {
  const auto slash = path.find_last_of('/');
  std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = base.find_last_of('.');
  // A leading dot is part of the name, not an extension.
  if (dot != std::string_view::npos && dot > 0) base = base.substr(0, dot);
  // The name goes into captions and questions on one line.
  return EscapeControls(base);
}

}  // namespace gearsim
