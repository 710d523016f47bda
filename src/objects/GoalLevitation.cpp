/*
 * Turns the object by elapsed time, but takes its height straight from the world clock instead of
 * adding up steps.
 */
#include "objects/GoalLevitation.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/World.h"

namespace jelly {

void GoalLevitation::Update(float dt) {
  Transform& t = transform();
  t.Rotate(t.up(), kTurnSpeed * dt);
  t.SetLocalPosition({0.0f, kBob * static_cast<float>(std::sin(world().time())), 0.0f});
}

}  // namespace jelly
