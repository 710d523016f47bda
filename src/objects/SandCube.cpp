#include "objects/SandCube.h"

#include "core/LevelController.h"
#include "core/PlayServices.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "objects/StageObjectUtils.h"

namespace jelly {

void SandCube::Awake() {
  falling = false;
  startPos = transform().position();
  timer = 0.0f;
}

void SandCube::SetFalling(bool value) {
  timer = 0.0f;
  falling = value;
  if (LevelController* level = world().context().Get<PlayServices>().levelController) {
    level->AddToLevelInfo("sand", false);
  }
}

void SandCube::FallImmediate(bool value) {
  timer = timeToDelay;
  falling = value;
}

bool SandCube::CanFall(float dt) {
  // Reaching the delay counts as over it, so a cube set off at the delay drops on its next frame.
  if (timer >= timeToDelay) {
    return true;
  }
  timer += dt;
  return false;
}

void SandCube::Update(float dt) {
  if (falling && CanFall(dt)) {
    FallStep(dt);
  }
}

void SandCube::FallStep(float dt) {
  transform().Translate({0.0f, -velocity * dt, 0.0f});
  if (BellowColl() || transform().position().y < kLowest) {
    falling = false;
  }
}

bool SandCube::BellowColl() {
  const auto hit = world().probes().Raycast(transform().position() + glm::vec3(0.0f, 0.5f, 0.0f),
                                            UtilsVorbel::down, 0.6f);
  if (!hit) {
    return false;
  }
  if (!hit->object->CompareTag(tags::SandCube)) {
    transform().SetPosition(hit->object->transform().position() + UtilsVorbel::up);
    stageobjects::PlaySfx(world(), kFallHitFx);
    return true;
  }
  if (SandCube* below = hit->object->GetComponent<SandCube>();
      below != nullptr && !below->falling) {
    below->FallImmediate(true);
    below->transform().Translate({0.0f, -0.1f, 0.0f});
  }
  return false;
}

void SandCube::ResetObject() {
  transform().SetPosition(startPos);
  falling = false;
}

}  // namespace jelly
