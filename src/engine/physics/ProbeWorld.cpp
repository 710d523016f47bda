// Placeholder until the probe world lands.
#include "engine/physics/ProbeWorld.h"

namespace jelly {
struct ProbeWorld::Impl {};
ProbeWorld::ProbeWorld(World& world) : world_(world) {}
ProbeWorld::~ProbeWorld() = default;
std::optional<RayHit> ProbeWorld::Raycast(const glm::vec3&, const glm::vec3&, float,
                                          std::uint32_t) const {
  return std::nullopt;
}
std::vector<RayHit> ProbeWorld::RaycastAll(const glm::vec3&, const glm::vec3&, float,
                                           std::uint32_t) const {
  return {};
}
std::vector<Collider*> ProbeWorld::OverlapBox(const glm::vec3&, const glm::vec3&,
                                              const glm::quat&, std::uint32_t) const {
  return {};
}
void ProbeWorld::DeliverTriggerEvents() {}
void ProbeWorld::Add(Collider&) {}
void ProbeWorld::Remove(Collider&) {}
void ProbeWorld::MarkDirty(Collider&) {}
void ProbeWorld::OnObjectChanged(GameObject&) {}
}  // namespace jelly
