// A SoundPort that records every call in order, so a test can say "the volume was set to
// 0x28002800 and then Exhaust.wav was played".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/sound_port.h"

namespace gearsim::testing {

struct SoundCall {
  enum Kind { PlayFile, PlayNamed, SetVolume, Beep } kind;
  std::string name;          // PlayFile, PlayNamed
  std::uint32_t volume = 0;  // SetVolume
  friend bool operator==(const SoundCall&, const SoundCall&) = default;
};

class RecordingSoundPort final : public SoundPort {
 public:
  void PlayFile(std::string_view fileName) override {
    calls_.push_back({SoundCall::PlayFile, std::string(fileName)});
  }
  void PlayNamed(std::string_view name) override {
    calls_.push_back({SoundCall::PlayNamed, std::string(name)});
  }
  void SetVolume(std::uint32_t volume) override {
    calls_.push_back({SoundCall::SetVolume, {}, volume});
  }
  void Beep() override { calls_.push_back({SoundCall::Beep, {}}); }

  const std::vector<SoundCall>& calls() const { return calls_; }
  int Count(SoundCall::Kind kind) const {
    int n = 0;
    for (const SoundCall& c : calls_) n += c.kind == kind ? 1 : 0;
    return n;
  }
  void Clear() { calls_.clear(); }

 private:
  std::vector<SoundCall> calls_;
};

}  // namespace gearsim::testing
