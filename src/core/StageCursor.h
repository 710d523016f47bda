#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

class Camera;
class GameObject;
class World;

// A gamepad's pointer on the stage, beside the level controller. The right stick moves it from
// one block a tap acts on to the next in the stick's direction on the screen (elevators, arrows,
// laser controllers and, on a co-op stage, the players); A (Enter) taps the block under it as a
// finger would, even one that other blocks hide. A touch or a click puts it away until the stick
// is used again. The interface draws it; each move ticks as the interface's focus does.
class StageCursor final : public Component {
 public:
  // No key of its own: the gamepad's pointer moves nothing.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  // How far the stick leans to move the cursor, and how far back counts as letting go.
  static constexpr float kPush = 0.6f;
  static constexpr float kRest = 0.35f;
  // A stick held out moves it on again after this, then at this pace.
  static constexpr float kRepeatDelay = 0.45f;
  static constexpr float kRepeatInterval = 0.3f;
  // Sideways distance counts this many times the distance along the stick, and nothing more
  // than this many times as far to the side as ahead is reached.
  static constexpr float kSidewaysWeight = 2.0f;
  static constexpr float kWidestSideways = 2.0f;

  void Update(float dt) override;

  // The block under the cursor; nullptr while it is put away.
  GameObject* target() const { return target_; }
  void SetTarget(GameObject* block) { target_ = block; }

  // The blocks a tap acts on, in creation order.
  static std::vector<GameObject*> Tappable(World& world);
  // The middle of a block or piece (positions are the middles of bottom faces).
  static glm::vec3 CentreOf(const GameObject& block);
  // The block of `blocks` that the stick's screen `direction` (y up) leads to from the screen
  // point `from`: the nearest ahead, sideways distance counting double; nullptr when none is.
  static GameObject* NextTarget(const Camera& view, glm::vec2 from, glm::vec2 direction,
                                const std::vector<GameObject*>& blocks);

 private:
  // Moves the cursor along the stick, starting from the selected player when it is away.
  void Step(glm::vec2 stick, const std::vector<GameObject*>& blocks);

  GameObject* target_ = nullptr;
  bool stickOut_ = false;
  float repeatIn_ = 0.0f;
};

}  // namespace jelly
