#pragma once

namespace jelly {

class SceneRegistry;

// Developer screens that open what a player meets only after playing, for screenshots:
// "preview-level-won" (a level just won, with its bottom banner), "preview-reward-clip" (the
// reward clip playing) and "preview-cheats" (the developer cheats open, with --developer).
class PreviewScenes {
 public:
  static void Register(SceneRegistry& registry);
};

}  // namespace jelly
