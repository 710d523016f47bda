#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

class StartPanel;

// The tutorial hand of the first levels: once the intro has opened it slides from the player
// towards the goal, again and again, until the player touches the screen.
class SlideHandMovement final : public Component {
 public:
  // Canvas units from the player to the end of the swipe when the stage has no goal.
  static constexpr glm::vec2 kSwipe{220.0f, 0.0f};

  void Start() override;
  void Update(float dt) override;

  glm::vec2 originPos{0.0f};
  glm::vec2 endPos{0.0f};
  float velocity = 420.0f;
  glm::vec2 destination{0.0f};
  float timer = 0.0f;
  float startTimer = 0.0f;
  float limit = 1.0f;
  StartPanel* startPanel = nullptr;

 private:
  glm::vec2 position() const;
  void SetPosition(glm::vec2 p);
  bool started_ = false;
};

}  // namespace jelly
