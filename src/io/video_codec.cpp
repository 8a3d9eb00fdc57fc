// Encoding through libavcodec and libavformat, built as the module gearsim_video; see
// video_file.h and video_codec.h.
#include "io/video_codec.h"

#include "io/video_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace gearsim {

namespace {

// One row per format ties together the container, the encoder and the pixel layout it is fed.
// evenSize goes with YUV420P, which stores one colour sample for each 2 x 2 block of pixels; PAL8
// has one index per pixel and takes any size.
struct FormatInfo {
  VideoFormat format;
  std::string_view name;
  const char* muxer;
  const char* encoder;  // preferred encoder by name
  AVCodecID codec;      // any encoder of this codec when the named one is missing
  AVPixelFormat pixels;
  bool evenSize;
};
constexpr FormatInfo kFormats[] = {
    {VideoFormat::Webm, "webm", "webm", "libvpx-vp9", AV_CODEC_ID_VP9, AV_PIX_FMT_YUV420P, true},
    {VideoFormat::Mp4, "mp4", "mp4", "libx264", AV_CODEC_ID_H264, AV_PIX_FMT_YUV420P, true},
    {VideoFormat::Gif, "gif", "gif", "gif", AV_CODEC_ID_GIF, AV_PIX_FMT_PAL8, false},
};

// A format without a row falls back to the first one, WebM, so the reference is valid for any
// input.
const FormatInfo& InfoOf(VideoFormat format) {
  for (const FormatInfo& f : kFormats)
    if (f.format == format) return f;
  return kFormats[0];
}

// Gives nullptr when neither lookup finds an encoder, which Open turns into an error and the
// `available` entry into false. The second lookup may give an encoder that lacks the private
// options set in Open.
const AVCodec* EncoderFor(const FormatInfo& f) {
  const AVCodec* codec = avcodec_find_encoder_by_name(f.encoder);
  return codec != nullptr ? codec : avcodec_find_encoder(f.codec);
}

std::string AvReason(int err) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(err, text, sizeof text);
  return text;
}

// libav reports failure as a negative code; zero and positive results pass.
void Check(int err, const char* what) {
  if (err < 0) throw VideoError(std::string(what) + ": " + AvReason(err));
}

// The container's bytes, grown in memory; the MP4 muxer seeks back to fill in sizes.
struct MemoryFile {
  std::string bytes;
  std::size_t pos = 0;

  // Writes at the current position, overwriting what is there and growing the string just by what
  // runs past its end. With 100 bytes held and pos 96, a write of 8 gives 104 bytes; with pos 40
  // the size stays 100 and pos becomes 48.
  static int Write(void* opaque, const std::uint8_t* buf, int size) {
    auto* f = static_cast<MemoryFile*>(opaque);
    if (size <= 0) return 0;
    const auto n = static_cast<std::size_t>(size);
    if (f->pos + n > f->bytes.size()) f->bytes.resize(f->pos + n);
    std::memcpy(f->bytes.data() + f->pos, buf, n);
    f->pos += n;
    return size;
  }
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(opaque);
    const auto size = static_cast<std::int64_t>(f->bytes.size());
    std::int64_t to = 0;
    // AVSEEK_FORCE is a hint that may be combined with whence, so it is masked off before the
    // comparison. AVSEEK_SIZE asks for the size and must leave the position alone.
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE: return size;
      case SEEK_SET: to = offset; break;
      case SEEK_CUR: to = static_cast<std::int64_t>(f->pos) + offset; break;
      case SEEK_END: to = size + offset; break;
      default: return -1;
    }
    if (to < 0) return -1;
    // A position past the end is accepted; the next Write then fills the gap with zero bytes
    // through resize.
    f->pos = static_cast<std::size_t>(to);
    return to;
  }
};

// libavformat's callback takes a const buffer from version 61 on.
#if LIBAVFORMAT_VERSION_MAJOR >= 61
int WritePacket(void* opaque, const std::uint8_t* buf, int size) {
  return MemoryFile::Write(opaque, buf, size);
}
#else
int WritePacket(void* opaque, std::uint8_t* buf, int size) {
  return MemoryFile::Write(opaque, buf, size);
}
#endif

constexpr int kIoBufferSize = 1 << 16;
constexpr std::uint32_t kWhite = 0xffffffffu;

// One encoder and its container.
struct Encoder {
  const FormatInfo& info;
  int sourceWidth, sourceHeight;
  MemoryFile file;
  AVFormatContext* container = nullptr;
  AVIOContext* io = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scale = nullptr;
  std::int64_t next = 0;              // the next frame's time in frames
  std::vector<std::uint32_t> padded;  // a frame padded to the encoded size
  // The GIF's palette: the drawing's colours in order of appearance, each with its index.
  std::array<std::uint32_t, 256> palette{};
  int paletteSize = 0;
  // Also remembers the answers of the nearest-colour search, so it can hold more entries than the
  // palette and a repeated colour is searched for once.
  std::unordered_map<std::uint32_t, std::uint8_t> indexOf;

  explicit Encoder(const FormatInfo& f) : info(f) {}
  // Throws VideoError; the destructor then frees what was made.
  void Open(VideoFormat format, int width, int height, int fps);
  // Each handle starts as nullptr and is released on its own, so an encoder that Open left half
  // made is freed correctly. The container does not own its custom io, which is freed separately;
  // the buffer is taken from io->buffer because libavformat may have replaced the one it was
  // given.
  ~Encoder() {
    sws_freeContext(scale);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (container != nullptr) avformat_free_context(container);
    if (io != nullptr) {
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }

  void AddFrame(const std::uint32_t* pixels, std::ptrdiff_t stride);
  std::string Finish();

  // One frame sent may yield no packet or several, so packets are taken until the encoder wants
  // more input (EAGAIN) or, after a flush, has none left (EOF). Flushing sends a null frame, after
  // which the encoder accepts no more frames.
  void Drain(bool flush) {
    Check(avcodec_send_frame(codec, flush ? nullptr : frame), "cannot encode a frame");
    for (;;) {
      const int got = avcodec_receive_packet(codec, packet);
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
      Check(got, "cannot encode a frame");
      // Packet times count frames, in units of 1/fps, while the muxer may have chosen another unit
      // for the stream. At 25 fps, frame 3 becomes 120 in a time base of 1/1000.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // This call takes over the packet's data and leaves the packet blank, so the loop can reuse
      // it without unreferencing it.
      Check(av_interleaved_write_frame(container, packet), "cannot write a frame");
    }
  }

  // The palette index of a colour: its own slot while there is room, else the nearest colour.
  std::uint8_t PaletteIndex(std::uint32_t argb) {
    const auto it = indexOf.find(argb);
    if (it != indexOf.end()) return it->second;
    std::uint8_t index = 0;
    if (paletteSize < static_cast<int>(palette.size())) {
      index = static_cast<std::uint8_t>(paletteSize);
      palette[static_cast<std::size_t>(paletteSize++)] = argb | 0xff000000u;
    } else {
      // The palette is full: the smallest sum of squared blue, green and red differences wins, and
      // a tie keeps the lower index. For 0xff102030 against 0xff102233 the differences are -3, -2
      // and 0, giving 9 + 4 + 0 = 13. The -1 marks that nothing has been compared yet.
      long best = -1;
      for (int i = 0; i < paletteSize; ++i) {
        const std::uint32_t p = palette[static_cast<std::size_t>(i)];
        long d = 0;
        for (int shift : {0, 8, 16}) {
          const long c =
              static_cast<long>((argb >> shift) & 0xff) - static_cast<long>((p >> shift) & 0xff);
          d += c * c;
        }
        if (best < 0 || d < best) {
          best = d;
          index = static_cast<std::uint8_t>(i);
        }
      }
    }
    indexOf.emplace(argb, index);
    return index;
  }
};

// The order matters: options and flags go in before avcodec_open2, the stream is described from
// the opened codec, and the header is written before any packet. It is meant to run once, on a
// fresh Encoder.
void Encoder::Open(VideoFormat format, int width, int height, int fps) {
  Encoder& m = *this;
  if (width <= 0 || height <= 0 || fps <= 0) throw VideoError("no picture to encode");
  m.sourceWidth = width;
  m.sourceHeight = height;
  // libav's own progress lines would mix with the command's messages; its errors come back as
  // codes and are reported from them.
  av_log_set_level(AV_LOG_QUIET);
  const AVCodec* encoder = EncoderFor(m.info);
  if (encoder == nullptr)
    throw VideoError(std::string("this build of libavcodec has no ") + m.info.encoder +
                     " encoder for " + std::string(m.info.name));

  Check(avformat_alloc_output_context2(&m.container, nullptr, m.info.muxer, nullptr),
        "cannot start the container");
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  if (buffer == nullptr) throw VideoError("out of memory");
  // The context keeps the address of m.file, so the Encoder must not move in memory afterwards;
  // kApi holds it on the heap. Once the context exists it carries the buffer, but if it cannot be
  // made the buffer has to be freed here.
  m.io = avio_alloc_context(buffer, kIoBufferSize, 1, &m.file, nullptr, &WritePacket,
                            &MemoryFile::Seek);
  if (m.io == nullptr) {
    av_free(buffer);
    throw VideoError("out of memory");
  }
  m.container->pb = m.io;
  m.container->flags |= AVFMT_FLAG_CUSTOM_IO;

  m.codec = avcodec_alloc_context3(encoder);
  if (m.codec == nullptr) throw VideoError("out of memory");
  // Rounds up to an even number: 801 gives 802 / 2 * 2 = 802, and 800 gives 801 / 2 * 2 = 800 in
  // whole-number division.
  m.codec->width = m.info.evenSize ? (width + 1) / 2 * 2 : width;
  m.codec->height = m.info.evenSize ? (height + 1) / 2 * 2 : height;
  m.codec->pix_fmt = m.info.pixels;
  // With a unit of one frame, a frame's time is simply its number.
  m.codec->time_base = AVRational{1, fps};
  m.codec->framerate = AVRational{fps, 1};
  m.codec->gop_size = fps;
  // Containers with this flag, MP4 among them, keep the codec's setup data in their own header
  // instead of in the packets, and the encoder has to know that before it is opened.
  if (m.container->oformat->flags & AVFMT_GLOBALHEADER)
    m.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // Line drawings on white: a constant quality that keeps thin lines, at a fast setting.
  if (format == VideoFormat::Mp4) {
    av_opt_set(m.codec->priv_data, "preset", "veryfast", 0);
    av_opt_set(m.codec->priv_data, "crf", "18", 0);
  } else if (format == VideoFormat::Webm) {
    // For libvpx-vp9 a bit rate of 0 makes crf a constant quality rather than a limit beside a
    // target rate.
    m.codec->bit_rate = 0;
    av_opt_set(m.codec->priv_data, "crf", "24", 0);
    av_opt_set(m.codec->priv_data, "deadline", "realtime", 0);
    av_opt_set(m.codec->priv_data, "cpu-used", "8", 0);
    av_opt_set(m.codec->priv_data, "row-mt", "1", 0);
  }
  Check(avcodec_open2(m.codec, encoder, nullptr), "cannot open the encoder");

  m.stream = avformat_new_stream(m.container, nullptr);
  if (m.stream == nullptr) throw VideoError("cannot add the video stream");
  // This is a request: avformat_write_header may replace it, which is why Drain rescales to the
  // stream's value.
  m.stream->time_base = m.codec->time_base;
  Check(avcodec_parameters_from_context(m.stream->codecpar, m.codec), "cannot describe the stream");
  Check(avformat_write_header(m.container, nullptr), "cannot write the container's header");

  m.frame = av_frame_alloc();
  m.packet = av_packet_alloc();
  if (m.frame == nullptr || m.packet == nullptr) throw VideoError("out of memory");
  // av_frame_get_buffer works out the planes from these three fields, so they are set first.
  m.frame->format = m.codec->pix_fmt;
  m.frame->width = m.codec->width;
  m.frame->height = m.codec->height;
  Check(av_frame_get_buffer(m.frame, 0), "cannot allocate a frame");
  if (m.info.pixels != AV_PIX_FMT_PAL8) {
    // Source and target have the same size, so the scaler changes just the pixel format.
    m.scale =
        sws_getContext(m.codec->width, m.codec->height, AV_PIX_FMT_BGRA, m.codec->width,
                       m.codec->height, m.codec->pix_fmt, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (m.scale == nullptr) throw VideoError("cannot convert the frames' colours");
    // AddFrame copies the source's own columns and rows over this, so a padding column or row
    // keeps the white set here.
    m.padded.assign(
        static_cast<std::size_t>(m.codec->width) * static_cast<std::size_t>(m.codec->height),
        kWhite);
  }
}

void Encoder::AddFrame(const std::uint32_t* pixels, std::ptrdiff_t stride) {
  Encoder& m = *this;
  // The encoder may still hold a reference to the last frame's data; in that case this gives the
  // frame a buffer of its own.
  Check(av_frame_make_writable(m.frame), "cannot reuse a frame");
  const auto row = [&](int y) {
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                  stride * y);
  };
  if (m.info.pixels == AV_PIX_FMT_PAL8) {
    for (int y = 0; y < m.sourceHeight; ++y) {
      std::uint8_t* out = m.frame->data[0] + static_cast<std::ptrdiff_t>(m.frame->linesize[0]) * y;
      const std::uint32_t* in = row(y);
      // Forcing the alpha to full makes pixels that differ just in alpha share one palette entry.
      for (int x = 0; x < m.sourceWidth; ++x) out[x] = m.PaletteIndex(in[x] | 0xff000000u);
    }
    // Copied after the indices, since mapping the rows may have added colours. Entries are
    // appended and not changed later, so indices in earlier frames keep their meaning.
    std::memcpy(m.frame->data[1], m.palette.data(), sizeof(std::uint32_t) * m.palette.size());
  } else {
    const auto w = static_cast<std::size_t>(m.codec->width);
    // Rows are w pixels apart in the padded picture: a source 801 wide fills columns 0 to 800 of
    // 802.
    for (int y = 0; y < m.sourceHeight; ++y)
      std::copy_n(row(y), m.sourceWidth, m.padded.data() + w * static_cast<std::size_t>(y));
    const std::uint8_t* src[1] = {reinterpret_cast<const std::uint8_t*>(m.padded.data())};
    const int srcStride[1] = {static_cast<int>(w * sizeof(std::uint32_t))};
    sws_scale(m.scale, src, srcStride, 0, m.codec->height, m.frame->data, m.frame->linesize);
  }
  m.frame->pts = m.next++;
  m.Drain(false);
}

// The encoder's delayed packets must reach the container before the trailer, and the io buffer
// must be flushed before its error is read and the bytes are taken. The bytes are moved out, and a
// second call throws because the encoder has already been flushed.
std::string Encoder::Finish() {
  Encoder& m = *this;
  m.Drain(true);
  Check(av_write_trailer(m.container), "cannot finish the container");
  avio_flush(m.io);
  if (m.io->error < 0) Check(m.io->error, "cannot write the container");
  return std::move(m.file.bytes);
}

// The entry points: every failure, thrown as VideoError inside, goes back as its text.
template <class F>
bool Reporting(std::string* error, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    if (error != nullptr) *error = e.what();
    return false;
  }
}

// The number comes from across the module's edge, so it is matched against the table instead of
// being cast to the enum.
VideoFormat FormatOf(int format) {
  for (const FormatInfo& f : kFormats)
    if (static_cast<int>(f.format) == format) return f.format;
  return kFormats[0].format;
}

// The entries are matched by position, so they must follow the order of the members of
// VideoCodecApi.
constexpr VideoCodecApi kApi{
    [](int format) { return EncoderFor(InfoOf(FormatOf(format))) != nullptr; },
    [](int format, int width, int height, int fps, std::string* error) -> void* {
      auto made = std::make_unique<Encoder>(InfoOf(FormatOf(format)));
      if (!Reporting(error, [&] { made->Open(FormatOf(format), width, height, fps); }))
        return nullptr;
      // Ownership passes to the caller, who gives it back through the last entry, close. When Open
      // fails, `made` frees the encoder instead.
      return made.release();
    },
    [](void* encoder, const std::uint32_t* pixels, std::ptrdiff_t stride, std::string* error) {
      return Reporting(error, [&] { static_cast<Encoder*>(encoder)->AddFrame(pixels, stride); });
    },
    [](void* encoder, std::string* bytes, std::string* error) {
      return Reporting(error, [&] { *bytes = static_cast<Encoder*>(encoder)->Finish(); });
    },
    [](const void* encoder) { return static_cast<const Encoder*>(encoder)->codec->width; },
    [](const void* encoder) { return static_cast<const Encoder*>(encoder)->codec->height; },
    [](void* encoder) { delete static_cast<Encoder*>(encoder); },
};

}  // namespace

}  // namespace gearsim

// C linkage keeps the name unmangled, so that dlsym finds it by kVideoCodecEntry, and default
// visibility keeps it exported even in a build that hides symbols.
extern "C" __attribute__((visibility("default"))) const gearsim::VideoCodecApi*
GearsimVideoCodec() {
  return &gearsim::kApi;
}
