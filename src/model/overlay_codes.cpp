// The overlay entries' stored codes read as whole numbers, pivots, pens and rows.
#include "model/overlay_codes.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace gearsim {

std::optional<int> StoredCode(float value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double r = std::nearbyint(static_cast<double>(value));
  // The comparison is made in double, where the int limits are exact; in float the upper one would
  // round up to 2147483648 and let an overflowing cast through.
  if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(r);
}

std::optional<int> AnchorPivot(const PivotTable& pivots, float index) {
  const std::optional<int> p = StoredCode(index);
  // The fixed bound holds even if count exceeds the arrays; -0.4 rounds to 0 and passes as pivot
  // 0.
  if (!p || *p < 0 || *p >= pivots.count || *p >= kMaxPivots) return std::nullopt;
  return p;
}

Rgb OverlayPenColour(float colour) {
  const std::optional<int> c = StoredCode(colour);
  if (!c || *c < 0 || *c > 0xFFFFFF) return colors::kBlack;
  const auto v = static_cast<unsigned>(*c);
  // Lowest byte first: 0xFF8000 gives 0, 128, 255.
  return {static_cast<std::uint8_t>(v & 0xFFu), static_cast<std::uint8_t>((v >> 8) & 0xFFu),
          static_cast<std::uint8_t>((v >> 16) & 0xFFu)};
}

int CurrentRow(const OverlayState& overlay) {
  const int e = overlay.CurrentEntry;
  // Keeps Entry(), which throws outside 1..20, usable with the result.
  return e < 1 ? 1 : (e > kOverlayEntryCount ? kOverlayEntryCount : e);
}

}  // namespace gearsim
