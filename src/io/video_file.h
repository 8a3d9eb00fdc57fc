// An animation of the gear as a video file: frames of 32-bit pixels encoded through libavcodec
// and put in their container by libavformat, all in memory, so that the file is written whole
// through the atomic writer or not at all. WebM carries VP9, MP4 H.264, and a GIF its frames
// mapped onto one palette of the drawing's own colours.
//
// libavcodec and libavformat bring some hundred and fifty shared libraries with them, which the
// loader would map and relocate at every start of gearsim whatever the command: the encoder
// lives in a module of its own (gearsim_video, io/video_codec.cpp), loaded the first time an
// encoder is asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gearsim {

enum class VideoFormat { Webm, Mp4, Gif };

struct VideoFormatKey {
  VideoFormat format;
  std::string_view name;
};
inline constexpr VideoFormatKey kVideoFormatNames[] = {
    {VideoFormat::Webm, "webm"}, {VideoFormat::Mp4, "mp4"}, {VideoFormat::Gif, "gif"}};

// "webm", "mp4" or "gif".
inline std::optional<VideoFormat> VideoFormatNamed(std::string_view name) {
  for (const VideoFormatKey& f : kVideoFormatNames)
    if (f.name == name) return f.format;
  return std::nullopt;
}
inline std::string_view VideoFormatName(VideoFormat format) {
  for (const VideoFormatKey& f : kVideoFormatNames)
    if (f.format == format) return f.name;
  return kVideoFormatNames[0].name;
}

// Whether this build's libavcodec has an encoder for the format (false when the encoder's
// module cannot be loaded).
bool VideoEncoderAvailable(VideoFormat format);

// A failure of the encoder or the container, with libav's reason.
class VideoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class VideoEncoder {
 public:
  // A video of width x height pixels at fps frames per second. VP9 and H.264 need an even size:
  // an odd width or height is padded by a white column or row. Throws VideoError when the
  // encoder is missing or refuses the settings.
  VideoEncoder(VideoFormat format, int width, int height, int fps);
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // One frame: `height` rows of `width` pixels 0xffRRGGBB, rows `stride` bytes apart.
  void AddFrame(const std::uint32_t* pixels, std::ptrdiff_t stride);
  // Flushes the encoder, closes the container and gives the file's bytes.
  std::string Finish();

  int Width() const;  // of the encoded picture, after padding
  int Height() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gearsim
