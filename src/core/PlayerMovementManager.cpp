#include "core/PlayerMovementManager.h"

#include "core/GoalIdentity.h"
#include "core/LevelController.h"
#include "core/PlayServices.h"
#include "core/SfxPlayer.h"
#include "core/SoftBodyJoint.h"
#include "core/UtilsVorbel.h"
#include "engine/Context.h"
#include "engine/GameObject.h"

namespace jelly {

namespace {

// Below this height the player has fallen off the stage.
constexpr float kFallLimit = -13.0f;

}  // namespace

bool PlayerMovementManager::IsOwnGoal(const GameObject& block) const {
  const GoalIdentity* goal = block.GetComponent<GoalIdentity>();
  return block.CompareTag(tags::GoalCube) && goal != nullptr && goal->GoalId() == id;
}

void PlayerMovementManager::Awake() {
  MobileObjectManager::Awake();
  container = transform().parent();
  UtilsVorbel::LevelOrigin(world(), position());
  startPosition = position();
  reset = true;
}

void PlayerMovementManager::Update(float dt) {
  if (reset) {
    // Grows in from nothing in a third of a second; no move meanwhile.
    path.clear();
    const glm::vec3 scale = transform().localScale();
    if (scale.x < 1.0f) {
      transform().SetLocalScale(scale + glm::vec3(3.0f) * dt);
    } else {
      transform().SetLocalScale(glm::vec3(1.0f));
      reset = false;
    }
  } else if (Falling()) {
    Fall();
  } else if (!path.empty()) {
    CalulateMovement();
  }
  if (position().y < kFallLimit && context().Get<PlayServices>().levelController) {
    PlaySFX(audioFx);
    RestartLevel();
  }
}

bool PlayerMovementManager::InitPath() {
  checkPlatoform = GetCurrentPlatform();
  if (checkPlatoform == nullptr) {
    return false;
  }
  if (checkPlatoform->CompareTag(tags::TeleportCube)) {
    // The teleport acts at once.
    AddNode(position(), Node::Types::Teleport, checkPlatoform, true);
    AddToLevelInfo("movements");
    return false;
  }
  if (checkPlatoform->CompareTag(tags::IceCube)) {
    return HavePath(pathDirection, false);
  }
  return true;
}

void PlayerMovementManager::EndPath() {
  path.clear();
  MobileObjectManager::EndPath();
}

bool PlayerMovementManager::DirectionalEffect(const Node& node) {
  PlaySFX(directionalFx);
  return MobileObjectManager::DirectionalEffect(node);
}

void PlayerMovementManager::RampEffect(const glm::vec3& /*rampDir*/) {
  const float yaw = transform().eulerAngles().y;
  const bool goingDown = path.size() > 1 && path[0].Position().y > path[1].Position().y;
  transform().SetEulerAngles({0.0f, yaw, goingDown ? 45.0f : -45.0f});
}

void PlayerMovementManager::RampEnd() {
  const std::optional<RayHit> hit =
      Probe(position() + UtilsVorbel::up * 0.5f - 0.2f * pathDirection, pathDirection, 0.5f);
  if (hit && hit->object != &gameObject()) {
    if (MobileObjectManager* other = PieceOf(hit->object)) {
      // A piece right after the ramp is pushed on, and the player follows it.
      Push(*other, pathDirection);
      path.clear();
      AddNode(position(), Node::Types::Normal, true);
      AddNode(other->transform().position(), Node::Types::Normal, true);
    } else if (!IsOwnGoal(*hit->object)) {
      // A wall right after the ramp: back down the ramp. The player's own goal there is no
      // wall: the path already ends in it.
      EndRampHit(*hit->object, -pathDirection);
    }
  }
  transform().SetEulerAngles({0.0f, transform().eulerAngles().y, 0.0f});
}

void PlayerMovementManager::MoveImmediate(const glm::vec3& pos) {
  if (container == nullptr) {
    SetPosition(UtilsVorbel::Round(world(), pos));
    return;
  }
  // The soft-body visual travels with the player: move the container and both follow.
  Transform* visual = container->childCount() > 0 ? container->GetChild(0) : nullptr;
  if (visual == &transform()) {
    visual = nullptr;
  }
  transform().SetParent(nullptr, true);
  if (visual != nullptr) {
    visual->SetParent(nullptr, true);
  }
  container->SetPosition(position());
  if (visual != nullptr) {
    visual->SetParent(container, true);
  }
  transform().SetParent(container, true);
  container->SetPosition(pos);
  SetPosition(UtilsVorbel::Round(world(), position()));
}

std::string_view PlayerMovementManager::SplashPath() const {
  return id == 1 ? "Prefabs/Effects/MubbleSplashCoop" : "Prefabs/Effects/MubbleSplash";
}

void PlayerMovementManager::Kill(const glm::vec3& direction) {
  Splash(SplashPath(),
         UtilsVorbel::Normalize(IsMoving() ? direction + 0.5f * pathDirection : direction), 350);
}

void PlayerMovementManager::Kill() {
  Splash(SplashPath(), UtilsVorbel::zero, 1000);
}

void PlayerMovementManager::Dead() {
  Splash("Prefabs/Effects/MubbleSplash", pathDirection, 200);
}

void PlayerMovementManager::Splash(std::string_view effect, const glm::vec3& impulse, int force) {
  // Once the level is won, spikes rising beside the goal or a beam swept over the jelly on its
  // way in must not start it over.
  const LevelController* controller = context().Get<PlayServices>().levelController;
  if (controller != nullptr && controller->Ended()) {
    return;
  }
  PlaySFX(audioFx);
  SpawnSplash(effect, impulse, force);
  RestartLevel();
}

void PlayerMovementManager::RestartLevel() {
  if (LevelController* controller = context().Get<PlayServices>().levelController) {
    controller->RepeatLevel();
  } else {
    // Nothing restarts: the move ends where the player died.
    EndPath();
  }
}

void PlayerMovementManager::PlaySFX(std::string_view audioEvent) {
  if (SfxPlayer* player = context().Get<PlayServices>().sfxPlayer) {
    player->PlaySFX(audioEvent);
  }
}

std::vector<SoftBodyJoint*> PlayerMovementManager::Joints() const {
  Transform* parent = transform().parent();
  return parent != nullptr ? parent->gameObject().GetComponentsInChildren<SoftBodyJoint>()
                           : std::vector<SoftBodyJoint*>{};
}

void PlayerMovementManager::Smash() {
  for (SoftBodyJoint* joint : Joints()) {
    joint->AddSmash();
  }
}

void PlayerMovementManager::Impulse(const glm::vec3& dir) {
  for (SoftBodyJoint* joint : Joints()) {
    joint->FirstImpulse(dir);
  }
}

void PlayerMovementManager::ResetObject() {
  // Back to the start, shrunk to nothing, growing in again.
  ClearMove();
  transform().SetLocalScale(glm::vec3(0.0f));
  MoveImmediate(startPosition);
  onGoal = false;
  // A death between a ramp's end and the next node must not leave the first slide after the
  // restart blind to the pieces it meets.
  lastEndRamp = false;
  reset = true;
}

}  // namespace jelly
