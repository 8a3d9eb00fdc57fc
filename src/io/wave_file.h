// Wave files as the programs' sounds: a RIFF/WAVE file of PCM samples read from its bytes, and
// its samples brought to one output format (stereo 16-bit at one rate), so that one audio
// stream can play every sound without reopening.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gearsim {

// The sample rates and channel counts a sound may have; anything else is refused, which also
// bounds how far a conversion can grow a sound.
inline constexpr int kMinWaveRate = 8000;
inline constexpr int kMaxWaveRate = 192000;
inline constexpr int kMaxWaveChannels = 8;

struct WavePcm {
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved by channel, signed 16-bit
};

// Reads a wave file of 8-bit (unsigned) or 16-bit (signed) PCM samples. A data chunk cut short
// by the end of the bytes keeps the whole frames that are there. Nothing when the bytes are not
// such a file.
std::optional<WavePcm> ParseWave(std::span<const std::uint8_t> bytes);

// The sound as interleaved stereo 16-bit frames at outputRate (linear interpolation between
// input frames): a mono sound plays on both channels, and beyond two channels only the first
// two are heard.
std::vector<std::int16_t> ToStereo(const WavePcm& pcm, int outputRate);

}  // namespace gearsim
