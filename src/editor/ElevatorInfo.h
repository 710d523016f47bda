#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "editor/PlacedInfo.h"

namespace jelly {

// The level record of an elevator: place, rotation, container, and through its editor part
// the two ends of its travel and its colour group. Built for play, it becomes a moving
// elevator with that travel.
class ElevatorInfo : public PlacedInfo {
 public:
  enum class HeadBoard { TRANSLATE = 0, ROTATION = 1, PARENT = 2, ORIGIN = 3, END = 4, ID = 5 };
  static constexpr std::array<std::string_view, 6> kHeadBoard{"TRANSLATE", "ROTATION", "PARENT",
                                                              "ORIGIN",    "END",      "ID"};

  using PlacedInfo::PlacedInfo;

  std::string GetInfo() override;
  LevelTextError SetInfo(std::string_view info) override;
  void FixPlay() override;

  const glm::vec3& OrigenPos() const { return origenPos; }
  const glm::vec3& EndPos() const { return endPos; }

 private:
  glm::vec3 origenPos{0.0f};
  glm::vec3 endPos{0.0f};
};

}  // namespace jelly
