#pragma once

#include "core/GoalIdentity.h"
#include "engine/Component.h"

namespace jelly {

// Carries the id of a goal cube on the goal template until the goal's own behaviour takes over.
class GoalMarker : public Component, public GoalIdentity {
 public:
  explicit GoalMarker(int id = 0) : id_(id) {}
  int GoalId() const override { return id_; }
  void SetGoalId(int id) { id_ = id; }

 private:
  int id_;
};

}  // namespace jelly
