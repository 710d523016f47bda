#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "energy/JsonDateTime.h"

namespace jelly {

// The energy record of the energy file.
class Energy {
 public:
  // A stored count of exactly this switches the energy system off.
  static constexpr std::int32_t kSwitchedOff = -10;
  static constexpr std::int32_t kDefaultMax = 9;

  // `quantity` of 9, the next unit one period after `now`.
  explicit Energy(JsonDateTime now, std::int32_t quantity = kDefaultMax);

  bool switchedOff() const { return quantity == kSwitchedOff; }

  // {"quantity":9,"maxEnergy":9,"nextEnergyTime":S1,"lastEnergyTime":S2}
  std::string ToJson() const;
  // Members that are present are taken, the others are those of a new record at `now`.
  // Nullopt when the text is not a JSON object or a member is not an integer that fits.
  static std::optional<Energy> FromJson(std::string_view text, JsonDateTime now);

  std::int32_t quantity;
  std::int32_t maxEnergy = kDefaultMax;
  std::int64_t nextEnergyTime;
  std::int64_t lastEnergyTime;
};

}  // namespace jelly
