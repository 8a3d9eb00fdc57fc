// Guarded numeric primitives.
#include "model/guards.h"

namespace gearsim {

namespace {
constexpr float kTiny = 0.00001f;
constexpr float kRatioLimit = 0.999999f;
}  // namespace

void RaiseError(RunState& rs) {
  if (rs.ErrorCheckEnabled) rs.ErrorFlag = true;
}

float SqrtGuard(RunState& rs, float x) {
  if (x < 0) {
    x = -x;
    RaiseError(rs);
  }
  return x;
}

float DivGuard(RunState& rs, float x) {
  if (x < kTiny && x >= 0) {
    x = kTiny;
    RaiseError(rs);
  }
  if (x < 0 && x > -kTiny) {
    x = -kTiny;
    RaiseError(rs);
  }
  return x;
}

float RatioClamp(RunState& rs, float x) {
  if (x > kRatioLimit) {
    x = kRatioLimit;
    if (rs.SearchStep < 0.01f) RaiseError(rs);
  }
  if (x < -kRatioLimit) {
    x = -kRatioLimit;
    if (rs.SearchStep < 0.01f) RaiseError(rs);
  }
  return x;
}

}  // namespace gearsim
