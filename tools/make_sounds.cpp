// Writes the two wave files the programs play: Exhaust.wav, one exhaust beat (a burst of
// low-passed noise with a sharp attack and a quick decay), and Error.wav, a short two-tone
// warning. The output is the same on every run, so the committed files can be regenerated.
//
//   make_sounds <output folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "model/angles.h"

namespace {

constexpr int kRate = 22050;
using gearsim::kPi;

void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// 16-bit mono PCM; samples are limited to -1..1.
bool WriteWave(const std::string& path, const std::vector<double>& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (double s : samples) {
    const double c = s > 1 ? 1 : s < -1 ? -1 : s;
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32000))));
  }
  return static_cast<bool>(out);
}

// White noise in -1..1 from a fixed-seed generator.
class Noise {
 public:
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  std::uint32_t state_ = 0x5EED1234u;
};

// The beat: the noise through two one-pole low-passes (a dull roar rather than a hiss), plus a
// little of the raw noise for the crack of the blast; 2 ms rise, then an exponential fall.
std::vector<double> ExhaustBeat() {
  const int n = kRate * 30 / 100;
  std::vector<double> s(static_cast<std::size_t>(n));
  Noise noise;
  const double a = std::exp(-2 * kPi * 900.0 / kRate);
  double lp1 = 0, lp2 = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double w = noise.Next();
    lp1 = a * lp1 + (1 - a) * w;
    lp2 = a * lp2 + (1 - a) * lp1;
    const double attack = t < 0.002 ? t / 0.002 : 1.0;
    const double decay = std::exp(-t / 0.055);
    s[static_cast<std::size_t>(i)] = attack * decay * (2.5 * lp2 + 0.1 * w);
  }
  return s;
}

// The warning: 880 Hz then 660 Hz, 120 ms each, with 5 ms fades so the tones do not click.
std::vector<double> ErrorTone() {
  std::vector<double> s;
  for (double f : {880.0, 660.0}) {
    const int n = kRate * 12 / 100;
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double fade = std::fmin(1.0, std::fmin(t, 0.12 - t) / 0.005);
      s.push_back(0.6 * fade * std::sin(2 * kPi * f * t));
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds <output folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  if (!WriteWave(dir + "/Exhaust.wav", ExhaustBeat()) ||
      !WriteWave(dir + "/Error.wav", ErrorTone())) {
    std::fprintf(stderr, "make_sounds: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
