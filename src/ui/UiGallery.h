#pragma once

namespace jelly {

class GameObject;

// A developer screen ("ui-gallery") that shows every interface widget in every state, so a
// change to the toolkit or the pictures can be judged at a glance in both orientations.
class UiGallery {
 public:
  static constexpr const char* kSceneName = "ui-gallery";

  // Builds the screen under the scene's root.
  static void Build(GameObject& root);
};

}  // namespace jelly
