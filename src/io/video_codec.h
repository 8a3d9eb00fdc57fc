// The entry points of the video encoder's module (gearsim_video, io/video_codec.cpp), which
// io/video_file.cpp loads by name. Failures come back as text, never as exceptions across the
// module's edge; formats as the values of VideoFormat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gearsim {

struct VideoCodecApi {
  bool (*available)(int format);
  // A new encoder, or nullptr with the reason in *error.
  void* (*open)(int format, int width, int height, int fps, std::string* error);
  bool (*addFrame)(void* encoder, const std::uint32_t* pixels, std::ptrdiff_t stride,
                   std::string* error);
  // The file's bytes in *bytes.
  bool (*finish)(void* encoder, std::string* bytes, std::string* error);
  int (*width)(const void* encoder);
  int (*height)(const void* encoder);
  void (*close)(void* encoder);
};

// The module's file name and the one function it exports, which gives its entry points.
inline constexpr const char* kVideoModuleFile = "gearsim_video.so";
inline constexpr const char* kVideoCodecEntry = "GearsimVideoCodec";
using VideoCodecEntry = const VideoCodecApi* (*)();

}  // namespace gearsim
