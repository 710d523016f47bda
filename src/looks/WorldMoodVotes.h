#pragma once

#include <array>

namespace jelly {

// How many ground and ramp blocks of each world a stage holds (in its world's context): the
// stage takes the mood of the world most of its blocks belong to.
struct WorldMoodVotes {
  std::array<int, 3> blocks{};
  int shown = -1;
};

}  // namespace jelly
