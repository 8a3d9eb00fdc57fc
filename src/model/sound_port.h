// The program's sound services behind one small interface: the exhaust beat and the error tone
// are wave files played asynchronously by bare name from the working directory; the volume word
// carries two 16-bit channel levels; the beep is the platform's default one. The windows use a
// Qt Multimedia implementation, tests a recording fake.
#pragma once

#include <cstdint>
#include <string_view>

namespace gearsim {

// Volume word of the wave output: low 16 bits left channel, high 16 bits right, 0xFFFF full.
inline constexpr std::uint32_t kHalfVolume = 0x80008000u;

constexpr std::uint16_t LeftLevel(std::uint32_t volume) {
  return static_cast<std::uint16_t>(volume & 0xFFFFu);
}
constexpr std::uint16_t RightLevel(std::uint32_t volume) {
  return static_cast<std::uint16_t>(volume >> 16);
}

class SoundPort {
 public:
  virtual ~SoundPort() = default;

  // Starts playing a wave file, looked up by file name, and returns at once; the sound still
  // playing is stopped first. A missing or unplayable file plays nothing.
  virtual void PlayFile(std::string_view fileName) = 0;
  // The same for a named sound: a system sound of that name if the platform has one, else the
  // wave file of that name.
  virtual void PlayNamed(std::string_view name) = 0;
  virtual void SetVolume(std::uint32_t volume) = 0;
  virtual void Beep() = 0;
};

// A port that does nothing, for batch drawing where no sound is wanted.
class SilentSoundPort final : public SoundPort {
 public:
  void PlayFile(std::string_view) override {}
  void PlayNamed(std::string_view) override {}
  void SetVolume(std::uint32_t) override {}
  void Beep() override {}
};

}  // namespace gearsim
