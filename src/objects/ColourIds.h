#pragma once

#include <array>
#include <cstddef>

#include <glm/glm.hpp>

#include "objects/StageObjectUtils.h"

namespace jelly {

// The materials of the colour circuits that link pressure buttons, stone doors and elevators
// (ids 0 to 4). A material is the tint the renderer draws a mesh with.
class ColourIds {
 public:
  static constexpr int kCount = stageobjects::kColourCount;
  using Materials = std::array<glm::vec4, kCount>;
  using Markers = std::array<glm::vec4, kCount - 1>;

  // Lowered or idle, and raised or pressed, per id.
  static const Materials& Idle();
  static const Materials& Active();
  // The elevator's markers for ids 1 to 4 (id 0 shows none).
  static const Markers& ElevatorMarkers();

  // The material of `id`, or nullptr for an id with none (a level text may hold any number).
  template <std::size_t N>
  static const glm::vec4* Of(const std::array<glm::vec4, N>& mats, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < N ? &mats[static_cast<std::size_t>(id)]
                                                       : nullptr;
  }
};

}  // namespace jelly
