// The shared mapping between model units and screen pixels.
#pragma once

#include <cstdint>

namespace gearsim {

struct ViewTransform {
  float ViewScale = 22;     // pixels per model unit
  float ViewXOffset = 110;  // screen x of the model origin
  float ViewYOffset = 350;  // screen y of the model origin
  friend bool operator==(const ViewTransform&, const ViewTransform&) = default;
};

// The screen point that a change of zoom keeps in place: the zoom bar and the graphic zoom both
// scale the picture about it.
inline constexpr double kZoomCentreX = 320;
inline constexpr double kZoomCentreY = 240;

struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ModelPoint {
  double h = 0;
  double v = 0;
};

// Screen coordinates are kept well inside the int range so that drawing arithmetic on them
// (a cross is drawn six pixels around a point) can never overflow.
inline constexpr std::int32_t kScreenLimit = 1 << 28;

// Rounds to the nearest integer, halves to even; NaN gives 0 and huge values are clamped to
// +-kScreenLimit before the conversion.
std::int32_t RoundToScreen(double value);

ScreenPoint MapToScreen(const ViewTransform& view, double h, double v);
ModelPoint MapToModel(const ViewTransform& view, std::int32_t x, std::int32_t y);

}  // namespace gearsim
