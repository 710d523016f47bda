#pragma once

#include <string>
#include <string_view>

#include "core/UtilsVorbel.h"
#include "levelfiles/PrefabInfo.h"

namespace jelly {

// The level record of a goal cube: place and rotation, always under the stage root. Which
// player the goal belongs to is a property of the template.
class GoalInfo : public PrefabInfo {
 public:
  enum class HeadBoard { TRANSLATE = 0, ROTATION = 1 };

  GoalInfo(std::string prefabPath, int id) : PrefabInfo(std::move(prefabPath)), id(id) {}

  int GoalId() const { return id; }

  std::string GetInfo() override { return PlacementFields(gameObject()); }
  LevelTextError SetInfo(std::string_view info) override {
    return ApplyPlacement(info, gameObject(), containers::LevelObjects, gameObject());
  }
  void FixPlay() override;

 private:
  int id;
};

}  // namespace jelly
