// The gears a program or tool can be built on, by key.
#include "gears/gear_catalog.h"

#include <array>

#include "gears/chain/chain_gear.h"
#include "gears/conjugated/conjugated_gear.h"

namespace gearsim {

namespace {
constexpr std::array<std::string_view, 2> kKeys{"corvane", "halvorn"};
}

std::unique_ptr<GearModel> MakeGear(std::string_view key) {
  if (key == "corvane") return std::make_unique<ChainGear>();
  if (key == "halvorn") return std::make_unique<ConjugatedGear>();
  return nullptr;
}

std::span<const std::string_view> GearKeys() { return kKeys; }

}  // namespace gearsim
