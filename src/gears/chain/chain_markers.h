// The chain markers' run state: the phase of each marker on its chain (1..4: runs and sprocket
// wraps), its offset from the chain's reference point and its wrap angle. Only the chain gear has
// it; the Workspace holds it through GearRunStateBox.
#pragma once

#include <memory>
#include <tuple>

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
  bool Equals(const GearRunState& other) const override;

  int Chain1Phase = 1;
  int Chain2Phase = 1;
  float Chain1MarkH = 0, Chain1MarkV = 0, Chain2MarkH = 0, Chain2MarkV = 0;
  float Chain1WrapAngle = 0, Chain2WrapAngle = 0;

 private:
  auto Values() const {
    return std::tie(Chain1Phase, Chain2Phase, Chain1MarkH, Chain1MarkV, Chain2MarkH, Chain2MarkV,
                    Chain1WrapAngle, Chain2WrapAngle);
  }
};

inline bool ChainMarkers::Equals(const GearRunState& other) const {
  const auto* o = dynamic_cast<const ChainMarkers*>(&other);
  return o != nullptr && Values() == o->Values();
}

// The chain markers of a gear core (their defaults in a fresh or reset one).
inline ChainMarkers& Markers(GearCore& ws) { return ws.gearState.As<ChainMarkers>(); }

}  // namespace gearsim::chain
