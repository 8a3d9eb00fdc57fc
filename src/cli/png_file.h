// gearsim's pictures as PNG files, written through the project's one atomic writer: the image is
// encoded in memory first, so a failed encoding or write leaves the old file as it was.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <stdexcept>
#include <string>
#include <string_view>

#include "io/atomic_file.h"

namespace gearsim::cli {

// Throws std::runtime_error with the system's reason when the file could not be written.
inline void WritePng(const QImage& image, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
    throw std::runtime_error(path + ": cannot encode the PNG image");
  buffer.close();
  const WriteResult result = WriteFileAtomically(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!result.ok) throw std::runtime_error(result.error);
}

}  // namespace gearsim::cli
