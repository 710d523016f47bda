/*
 * Converts the energy record to and from JSON text, and builds new records whose two stamps come
 * from one moment.
 */
#include "energy/Energy.h"

#include <nlohmann/json.hpp>

#include "energy/EnergyTimer.h"
#include "savefiles/JsonMembers.h"

namespace jelly {

// With a restore period of 10 minutes, nextEnergyTime lies 6,000,000,000 ticks after
// lastEnergyTime, unless the addition saturates.
Energy::Energy(JsonDateTime now, std::int32_t quantity)
    : quantity(quantity),
      nextEnergyTime(EnergyTimer::AddDuration(now).value),
      lastEnergyTime(now.value) {}

std::string Energy::ToJson() const {
  return JsonMembers::Object({{"quantity", std::to_string(quantity)},
                              {"maxEnergy", std::to_string(maxEnergy)},
                              {"nextEnergyTime", std::to_string(nextEnergyTime)},
                              {"lastEnergyTime", std::to_string(lastEnergyTime)}});
}

std::optional<Energy> Energy::FromJson(std::string_view text, JsonDateTime now) {
  const auto json = JsonMembers::Parse(text);
  Energy energy(now);
  // The chain stops at the first member that fails, and the partly filled record is then dropped
  // whole.
  if (!json || !JsonMembers::Take(*json, "quantity", energy.quantity) ||
      !JsonMembers::Take(*json, "maxEnergy", energy.maxEnergy) ||
      !JsonMembers::Take(*json, "nextEnergyTime", energy.nextEnergyTime) ||
      !JsonMembers::Take(*json, "lastEnergyTime", energy.lastEnergyTime)) {
    return std::nullopt;
  }
  return energy;
}

}  // namespace jelly
