#include "objects/SandCube.h"

#include "core/LevelController.h"
#include "core/PlayServices.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/Transform.h"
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
  const auto hit = ProbeBelow();
  if (!hit) {
    return false;
  }
  SandCube* below = hit->object->GetComponent<SandCube>();
  if (!hit->object->CompareTag(tags::SandCube) || below == nullptr) {
    LandOn(*hit->object);
    return true;
  }
  if (below->falling) {
    return false;
  }
  // Resting sand that stands on something holds: this cube settles on it. Pushing it instead
  // would snap it back onto its support every frame while this one sank into it.
  if (below->Supported()) {
    LandOn(*hit->object);
    return true;
  }
  below->FallImmediate(true);
  below->transform().Translate({0.0f, -0.1f, 0.0f});
  return false;
}

std::optional<RayHit> SandCube::ProbeBelow() const {
  return world().probes().Raycast(transform().position() + glm::vec3(0.0f, 0.5f, 0.0f),
                                  UtilsVorbel::down, 0.6f);
}

void SandCube::LandOn(GameObject& ground) {
  transform().SetPosition(ground.transform().position() + UtilsVorbel::up);
  stageobjects::PlaySfx(world(), kFallHitFx);
}

bool SandCube::Supported() const {
  // Down the column of resting sand to what carries it; a column is at most a stage high.
  const SandCube* cube = this;
  for (int depth = 0; depth < kMaxColumn; ++depth) {
    const auto hit = cube->ProbeBelow();
    if (!hit) {
      return false;
    }
    const SandCube* next = hit->object->GetComponent<SandCube>();
    if (!hit->object->CompareTag(tags::SandCube) || next == nullptr) {
      return true;
    }
    if (next->falling) {
      return false;
    }
    cube = next;
  }
  return true;
}

void SandCube::ResetObject() {
  transform().SetPosition(startPos);
  falling = false;
}

Component::KeyPart SandCube::WriteKey(KeyWriter& key) const {
  key.Flag(falling);
  key.Position(transform().position());
  return KeyPart::kWritten;
}

}  // namespace jelly
