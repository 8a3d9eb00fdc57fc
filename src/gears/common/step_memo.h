// Steps of a solve whose figures follow from a few others alone: the reverse arm from its
// position and dimensions, the atan of a quotient of two dimensions, the sine and cosine of a
// cylinder's angle. Every solve of a design repeats them with the same figures (a table of
// exact events solves the gear a few thousand times at one reverse-arm position), so a call
// site keeps, per thread, the figures it last read and what it computed from them, and computes
// again only when a figure read differs in some bit. What it gives is then what computing gives.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "model/run_state.h"

namespace gearsim {

template <class T>
bool SameBits(T a, T b) {
  if constexpr (sizeof(T) == sizeof(std::uint32_t))
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  else
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The figures a step read and the ones it wrote. A step that raised the error is not kept: its
// next call computes again and raises it again.
template <std::size_t In, std::size_t Out>
class StepMemo {
 public:
  // The figures written for exactly these figures read, or nullptr.
  const std::array<float, Out>* Find(const std::array<float, In>& in) const {
    if (!valid_) return nullptr;
    for (std::size_t i = 0; i < In; ++i)
      if (!SameBits(in[i], in_[i])) return nullptr;
    return &out_;
  }

  // Keeps what the step wrote when it was computed with the error checked and raised nothing
  // (errorBefore: the flag before the step); forgets the last figures otherwise.
  void Keep(const RunState& rs, bool errorBefore, const std::array<float, In>& in,
            const std::array<float, Out>& out) {
    valid_ = rs.ErrorCheckEnabled && !errorBefore && !rs.ErrorFlag;
    in_ = in;
    out_ = out;
  }

 private:
  bool valid_ = false;
  std::array<float, In> in_{};
  std::array<float, Out> out_{};
};

// atan(y / x) of a call site's last y and x, in the type given (the quotient of two floats is a
// float, and its atan the float one).
template <class T>
class LastAtan {
 public:
  T operator()(T y, T x) {
    if (!valid_ || !SameBits(y, y_) || !SameBits(x, x_)) {
      y_ = y;
      x_ = x;
      value_ = std::atan(y / x);
      valid_ = true;
    }
    return value_;
  }

 private:
  bool valid_ = false;
  T y_ = 0, x_ = 0, value_ = 0;
};

// sin(a) and cos(a) of the last angles of a call site, for as many angles as the site is called
// with in turn (the cylinder lines of a gear take two cylinder angles).
template <std::size_t N>
class LastSinCos {
 public:
  std::pair<double, double> operator()(double a) {
    for (std::size_t i = 0; i < used_; ++i)
      if (SameBits(a, angle_[i])) return {sin_[i], cos_[i]};
    const std::size_t i = used_ < N ? used_++ : next_++ % N;
    angle_[i] = a;
    sin_[i] = std::sin(a);
    cos_[i] = std::cos(a);
    return {sin_[i], cos_[i]};
  }

 private:
  std::size_t used_ = 0, next_ = 0;
  std::array<double, N> angle_{}, sin_{}, cos_{};
};

}  // namespace gearsim
