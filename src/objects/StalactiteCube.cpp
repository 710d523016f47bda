/*
 * Hangs a stalactite under the ceiling, drops it when a movable piece comes beneath and crushes
 * what it meets. ConvertForPlay places the object and links its shadow, and Awake records the
 * hanging and landing points. From then on Update either trembles and drops the stalactite or
 * watches below it. The falling flag selects between the two, and killing a player can reset the
 * object in the middle of a drop, so code after such a kill has to check the state again.
 * ResetObject returns to the recorded points.
 */
#include "objects/StalactiteCube.h"

#include <array>

#include "core/CameraShaker.h"
#include "core/IceCubeMovementManager.h"
#include "core/LevelController.h"
#include "core/MobileObjectManager.h"
#include "core/ParticlePlayer.h"
#include "core/PlayServices.h"
#include "core/PlayerMovementManager.h"
#include "core/UtilsVorbel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "objects/StageObjectUtils.h"
#include "objects/StalactiteShadow.h"

namespace jelly {

namespace {

// Reach of the probe that finds the ceiling over a stalactite placed in the editor, and the
// height it hangs at without one.
constexpr float kCeilingProbe = 30.0f;
constexpr float kNoCeilingHeight = 25.0f;

// Searches depth first and returns the first match; the object itself is not tested.
GameObject* Descendant(GameObject& object, std::string_view name) {
  for (Transform* child : object.transform().children()) {
    if (child->gameObject().name() == name) {
      return &child->gameObject();
    }
    if (GameObject* found = Descendant(child->gameObject(), name)) {
      return found;
    }
  }
  return nullptr;
}

bool IsFlat(const glm::vec3& euler) {
  return euler == glm::vec3(0.0f);
}

}  // namespace

StalactiteCube& StalactiteCube::ConvertForPlay(GameObject& object) {
  World& world = object.world();
  Transform& t = object.transform();
  // Made before the stalactite is raised, so the shadow stays at the place where the block was put
  // in the editor.
  GameObject* shadowObject =
      world.Instantiate(kShadowPath, t.position(), glm::quat(1, 0, 0, 0), t.parent());
  glm::vec3 hanging = t.position();
  const auto ceiling =
      world.probes().Raycast(hanging + glm::vec3(0.0f, 0.5f, 0.0f), UtilsVorbel::up, kCeilingProbe);
  // Hangs one unit below the surface that was hit: a ceiling met at height 12 gives 11.
  hanging.y = ceiling ? ceiling->point.y - 1.0f : kNoCeilingHeight;
  t.SetPosition(hanging);
  // Added after the move because Awake takes the current position as startPosition.
  auto& stalactite = object.AddComponent<StalactiteCube>();
  stalactite.SetShadow(shadowObject != nullptr ? shadowObject->GetComponent<StalactiteShadow>()
                                               : nullptr);
  return stalactite;
}

float StalactiteCube::StartDelay() const {
  // delayTime counts up to MaxDelayTime, so 0 means the full trembling, while starting at the
  // maximum skips it and drops at once.
  return startPosition.y <= kNoTrembleHeight ? 0.0f : MaxDelayTime;
}

void StalactiteCube::Awake() {
  if (GameObject* particles = Descendant(gameObject(), "ParticlesFall")) {
    fallParticles = particles->GetComponent<ParticlePlayer>();
  }
  if (GameObject* light = Descendant(gameObject(), "Light")) {
    lightFall = light->GetComponent<MeshRenderer>();
  }
  StopFallEffects();
  startPosition = transform().position();
  // Over a gap it has nowhere to land and falls out of the stage, straight down.
  const auto hit = world().probes().Raycast(startPosition, UtilsVorbel::down);
  floorPosition = hit ? hit->point : glm::vec3(startPosition.x, kFallOutHeight, startPosition.z);
  // The two points are kept apart because endPosition can rise during a fall, and floorPosition is
  // what a reset restores.
  endPosition = floorPosition;
  falling = false;
  delayTime = StartDelay();
  transform().SetLocalEulerAngles(
      {0.0f, 90.0f * static_cast<float>(world().random().Range(0, 4)), 0.0f});
  if (shadow != nullptr) {
    shadow->PlayStatic();
  }
}

void StalactiteCube::Update(float dt) {
  if (falling && !UtilsVorbel::Equal(transform().position(), endPosition)) {
    // The yaw chosen in Awake is carried through, so trembling and straightening alter only the
    // tilt.
    const float yaw = transform().localEulerAngles().y;
    if (delayTime < MaxDelayTime) {
      delayTime += dt;
      Random& random = world().random();
      transform().SetLocalEulerAngles(
          {static_cast<float>(random.Range(-5, 5)), yaw, static_cast<float>(random.Range(-5, 5))});
    } else {
      if (!IsFlat(transform().localEulerAngles())) {
        transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
      }
      DropStalactite(dt);
    }
    // DropStalactite may have ended the fall, by landing or through a reset; in that case the
    // watch below runs in this same frame.
    if (falling) {
      return;
    }
  }
  WatchBelow();
}

void StalactiteCube::WatchBelow() {
  // A landed stalactite rests at endPosition and is not armed again until ResetObject moves it
  // back.
  if (UtilsVorbel::Equal(transform().position(), endPosition)) {
    return;
  }
  if (!UtilsVorbel::Equal(transform().position(), startPosition)) {
    transform().SetPosition(startPosition);
  }
  const auto hit = world().probes().Raycast(transform().position(), UtilsVorbel::down);
  // Only the nearest hit counts, so a block between the stalactite and a piece shields the piece.
  if (!hit || hit->object->GetComponent<MobileObjectManager>() == nullptr) {
    return;
  }
  falling = true;
  if (shadow != nullptr) {
    shadow->PlayFalling();
  }
  if (LevelController* level = world().context().Get<PlayServices>().levelController) {
    level->AddToLevelInfo("stalactite", false);
  }
  if (fallParticles != nullptr) {
    fallParticles->Play();
  }
}

void StalactiteCube::DropStalactite(float dt) {
  if (lightFall != nullptr && !lightFall->enabled()) {
    lightFall->SetEnabled(true);
  }
  if (velocity < maxVelocity) {
    velocity += acceleration;
  }
  // Order matters: the landing point is raised before the step so that the move cannot pass a
  // block that has come below, and crushing uses the position after the step.
  LandOnWhatCameBelow();
  transform().SetPosition(
      stageobjects::MoveTowards(transform().position(), endPosition, velocity * dt));
  Crush();
  // Measured afresh because Crush may have reset the stalactite to startPosition. Within 0.1 it
  // snaps onto the end point, which makes the Equal tests elsewhere see it as landed.
  if (glm::distance(transform().position(), endPosition) < 0.1f) {
    falling = false;
    transform().SetPosition(endPosition);
    ShakeCamera();
    if (shadow != nullptr) {
      shadow->PlayHit();
    }
    StopFallEffects();
  }
}

void StalactiteCube::LandOnWhatCameBelow() {
  const glm::vec3 p = transform().position();
  const auto below = world().probes().Raycast(p + glm::vec3(0.0f, 0.5f, 0.0f), UtilsVorbel::down);
  // Pieces in the way are crushed first; a block is landed on, in the cell on top of it.
  if (!below || below->object->GetComponent<MobileObjectManager>() != nullptr ||
      below->point.y <= endPosition.y + 0.01f) {
    // The landing point only ever rises during a fall. With endPosition at height 0, a surface at
    // 0.005 is ignored, while a block top at 1 becomes the new end after rounding. The ray starts
    // 0.5 above the stalactite so that a surface level with it is still met.
    return;
  }
  endPosition = UtilsVorbel::Round(world(), {p.x, below->point.y, p.z});
}

void StalactiteCube::Crush() {
  static constexpr std::array<glm::vec3, 5> kOffsets{UtilsVorbel::forward, UtilsVorbel::right,
                                                     UtilsVorbel::back, UtilsVorbel::left,
                                                     UtilsVorbel::zero};
  // Every ray is cast from where the stalactite is now, even if an earlier hit restarted the
  // level under it.
  const glm::vec3 base = transform().position() + glm::vec3(0.0f, 0.9f, 0.0f);
  // Four rays near the edges of the cell and one in the middle. For a stalactite at height 4 they
  // run from 4.9 down to 3.7, so they reach 0.3 below its position.
  for (const glm::vec3& offset : kOffsets) {
    const auto hit = world().probes().Raycast(base + offset * 0.45f, UtilsVorbel::down, 1.2f);
    if (!hit) {
      continue;
    }
    if (auto* player = hit->object->GetComponent<PlayerMovementManager>()) {
      player->Kill();
      ShakeCamera();
      if (shadow != nullptr) {
        shadow->PlayStatic();
      }
      StopFallEffects();
      // ResetObject clears the flag, which is how a restart caused by Kill is noticed here.
      if (!falling) {
        // The level restarted under it: what the rest of the rays would meet is the new attempt.
        return;
      }
    } else if (auto* ice = hit->object->GetComponent<IceCubeMovementManager>()) {
      ice->Kill();
      ShakeCamera();
    }
  }
}

void StalactiteCube::ShakeCamera() {
  const Camera* camera = Camera::Main(world());
  Transform* rig = camera != nullptr ? camera->transform().parent() : nullptr;
  CameraShaker* shaker = rig != nullptr ? rig->gameObject().GetComponent<CameraShaker>() : nullptr;
  // The sound depends on the shaker too: without a camera, a parent for it or a CameraShaker on
  // that parent, the hit is silent.
  if (shaker == nullptr) {
    return;
  }
  shaker->Shake();
  stageobjects::PlaySfx(world(), kFallHitFx);
}

void StalactiteCube::StopFallEffects() {
  if (fallParticles != nullptr) {
    fallParticles->Stop();
  }
  if (lightFall != nullptr) {
    lightFall->SetEnabled(false);
  }
}

void StalactiteCube::ResetObject() {
  // The speed built up in the last fall has to go, or the next drop would start with it.
  velocity = kStartVelocity;
  transform().SetPosition(startPosition);
  // Discards a landing point raised by a block that came below, as that block may not be there in
  // the next attempt.
  endPosition = floorPosition;
  falling = false;
  delayTime = StartDelay();
  if (shadow != nullptr) {
    shadow->PlayStatic();
  }
  StopFallEffects();
}

Component::KeyPart StalactiteCube::WriteKey(KeyWriter& key) const {
  key.Flag(falling);
  key.Position(transform().position());
  return KeyPart::kWritten;
}

}  // namespace jelly
