/*
 * Draws ground through a pair of renderers on one object: the first holds the mesh with marker
 * colours and is switched off, the second shows a copy with the real snow colours. OnWillRender
 * carries tint and mesh from one to the other, taking copies from a Cache in the context.
 */
#include "looks/SnowLook.h"

#include <vector>

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "looks/GroundLooks.h"

namespace jelly {

namespace {

constexpr glm::vec4 kTroddenMark{1.0f, 0.0f, 0.0f, 1.0f};
// Painted snow makes a mesh per block and paint; forgotten ones are swept past this many.
constexpr std::size_t kSweepAbove = 256;

}  // namespace

SnowLook& SnowLook::Attach(GameObject& ground) {
  if (MeshRenderer* marked = ground.GetComponent<MeshRenderer>()) {
    marked->SetEnabled(false);
  }
  // Added after the marked one, as OnWillRender tells the two apart by their order.
  ground.AddComponent<MeshRenderer>();
  return ground.AddComponent<SnowLook>();
}

Mesh SnowLook::Resolve(const Mesh& marked) {
  Mesh drawn = marked;
  for (glm::vec4& colour : drawn.colors) {
    if (colour == GroundLooks::kSnowMark) {
      colour = kFreshLook;
    } else if (colour == kTroddenMark) {
      colour = kTroddenLook;
    }
  }
  return drawn;
}

std::shared_ptr<const Mesh> SnowLook::Cache::DrawnFor(const std::shared_ptr<const Mesh>& source) {
  Entry& entry = entries[source.get()];
  // A count of 0 means the pointer owns nothing, so its address alone identifies it. Otherwise the
  // weak pointer catches a new mesh at a freed one's address.
  const bool kept = source.use_count() == 0;
  if (entry.drawn == nullptr || entry.kept != kept || (!kept && entry.source.lock() != source)) {
    entry = {source, std::make_shared<const Mesh>(Resolve(*source)), kept};
  }
  std::shared_ptr<const Mesh> drawn = entry.drawn;
  if (entries.size() > kSweepAbove) {
    std::erase_if(entries,
                  [](const auto& e) { return !e.second.kept && e.second.source.expired(); });
  }
  return drawn;
}

void SnowLook::OnWillRender() {
  const std::vector<MeshRenderer*> renderers = gameObject().GetComponents<MeshRenderer>();
  if (renderers.size() < 2) {
    return;
  }
  const MeshRenderer& marked = *renderers[0];
  MeshRenderer& drawn = *renderers[1];
  // Set before the early return, so the tint follows even while the mesh stays the same.
  drawn.SetColor(marked.color());
  if (marked.mesh() == source_) {
    return;
  }
  source_ = marked.mesh();
  drawn.SetMesh(source_ ? context().Get<Cache>().DrawnFor(source_) : nullptr);
}

}  // namespace jelly
