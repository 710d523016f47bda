#pragma once

#include <optional>
#include <string_view>

namespace jelly {

// The two challenges of a campaign level: each a type and a target. The level earns its second
// star for the first challenge and its third for the second.
struct LevelLogros {
  enum class LogrosType {
    NULL_LOGRO = 0,  // never met
    GEM = 1,
    TIMER = 2,
    MOVEMENTS = 3,
    CAMERA_MOVEMENTS_LESS = 4,
    CAMERA_MOVEMENTS = 5,
    ELEVATORS = 6,
    DIRECTIONALS = 7,
    TELEPORTS = 8,
    ICEMOVEMENTS = 9,
    ICEDESTROYED = 10,
    STALACTITE = 11,
    LASER_ACTIVE = 12,
    ALLSAND = 13,
    SAND = 14,
    GROUND_ICE_ALL = 15,
    GROUND_ICE_NUMBER = 16,
  };
  static constexpr int kLastType = 16;

  // "NULL", "GEM", ... as the types are written in challenge files.
  static std::string_view NameOf(LogrosType type);
  // The type of a name (exact letters) or of its number; nullopt for anything else.
  static std::optional<LogrosType> TypeOf(std::string_view name);

  LogrosType firstLogroType = LogrosType::NULL_LOGRO;
  int firstLogroValue = 0;
  LogrosType secondLogroType = LogrosType::NULL_LOGRO;
  int secondLogroValue = 0;

  bool operator==(const LevelLogros&) const = default;
};

}  // namespace jelly
