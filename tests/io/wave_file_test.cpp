// Wave files: the sample layouts the programs play, refusals of what is not such a file, and the
// conversion to the one stereo output format.
#include "io/wave_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace gearsim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, the order RIFF files use, so 16 becomes 10 00 00 00.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutId(Bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
}

// The defaults describe 16-bit mono PCM at 22050 Hz, so a test sets just the fields it is about.
struct WaveSpec {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
  Bytes data;
  bool extraChunkFirst = false;  // an odd-sized chunk before "fmt ", padded to even
  // Added to the true data size in the header, so the file can claim more bytes than follow.
  std::uint32_t dataSizeDelta = 0;
};

Bytes MakeWave(const WaveSpec& s) {
  Bytes b;
  PutId(b, "RIFF");
  Put32(b, 0);  // readers do not rely on it
  PutId(b, "WAVE");
  if (s.extraChunkFirst) {
    PutId(b, "LIST");
    // The size counts the three letters but not the zero that pads them to an even length. A
    // reader that skips exactly three bytes lands on the pad and misses "fmt ".
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
  }
  PutId(b, "fmt ");
  Put32(b, 16);
  Put16(b, s.tag);
  Put16(b, s.channels);
  Put32(b, s.rate);
  Put32(b, s.rate * s.channels * s.bits / 8);
  Put16(b, static_cast<std::uint16_t>(s.channels * s.bits / 8));
  Put16(b, s.bits);
  PutId(b, "data");
  Put32(b, static_cast<std::uint32_t>(s.data.size()) + s.dataSizeDelta);
  b.insert(b.end(), s.data.begin(), s.data.end());
  return b;
}

TEST(WaveFile, ReadsSixteenAndEightBitSamplesAfterOtherChunks) {
  WaveSpec s16;
  s16.channels = 2;
  s16.extraChunkFirst = true;
  s16.data = {0x10, 0x00, 0xF0, 0xFF, 0x00, 0x80, 0xFF, 0x7F};  // 16, -16, -32768, 32767
  const auto pcm16 = ParseWave(MakeWave(s16));
  ASSERT_TRUE(pcm16);
  EXPECT_EQ(pcm16->channels, 2);
  EXPECT_EQ(pcm16->sampleRate, 22050);
  EXPECT_EQ(pcm16->samples, (std::vector<std::int16_t>{16, -16, -32768, 32767}));

  WaveSpec s8;
  s8.bits = 8;
  // Eight-bit samples are unsigned with silence at 128. Each becomes (v - 128) * 256, so 255 gives
  // 127 * 256 = 32512 and not the 16-bit maximum.
  s8.data = {128, 0, 255};
  const auto pcm8 = ParseWave(MakeWave(s8));
  ASSERT_TRUE(pcm8);
  EXPECT_EQ(pcm8->samples, (std::vector<std::int16_t>{0, -32768, 32512}));
}

TEST(WaveFile, ADataChunkCutShortKeepsItsWholeFrames) {
  WaveSpec s;
  s.channels = 2;
  s.data = {1, 0, 2, 0, 3, 0};  // one whole frame and half of the next
  // The header now claims 1006 bytes where six follow. A stereo frame takes four, so samples 1 and
  // 2 stay and the lone 3 is dropped.
  s.dataSizeDelta = 1000;
  const auto pcm = ParseWave(MakeWave(s));
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->samples, (std::vector<std::int16_t>{1, 2}));
}

TEST(WaveFile, RefusesWhatIsNotAPcmWaveFile) {
  auto with = [](auto change) {
    WaveSpec s;
    s.data = {0, 0};
    change(s);
    return MakeWave(s);
  };
  // The unchanged file has to parse first; otherwise the refusals below could have some other
  // cause than the one change each makes.
  const Bytes good = with([](WaveSpec&) {});
  ASSERT_TRUE(ParseWave(good));
  Bytes noWave = good;
  std::memcpy(noWave.data() + 8, "AVI ", 4);
  Bytes noData(good.begin(), good.end() - 10);  // ends inside the "data" header
  const Bytes cases[] = {
      Bytes{},
      Bytes(good.begin(), good.begin() + 11),
      noWave,
      noData,
      with([](WaveSpec& s) { s.tag = 3; }),  // floating-point samples
      with([](WaveSpec& s) { s.channels = 0; }),
      with([](WaveSpec& s) { s.channels = kMaxWaveChannels + 1; }),
      with([](WaveSpec& s) { s.rate = kMinWaveRate - 1; }),
      with([](WaveSpec& s) { s.rate = kMaxWaveRate + 1; }),
      with([](WaveSpec& s) { s.bits = 24; }),
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_FALSE(ParseWave(cases[i])) << "case " << i;
}

TEST(WaveFile, ArbitraryBytesEndTheChunkWalk) {
  // Past the 12-byte RIFF header the walk meets a chunk size of 0xFFFFFFFF, which would wrap a
  // 32-bit offset. The cuts from 0 to 64 bytes also end the data inside the headers.
  Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  b.resize(64, 0xFF);  // a chunk header claiming four gigabytes
  for (std::size_t cut = 0; cut <= b.size(); ++cut)
    (void)ParseWave(std::span(b.data(), cut));  // must simply return
}

TEST(WaveFile, ConvertsToStereoAtTheOutputRate) {
  // Doubling the rate steps half a source frame at a time: 500 lies midway between 0 and 1000, and
  // the last frame is held because nothing follows it. Mono goes to both sides.
  WavePcm mono{22050, 1, {0, 1000, 2000}};
  EXPECT_EQ(ToStereo(mono, 44100), (std::vector<std::int16_t>{0, 0, 500, 500, 1000, 1000, 1500,
                                                              1500, 2000, 2000, 2000, 2000}));
  WavePcm stereo{44100, 2, {10, -10, 20, -20, 30, -30, 40, -40}};
  // At half the rate frames 0 and 2 are taken as they are, without averaging in their neighbours.
  EXPECT_EQ(ToStereo(stereo, 22050), (std::vector<std::int16_t>{10, -10, 30, -30}));
  // With more than two channels the first two become left and right, and the rest are not mixed
  // in.
  WavePcm quad{8000, 4, {1, 2, 3, 4}};
  EXPECT_EQ(ToStereo(quad, 8000), (std::vector<std::int16_t>{1, 2}));
  EXPECT_TRUE(ToStereo(WavePcm{8000, 2, {}}, 44100).empty());
  EXPECT_TRUE(ToStereo(WavePcm{}, 44100).empty());
}

}  // namespace
}  // namespace gearsim
