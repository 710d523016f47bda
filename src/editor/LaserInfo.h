#pragma once

#include <string>
#include <string_view>

#include "levelfiles/PrefabInfo.h"

namespace jelly {

// The level record of a laser block: the block's place and the rotation of the emitter child
// that carries the `Laser` (the block itself never turns). The container it goes under is a
// property of the template.
class LaserInfo : public PrefabInfo {
 public:
  enum class HeadBoard { TRANSLATE = 0, ROTATION = 1 };

  LaserInfo(std::string prefabPath, std::string parent)
      : PrefabInfo(std::move(prefabPath)), parent(std::move(parent)) {}

  std::string GetInfo() override;
  LevelTextError SetInfo(std::string_view info) override;
  // The laser rests at the angles it was built with.
  void Fix() override;
  void FixPlay() override;

  const std::string& Parent() const { return parent; }

 private:
  // The object carrying the `Laser`; the block itself when there is none.
  GameObject& Emitter() const;

  std::string parent;
};

}  // namespace jelly
