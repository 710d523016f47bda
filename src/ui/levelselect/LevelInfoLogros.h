#pragma once

#include "challenges/LevelLogros.h"
#include "engine/Component.h"

namespace jelly {

// What a level button knows of its level for the info panel: the two challenges.
class LevelInfoLogros final : public Component {
 public:
  LevelLogros logros;

  bool UsesFrameHooks() const override { return false; }
};

}  // namespace jelly
