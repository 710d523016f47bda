/*
 * Takes a goal from the moment a player enters its trigger to the end of the level. OnTriggerEnter
 * marks the goal, starts the Closing routine and checks the other goals at once, so the level can
 * end while the model is still shrinking. Awake finds the model and the particles that the routine
 * and ResetObject both work on.
 */
#include "objects/Goal.h"

#include <algorithm>

#include "core/LevelManager.h"
#include "core/LevelServices.h"
#include "core/ParticlePlayer.h"
#include "core/PlayServices.h"
#include "core/SfxPlayer.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "objects/GoalLevitation.h"

namespace jelly {

namespace {

// Where the model rises to, and how fast it gets there and shrinks (share per second).
constexpr glm::vec3 kRisen{0.0f, 2.0f, 0.0f};
constexpr float kCloseRate = 3.0f;
// Degrees per frame: the closing turn is tied to frames, not to time.
constexpr float kClosingTurn = 10.0f;
// Below this share of its size the model is gone.
constexpr float kVanish = 0.1f;

}  // namespace

void Goal::Awake() {
  gameObject().SetLayer(Layers::kResetObjects);
  if (GoalLevitation* model = gameObject().GetComponentInChildren<GoalLevitation>(true)) {
    goalObject = &model->gameObject();
  } else {
    world().log().Warning("Goal " + gameObject().name() + " has no levitating model");
  }
  particles = gameObject().GetComponentInChildren<ParticlePlayer>(true);
}

void Goal::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(tags::Player) || onGoal) {
    return;
  }
  // Set before the scan below, which also visits this goal and would otherwise stop at it.
  onGoal = true;
  GoalAnimation();
  for (const Goal* goal : world().FindObjectsOfType<Goal>()) {
    if (!goal->IsOnGoal()) {
      return;
    }
  }
  if (LevelManager* level = world().FindObjectOfType<LevelManager>()) {
    level->AddToLevelInfo("goal");
    level->PlayerEnd(world().context().Get<LevelServices>().sceneName);
  }
}

void Goal::GoalAnimation() {
  animation = StartRoutine(Closing());
}

Routine Goal::Closing() {
  if (SfxPlayer* sfx = world().context().Get<PlayServices>().sfxPlayer) {
    sfx->PlaySFX("AudioEvents/Jingle");
  }
  // Without a model the routine ends after the jingle, but the goal still counts as entered.
  if (goalObject == nullptr) {
    co_return;
  }
  if (GoalLevitation* levitation = Levitation()) {
    levitation->SetEnabled(false);
  }
  Transform& model = goalObject->transform();
  // Blending alone only nears zero, so the snap below kVanish is what ends the loop. At 60 frames
  // per second f is 0.05: from height 0 the model passes 1 on the 14th frame and starts to shrink.
  while (model.localScale().x > 0.0f) {
    co_await NextFrame{};
    // The clamp makes a frame longer than a third of a second land on the target instead of
    // overshooting it.
    const float f = std::clamp(kCloseRate * world().deltaTime(), 0.0f, 1.0f);
    model.SetLocalPosition(glm::mix(model.localPosition(), kRisen, f));
    if (model.localPosition().y > 1.0f) {
      model.SetLocalScale(glm::mix(model.localScale(), glm::vec3(0.0f), f));
    }
    model.Rotate(UtilsVorbel::up, kClosingTurn);
    if (model.localScale().x < kVanish) {
      model.SetLocalScale(glm::vec3(0.0f));
    }
  }
  SetParticles(false);
}

void Goal::ResetObject() {
  // Stopped first, or a routine still waiting for its next frame would go on shrinking the
  // restored model.
  StopRoutine(animation);
  animation = 0;
  onGoal = false;
  if (goalObject != nullptr) {
    goalObject->transform().SetLocalScale(glm::vec3(1.0f));
    goalObject->transform().SetLocalPosition(glm::vec3(0.0f));
    if (GoalLevitation* levitation = Levitation()) {
      levitation->SetEnabled(true);
    }
  }
  SetParticles(true);
}

GoalLevitation* Goal::Levitation() const {
  return goalObject != nullptr ? goalObject->GetComponent<GoalLevitation>() : nullptr;
}

void Goal::SetParticles(bool playing) {
  if (particles == nullptr) {
    return;
  }
  if (playing) {
    particles->Play();
  } else {
    particles->Stop();
  }
}

}  // namespace jelly
