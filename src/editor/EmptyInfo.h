#pragma once

#include <array>
#include <string>
#include <string_view>

#include "levelfiles/PrefabInfo.h"

namespace jelly {

// The level record of the single-cell blocks (spikes, ice cubes, ...): place and rotation; the
// container it goes under is a property of the template.
class EmptyInfo : public PrefabInfo {
 public:
  enum class HeadBoard { TRANSLATE = 0, ROTATION = 1 };

  EmptyInfo(std::string prefabPath, std::string parent)
      : PrefabInfo(std::move(prefabPath)), parent(std::move(parent)) {}

  std::string GetInfo() override { return PlacementFields(gameObject()); }
  LevelTextError SetInfo(std::string_view info) override {
    return ApplyPlacement(info, gameObject(), parent, gameObject());
  }
  void Fix() override;
  void FixPlay() override;

  const std::string& Parent() const { return parent; }

 private:
  std::string parent;
};

}  // namespace jelly
