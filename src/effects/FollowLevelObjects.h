#pragma once

#include "engine/Component.h"

namespace jelly {

class Transform;

// Keeps its object where the stage container is, so decorations move with the stage.
class FollowLevelObjects : public Component {
 public:
  explicit FollowLevelObjects(Transform* lObjects) : lObjects(lObjects) {}

  void Update(float dt) override;

 private:
  Transform* lObjects;
};

}  // namespace jelly
