// Model-to-screen mapping with safe rounding.
#include "model/view_transform.h"

#include <cmath>

namespace gearsim {

std::int32_t RoundToScreen(double value) {
  if (std::isnan(value)) return 0;
  if (value >= kScreenLimit) return kScreenLimit;
  if (value <= -kScreenLimit) return -kScreenLimit;
  // nearbyint rounds in the current mode, which is round-to-nearest-even by default.
  return static_cast<std::int32_t>(std::nearbyint(value));
}

ScreenPoint MapToScreen(const ViewTransform& view, double h, double v) {
  return {RoundToScreen(h * view.ViewScale + view.ViewXOffset),
          RoundToScreen(-v * view.ViewScale + view.ViewYOffset)};
}

ModelPoint MapToModel(const ViewTransform& view, std::int32_t x, std::int32_t y) {
  return {(static_cast<float>(x) - view.ViewXOffset) / view.ViewScale,
          -(static_cast<float>(y) - view.ViewYOffset) / view.ViewScale};
}

}  // namespace gearsim
