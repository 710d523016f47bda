/*
 * Tilts the view at random while a timer runs, then levels it. Calling Shake again midway restarts
 * the timer.
 */
#include "effects/CameraShake.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

void CameraShake::Shake() {
  timeSineShake = 0.0f;
  shake = true;
}

void CameraShake::Update(float dt) {
  if (!shake) {
    return;
  }
  Transform& self = transform();
  const float yaw = self.localEulerAngles().y;
  if (timeSineShake < kDuration) {
    Random& random = world().random();
    self.SetLocalEulerAngles({random.Range(-1.0f, 1.0f), yaw, random.Range(-1.0f, 1.0f)});
    // Counted after the tilt, so even one long frame shows a jolt before the next levels it.
    timeSineShake += dt;
  } else {
    shake = false;
    self.SetLocalEulerAngles({0.0f, yaw, 0.0f});
  }
}

}  // namespace jelly
