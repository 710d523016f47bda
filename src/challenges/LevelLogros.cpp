/*
 * Converts challenge types to and from their text form through one table indexed by the enum's
 * value. Reading a type tries the table first and then a decimal number, so text written by NameOf
 * reads back as the same type.
 */
#include "challenges/LevelLogros.h"

#include <array>
#include <charconv>

namespace jelly {

namespace {

// Entry n must be the name of the enumerator with value n, since both lookups cast between index
// and type; a new type needs its name at the matching position and a higher kLastType.
constexpr std::array<std::string_view, LevelLogros::kLastType + 1> kNames{"NULL",
                                                                          "GEM",
                                                                          "TIMER",
                                                                          "MOVEMENTS",
                                                                          "CAMERA_MOVEMENTS_LESS",
                                                                          "CAMERA_MOVEMENTS",
                                                                          "ELEVATORS",
                                                                          "DIRECTIONALS",
                                                                          "TELEPORTS",
                                                                          "ICEMOVEMENTS",
                                                                          "ICEDESTROYED",
                                                                          "STALACTITE",
                                                                          "LASER_ACTIVE",
                                                                          "ALLSAND",
                                                                          "SAND",
                                                                          "GROUND_ICE_ALL",
                                                                          "GROUND_ICE_NUMBER"};

}  // namespace

std::string_view LevelLogros::NameOf(LogrosType type) {
  // A negative value wraps to a huge unsigned one, so the single bound check below rejects it too.
  const auto n = static_cast<std::size_t>(type);
  return n < kNames.size() ? kNames[n] : std::string_view{};
}

std::optional<LevelLogros::LogrosType> LevelLogros::TypeOf(std::string_view name) {
  for (std::size_t n = 0; n < kNames.size(); ++n) {
    if (kNames[n] == name) {
      return static_cast<LogrosType>(n);
    }
  }
  int number = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole text must be digits in range: "7" gives DIRECTIONALS, while "7x" stops before the
  // end, "17" exceeds kLastType and an overflowing number sets the error.
  if (error == std::errc() && end == name.data() + name.size() && number >= 0 &&
      number <= kLastType) {
    return static_cast<LogrosType>(number);
  }
  return std::nullopt;
}

}  // namespace jelly
