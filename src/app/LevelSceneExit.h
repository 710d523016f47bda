#pragma once

#include "engine/Component.h"

namespace jelly {

class LevelManager;

// How a campaign level is left until its own screens (pause and level complete) come: the back
// key goes back to the world's level selection, and so does a tap once the level is won.
class LevelSceneExit final : public Component {
 public:
  explicit LevelSceneExit(LevelManager& level) : level_(level) {}

  void Update(float dt) override;

 private:
  LevelManager& level_;
};

}  // namespace jelly
