// The random source of the steam dots. The display reseeds it from the time of day at the start
// of every steam drawing, so the dots shimmer from frame to frame; a test gives it a fixed seed
// so that every drawing is the same.
#pragma once

#include <cstdint>

namespace gearsim {

class DotRandom {
 public:
  virtual ~DotRandom() = default;
  // Called at the start of every steam drawing.
  virtual void Reseed() = 0;
  // Uniform in 0..n-1 for n >= 1; 0 for n <= 0.
  virtual int Rand(int n) = 0;
};

// Milliseconds since midnight (UTC) of the system clock.
std::uint32_t TimeOfDaySeed();

// A 32-bit linear congruential generator; reseeding takes a fresh value from its seed source,
// the time of day unless told otherwise.
class SteamRandom final : public DotRandom {
 public:
  using SeedSource = std::uint32_t (*)();
  explicit SteamRandom(SeedSource source = &TimeOfDaySeed) : source_(source) {}

  void Reseed() override { state_ = source_ != nullptr ? source_() : 0; }
  int Rand(int n) override;

 private:
  SeedSource source_;
  std::uint32_t state_ = 0;
};

}  // namespace gearsim
