// The chain markers' run state: the phase of each marker on its chain (1..4: runs and sprocket
// wraps), its offset from the chain's reference point and its wrap angle. Only the chain gear has
// it; the Workspace holds it through GearRunStateBox.
#pragma once

#include <memory>

#include "model/gear_core.h"
#include "model/gear_run_state.h"

namespace gearsim::chain {

struct ChainMarkers final : GearRunState {
  ChainMarkers() = default;
  ChainMarkers(const ChainMarkers&) = default;
  ChainMarkers& operator=(const ChainMarkers&) = default;
  std::unique_ptr<GearRunState> Clone() const override {
    return std::make_unique<ChainMarkers>(*this);
  }

  int Chain1Phase = 1;
  int Chain2Phase = 1;
  float Chain1MarkH = 0, Chain1MarkV = 0, Chain2MarkH = 0, Chain2MarkV = 0;
  float Chain1WrapAngle = 0, Chain2WrapAngle = 0;
};

// The chain markers of a gear core (their defaults in a fresh or reset one).
inline ChainMarkers& Markers(GearCore& ws) { return ws.gearState.As<ChainMarkers>(); }

}  // namespace gearsim::chain
