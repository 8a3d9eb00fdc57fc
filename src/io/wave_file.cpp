// RIFF/WAVE reading: the chunks are walked by their sizes, each step at least one chunk header
// long, so any byte sequence ends the walk within its length.
#include "io/wave_file.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace gearsim {
namespace {

enum class WaveFormatTag : std::uint16_t { Pcm = 1 };

constexpr std::size_t kRiffHeaderSize = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t kChunkHeaderSize = 8;  // id, size
// The fields read by ReadFormat end at byte 15. A longer chunk is accepted and its extra bytes are
// ignored.
constexpr std::size_t kFormatChunkSize = 16;

// The caller must make sure that four bytes are there from `at`. Assembling them by shifts works
// for any alignment and host byte order: 44 AC 00 00 gives 44100.
std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The array of five is four letters and the terminating zero, which is not compared. The space in
// "fmt " is part of the id.
bool IdIs(std::span<const std::uint8_t> b, std::size_t at, const char (&id)[5]) {
  return std::memcmp(b.data() + at, id, 4) == 0;
}

struct Format {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
};

std::optional<Format> ReadFormat(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < kFormatChunkSize) return std::nullopt;
  if (Le16(chunk, 0) != static_cast<std::uint16_t>(WaveFormatTag::Pcm)) return std::nullopt;
  Format f;
  f.channels = Le16(chunk, 2);
  // Kept unsigned until the range check has passed: a huge rate converted to int first could turn
  // negative.
  const std::uint32_t rate = Le32(chunk, 4);
  f.bitsPerSample = Le16(chunk, 14);
  if (f.channels < 1 || f.channels > kMaxWaveChannels) return std::nullopt;
  if (rate < static_cast<std::uint32_t>(kMinWaveRate) ||
      rate > static_cast<std::uint32_t>(kMaxWaveRate))
    return std::nullopt;
  // Also guarantees that ParseWave gets a sample size of 1 or 2 bytes, so its division by the
  // frame size is never by zero.
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return std::nullopt;
  f.sampleRate = static_cast<int>(rate);
  return f;
}

}  // namespace

// Returns at the first data chunk, using the format chunk last seen before it. Chunks with other
// ids are skipped, and the size in the RIFF header is not consulted.
std::optional<WavePcm> ParseWave(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kRiffHeaderSize || !IdIs(bytes, 0, "RIFF") || !IdIs(bytes, 8, "WAVE"))
    return std::nullopt;
  std::optional<Format> format;
  std::size_t at = kRiffHeaderSize;
  // The subtraction cannot wrap, because `at` never passes the end: the walk moves on only when
  // the body ends at least one byte early, which leaves room for the padding byte.
  while (bytes.size() - at >= kChunkHeaderSize) {
    const std::size_t declared = Le32(bytes, at + 4);
    const std::size_t body = at + kChunkHeaderSize;
    // A declared size may exceed what is there, so the chunk is clipped to the remaining bytes.
    const std::size_t size = std::min(declared, bytes.size() - body);
    const std::span<const std::uint8_t> chunk = bytes.subspan(body, size);
    if (IdIs(bytes, at, "fmt ")) {
      format = ReadFormat(chunk);
      if (!format) return std::nullopt;
    } else if (IdIs(bytes, at, "data")) {
      if (!format) return std::nullopt;  // samples before their format
      const std::size_t sampleBytes = static_cast<std::size_t>(format->bitsPerSample / 8);
      const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(format->channels);
      // Rounds down, which drops an incomplete last frame: 10 bytes of 16-bit stereo at 4 bytes a
      // frame give 2 frames, or 4 samples.
      const std::size_t frames = chunk.size() / frameBytes;
      WavePcm pcm;
      pcm.sampleRate = format->sampleRate;
      pcm.channels = format->channels;
      pcm.samples.resize(frames * static_cast<std::size_t>(format->channels));
      for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        // 8-bit samples are centred on 128 and scaled up: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        pcm.samples[i] = sampleBytes == 1 ? static_cast<std::int16_t>((chunk[i] - 128) * 256)
                                          : static_cast<std::int16_t>(Le16(chunk, 2 * i));
      }
      return pcm;
    }
    // Stopping here also keeps a huge declared size out of the addition below. Otherwise a chunk
    // of 3 bytes moves the walk on by 4.
    if (declared >= bytes.size() - body) break;  // the last chunk, cut short or exact
    at = body + declared + (declared & 1u);      // chunks are padded to even sizes
  }
  return std::nullopt;
}

// Unusable rates or channel counts and a sound without a whole frame give an empty result.
std::vector<std::int16_t> ToStereo(const WavePcm& pcm, int outputRate) {
  std::vector<std::int16_t> out;
  if (pcm.channels < 1 || pcm.sampleRate <= 0 || outputRate <= 0) return out;
  const std::size_t channels = static_cast<std::size_t>(pcm.channels);
  const std::size_t inFrames = pcm.samples.size() / channels;
  if (inFrames == 0) return out;
  const auto inRate = static_cast<std::uint64_t>(pcm.sampleRate);
  const auto outRate = static_cast<std::uint64_t>(outputRate);
  // Computed in 64 bits and rounded down: 22050 frames at 22050 Hz become 44100 at 44100 Hz. The
  // rounding also keeps `frame` below inFrames in the loop.
  const std::uint64_t outFrames = (static_cast<std::uint64_t>(inFrames) * outRate) / inRate;
  out.resize(static_cast<std::size_t>(outFrames) * 2);
  // A mono sound has no second channel to read, so channel 0 serves both sides.
  const std::size_t right = channels > 1 ? 1 : 0;
  auto sample = [&](std::size_t frame, std::size_t channel) {
    return static_cast<std::int64_t>(pcm.samples[frame * channels + channel]);
  };
  for (std::uint64_t j = 0; j < outFrames; ++j) {
    // Position j * inRate / outRate in input frames, as a whole frame and a fraction.
    const std::uint64_t scaled = j * inRate;
    const auto frame = static_cast<std::size_t>(scaled / outRate);
    const auto fraction = static_cast<std::int64_t>(scaled % outRate);
    // The last input frame has no successor and is interpolated with itself, which holds its
    // value.
    const std::size_t next = std::min(frame + 1, inFrames - 1);
    for (std::size_t c = 0; c < 2; ++c) {
      const std::size_t channel = c == 0 ? 0 : right;
      const std::int64_t a = sample(frame, channel);
      const std::int64_t b = sample(next, channel);
      // From 22050 to 44100 Hz, j = 1 gives frame 0 and fraction 22050, half of outRate: samples
      // 100 and 300 yield 200. The result lies between a and b, so it fits 16 bits.
      const std::int64_t value = a + (b - a) * fraction / static_cast<std::int64_t>(outRate);
      out[static_cast<std::size_t>(j) * 2 + c] = static_cast<std::int16_t>(value);
    }
  }
  return out;
}

}  // namespace gearsim
