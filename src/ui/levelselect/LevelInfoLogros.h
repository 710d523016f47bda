#pragma once

#include <string>

#include "challenges/LevelLogros.h"
#include "engine/Component.h"

namespace jelly {

// What a level button knows of its level for the info panel: the two challenges and where its
// picture is (empty when it has none).
class LevelInfoLogros final : public Component {
 public:
  LevelLogros logros;
  std::string picture;

  bool UsesFrameHooks() const override { return false; }
};

}  // namespace jelly
