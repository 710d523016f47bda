/*
 * Throws fragments apart, waits for them to rest, then shrinks them away and destroys the object.
 * AddImpulse only stores the push, which Start turns into a force on each fragment. The remaining
 * FragmentBody components serve as the state: while Update finds one, the timer does not run, and
 * once none is left it counts up to timeToDisapear before SinkAway takes over.
 */
#include "effects/MubbleSplash.h"

#include <algorithm>

#include "effects/FragmentBody.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

namespace {

constexpr float kLowest = -30.0f;

void ScaleDescendants(const Transform& t, const Transform& skip, const glm::vec3& s) {
  for (Transform* child : t.children()) {
    // The skipped transform keeps its scale, but its own children are still visited.
    if (child != &skip) {
      child->SetLocalScale(s);
    }
    ScaleDescendants(*child, skip, s);
  }
}

}  // namespace

void MubbleSplash::AddImpulse(const glm::vec3& dir, int f) {
  Random& random = world().random();
  force = f;
  impulse = dir + glm::vec3(random.Range(-0.15f, 0.15f), random.Range(-0.15f, 0.15f),
                            random.Range(-0.15f, 0.15f));
}

void MubbleSplash::Start() {
  // After AddImpulse, which the killer calls right after creating the splash.
  Random& random = world().random();
  // Moving the centre back by the impulse adds the impulse to every fragment's push: one at (0,
  // 0.5, 0) from an unturned, unscaled root is thrown by exactly impulse * force.
  const glm::vec3 centre = transform().position() + glm::vec3(0.0f, 0.5f, 0.0f) - impulse;
  for (FragmentBody* body : gameObject().GetComponentsInChildren<FragmentBody>()) {
    Transform& t = body->transform();
    t.SetLocalScale(t.localScale() - glm::vec3(random.Range(0.0f, 0.1f)));
    body->AddForce((t.position() - centre) * static_cast<float>(force));
    body->AddTorque(glm::vec3(static_cast<float>(random.Range(0, 359))));
  }
  disapearPos = transform().position() - glm::vec3(0.0f, 0.3f, 0.0f);
  timer = 0.0f;
}

bool MubbleSplash::SettleFragments() {
  const std::vector<FragmentBody*> bodies = gameObject().GetComponentsInChildren<FragmentBody>();
  for (FragmentBody* body : bodies) {
    // A fragment that misses the stage would fall for ever and hold up the ending.
    if (body->transform().position().y < kLowest) {
      world().DestroyImmediate(body->gameObject());
    } else if (body->sleeping()) {
      world().DestroyComponent(*body);
    }
  }
  // Tells of the bodies found before the removals, so the timer starts one update after the last
  // one goes.
  return !bodies.empty();
}

void MubbleSplash::Update(float dt) {
  if (SettleFragments()) {
    return;
  }
  timer += dt;
  if (timer >= timeToDisapear) {
    SinkAway(dt);
  }
}

void MubbleSplash::SinkAway(float dt) {
  Transform& self = transform();
  Transform* first = self.childCount() > 0 ? self.GetChild(0) : nullptr;
  // The first child stands for all the fragments; with none left, the splash ends at once.
  if (first == nullptr || first->localScale().x <= 0.0f) {
    world().Destroy(gameObject());
    return;
  }
  const glm::vec3 s = glm::max(first->localScale() - glm::vec3(0.5f * dt), glm::vec3(0.0f));
  first->SetLocalScale(s);
  ScaleDescendants(self, *first, s);
  const glm::vec3 to = disapearPos - self.position();
  const float step = 0.1f * dt;
  // Snapping within one step also keeps a zero vector from being normalized.
  self.SetPosition(glm::length(to) <= step ? disapearPos
                                           : self.position() + glm::normalize(to) * step);
}

}  // namespace jelly
