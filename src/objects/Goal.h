#pragma once

#include "core/GoalIdentity.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace jelly {

class GoalLevitation;
class ParticlePlayer;

// A goal cube: when its player enters it, its model rises, turns and shrinks away; once every
// goal of the stage is entered, the level is complete.
class Goal : public Component, public GoalIdentity {
 public:
  // No key of its own: the piece in it says whether it is entered.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  explicit Goal(int id = 0) : id(id) {}

  int GoalId() const override { return id; }
  void SetGoalId(int value) { id = value; }
  bool IsOnGoal() const { return onGoal; }
  GameObject* GoalObject() const { return goalObject; }

  // Starts the closing animation.
  void GoalAnimation();
  void ResetObject() override;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Routine Closing();
  GoalLevitation* Levitation() const;
  void SetParticles(bool playing);

  int id;
  bool onGoal = false;
  GameObject* goalObject = nullptr;
  ParticlePlayer* particles = nullptr;
  RoutineId animation = 0;
};

}  // namespace jelly
