#pragma once

namespace jelly::test {

// One frame of the game's 60 Hz step, as the tests advance a world.
inline constexpr float kFrameStep = 1.0f / 60.0f;

}  // namespace jelly::test
