/*
 * Grid helpers for the play code: direction numbers to unit vectors and back, snapping of
 * positions, and level labels. LevelOrigin stores a position's fractional offsets in the world's
 * context, and the Round that takes a world reads them back, so LevelOrigin has to run first;
 * until then the origin is zero and snapping goes to whole units. RoundValue does the snapping,
 * one axis at a time.
 */
#include "core/UtilsVorbel.h"

#include <array>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/World.h"

namespace jelly {

namespace {

// Float equality with a tolerance relative to the operands' size.
bool Approximately(float a, float b) {
  // The tiny floor keeps the tolerance above zero when both operands are zero, where the strict
  // comparison would otherwise fail.
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) <
         std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

struct WorldPrefix {
  std::string_view prefix;
  // Added to the number found in the level's name; a hard world shares the offset of its normal
  // one and differs by the "1-" in front.
  int offset;
  bool hard;
};

constexpr std::array<WorldPrefix, 6> kPrefixes{{{"forestlevels", 0, false},
                                                {"icelevels", 24, false},
                                                {"desertlevels", 48, false},
                                                {"foresthard", 0, true},
                                                {"icehard", 24, true},
                                                {"deserthard", 48, true}}};

}  // namespace

glm::vec3 UtilsVorbel::GetDirection(int dir) {
  switch (dir) {
    case FORWARD:
      return forward;
    case RIGHT:
      return right;
    case BACK:
      return back;
    case LEFT:
      return left;
    default:
      return zero;
  }
}

// A vector that is none of the four, such as up or a diagonal, gives MAX, which the overload above
// turns back into zero.
UtilsVorbel::Direction UtilsVorbel::GetDirection(const glm::vec3& dir) {
  if (Equal(dir, forward)) {
    return FORWARD;
  }
  if (Equal(dir, right)) {
    return RIGHT;
  }
  if (Equal(dir, back)) {
    return BACK;
  }
  if (Equal(dir, left)) {
    return LEFT;
  }
  return MAX;
}

glm::vec3 UtilsVorbel::Round(World& world, const glm::vec3& toRound) {
  return Round(toRound, world.context().Get<Origin>().origin);
}

glm::vec3 UtilsVorbel::Round(const glm::vec3& toRound, const glm::vec3& origin) {
  return {RoundValue(toRound.x, origin.x), RoundValue(toRound.y, origin.y),
          RoundValue(toRound.z, origin.z)};
}

// Works on the magnitude and puts the sign back, so both sides of zero mirror each other. Only a
// seed of about 0.5 selects the half-unit grid; other seeds snap to whole units.
float UtilsVorbel::RoundValue(float value, float seed) {
  const float s = value >= 0.0f ? 1.0f : -1.0f;
  const float a = std::fabs(value);
  if (Approximately(seed, 0.5f)) {
    // A half-unit grid: every coordinate goes to the middle of its unit interval.
    if (std::fmod(a, 0.5f) != 0.0f) {
      // 2.3 becomes 2.5 and -2.3 becomes -2.5; exact multiples of a half skip this and stay
      // unchanged.
      return s * (std::floor(a) + 0.5f);
    }
    return value;
  }
  const float frac = std::fmod(a, 1.0f);
  if (frac == 0.0f) {
    return value;
  }
  // Half-way values go towards zero.
  return frac > 0.5f ? s * std::ceil(a) : s * std::floor(a);
}

void UtilsVorbel::LevelOrigin(World& world, const glm::vec3& v) {
  world.context().Get<Origin>().origin = {std::fabs(std::fmod(v.x, 1.0f)),
                                          std::fabs(std::fmod(v.y, 1.0f)),
                                          std::fabs(std::fmod(v.z, 1.0f))};
}

// Adds the world's offset to the first run of digits: "icelevels_5" gives "29" and "deserthard_3"
// gives "1-51". Without digits the number counts as 0; an unknown prefix adds nothing.
std::string UtilsVorbel::GetLevelNumbre(std::string_view levelName) {
  std::size_t first = 0;
  while (first < levelName.size() && !std::isdigit(static_cast<unsigned char>(levelName[first]))) {
    ++first;
  }
  int n = 0;
  // Level numbers are small; a longer run of digits is cut rather than overflowed.
  for (std::size_t i = first; i < levelName.size() && n < 100000000; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(levelName[i]))) {
      break;
    }
    // n is below 100000000 on entry, so it ends at 999999999 at most and still fits an int with
    // the offset added.
    n = n * 10 + (levelName[i] - '0');
  }
  const std::string_view prefix = levelName.substr(0, levelName.find('_'));
  int offset = 0;
  bool hard = false;
  for (const WorldPrefix& p : kPrefixes) {
    if (p.prefix == prefix) {
      offset = p.offset;
      hard = p.hard;
    }
  }
  const std::string number = std::to_string(n + offset);
  return hard ? "1-" + number : number;
}

bool UtilsVorbel::Equal(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  // Comparing squared lengths saves a square root; the limit amounts to a distance of 1e-5.
  return glm::dot(d, d) < 1e-10f;
}

glm::vec3 UtilsVorbel::Normalize(const glm::vec3& v) {
  const float length = glm::length(v);
  return length < 1e-5f ? zero : v / length;
}

}  // namespace jelly
