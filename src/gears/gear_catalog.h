// The gears a program or tool can be built on, by key.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "model/gear_model.h"

namespace gearsim {

// "corvane" (chain-driven) or "halvorn" (conjugated); nullptr for any other key.
std::unique_ptr<GearModel> MakeGear(std::string_view key);
std::span<const std::string_view> GearKeys();

}  // namespace gearsim
