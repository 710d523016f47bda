#pragma once

namespace jelly {

class SceneRegistry;

// Developer screens that open the advertisements as a player meets them, for screenshots:
// "preview-level-won" (a level just won, with its bottom banner) and "preview-reward-clip"
// (the reward clip playing).
class AdsPreviewScenes {
 public:
  static void Register(SceneRegistry& registry);
};

}  // namespace jelly
