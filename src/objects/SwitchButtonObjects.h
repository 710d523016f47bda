#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

class SwitchButton;

// An object that slides between where it starts and `travel` away from there: out while its
// switch is on, back while it is off. It moves a fixed distance per frame, set from the frame
// time of the frame it starts in.
class SwitchButtonObjects : public Component {
 public:
  SwitchButtonObjects(SwitchButton* switchButton, const glm::vec3& travel)
      : switchButton(switchButton), travel(travel) {}

  const glm::vec3& Destination() const { return destination; }
  float Step() const { return step; }

  void Start() override;
  void Update(float dt) override;

 private:
  SwitchButton* switchButton;
  glm::vec3 originPosition{0.0f};
  glm::vec3 travel;
  glm::vec3 endPosition{0.0f};
  glm::vec3 destination{0.0f};
  int velocity = 2;
  float step = 0.0f;
};

}  // namespace jelly
