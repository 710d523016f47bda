#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

class Transform;

// A pulsing marker over an object: its model (the first child) hangs 5 units towards the
// camera so the stage never hides it, facing as the camera does, while the marker's scale
// swings between 0.5 and 1.5. It goes as soon as the marked object moves or the marker turns.
class CircleMovement : public Component {
 public:
  explicit CircleMovement(Transform* linked) : linked(linked) {}

  void Awake() override;
  void Update(float dt) override;

  float maximum = 1.5f;
  float limit = 1.0f;

 private:
  // The model: turned as the camera is, pulled towards it. False when there is no camera.
  bool PlaceModel();

  bool growing = true;
  Transform* linked;
  glm::vec3 linkPos{0.0f};
  glm::vec3 linkRot{0.0f};
};

}  // namespace jelly
