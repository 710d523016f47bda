#include "objects/TeleportFX.h"

#include "core/UtilsVorbel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

namespace {

constexpr glm::vec3 kOnTop{0.0f, 1.0f, 0.0f};
// Just above the top face, where the edge of a teleport is seen.
constexpr glm::vec3 kTopEdge{0.0f, 1.01f, 0.0f};
// How far off a line on the screen two teleports still count as touching.
constexpr float kAlignment = 0.1f;
// A piece standing on a teleport stands for the teleport itself.
constexpr float kStandingOn = 1.1f;

// The first thing a ray along the view meets is `block`, or a piece standing on it.
bool SeesFirst(const World& world, const glm::vec3& origin, const glm::vec3& n,
               const GameObject& block) {
  const std::optional<RayHit> hit = world.probes().Raycast(origin, n);
  if (!hit) {
    return false;
  }
  const GameObject& seen = *hit->object;
  if (&seen == &block) {
    return true;
  }
  return (seen.CompareTag(tags::Player) || seen.CompareTag(tags::IceCube)) &&
         glm::distance(seen.transform().position(), block.transform().position() + kOnTop) <
             kStandingOn;
}

}  // namespace

glm::vec3 TeleportFX::GetNeightbourPos(int dir) const {
  return dir >= 0 && dir < UtilsVorbel::MAX ? neightbours[static_cast<std::size_t>(dir)]
                                            : UtilsVorbel::zero;
}

void TeleportFX::ResetGuides() {
  for (std::size_t i = 0; i < neightbours.size(); ++i) {
    neightbours[i] = UtilsVorbel::zero;
    if (guides[i] != nullptr) {
      guides[i]->SetActive(false);
    }
  }
}

void TeleportFX::AddNeightbour(int index, const glm::vec3& neightbour) {
  const auto i = static_cast<std::size_t>(index);
  if (guides[i] != nullptr) {
    guides[i]->SetActive(true);
  }
  neightbours[i] = neightbour;
}

void TeleportFX::UpdateGuides() {
  ResetGuides();
  const Camera* camera = Camera::Main(world());
  if (camera == nullptr) {
    // Without a view nothing touches on the screen.
    return;
  }
  for (const TeleportFX* other : world().FindObjectsOfType<TeleportFX>()) {
    if (other == this) {
      continue;
    }
    for (int d = 0; d < UtilsVorbel::MAX; ++d) {
      if (Touches(*camera, *other, d)) {
        AddNeightbour(d, other->transform().position() + kOnTop);
      }
    }
  }
}

bool TeleportFX::Touches(const Camera& camera, const TeleportFX& other, int dir) const {
  const glm::vec3 n = glm::normalize(camera.transform().forward());
  const glm::vec3 v = UtilsVorbel::GetDirection(dir);
  const glm::vec3 self = transform().position();
  const glm::vec3 there = other.transform().position();
  if (glm::length(glm::cross(n, there - (self + v))) >= kAlignment) {
    return false;
  }
  // The upper one's edge faces the lower one on the screen; at one height the other is upper.
  const bool selfUpper = self.y > there.y;
  const GameObject& upper = selfUpper ? gameObject() : other.gameObject();
  const GameObject& lower = selfUpper ? other.gameObject() : gameObject();
  const glm::vec3 towardsLower = (selfUpper ? 1.0f : -1.0f) * v;
  const glm::vec3 top = upper.transform().position() + kTopEdge;

  // Nothing hides the upper teleport's edge from the camera...
  const glm::vec3 inside = top + towardsLower * 0.45f;
  glm::vec3 onScreen = camera.WorldToScreenPoint(inside);
  onScreen.z = 0.0f;
  if (!SeesFirst(world(), camera.ScreenToWorldPoint(onScreen), n, upper)) {
    return false;
  }
  // ...and just past that edge the lower teleport is the very next thing seen.
  return SeesFirst(world(), top + towardsLower * 0.55f, n, lower);
}

}  // namespace jelly
