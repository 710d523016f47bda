/*
 * Fills a Templates registry with builders for the sand block, the stalactite, its shadow and the
 * ice ground. Registration makes the looks' meshes once and hands them to the builder lambdas,
 * which capture the shared pointers; a builder runs later, on the root object it is given, and
 * adds the components and children. The helpers above the registration are the steps those
 * builders share. The ice ground is extended rather than built, so its entry must already be
 * registered.
 */
#include "objects/SandStalactiteSnowTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "looks/BlockLooks.h"
#include "objects/ParticleEmitter.h"
#include "objects/SnowRef.h"
#include "objects/StalactiteShadow.h"

namespace jelly {

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

constexpr glm::vec4 kFallLight{1.0f, 0.90f, 0.95f, 0.7f};
// The shadow darkens the floor under it: drawn see-through, over the solid stage.
constexpr glm::vec4 kShade{1.0f, 1.0f, 1.0f, 0.35f};

void FallingBlock(GameObject& root, std::string_view tag, const MeshPtr& mesh) {
  root.SetTag(std::string(tag));
  root.SetLayer(Layers::kResetObjects);
  root.AddComponent<BoxCollider>();
  root.AddComponent<MeshRenderer>(mesh, MeshRenderer::kUntinted);
}

GameObject& Child(GameObject& parent, std::string name) {
  return parent.world().CreateObject(std::move(name), &parent.transform());
}

void Stalactite(GameObject& root, const MeshPtr& crystal, const MeshPtr& cube) {
  FallingBlock(root, tags::StalactiteCube, crystal);
  // Built with playOnAwake false, so nothing falls from the stalactite until its behaviour calls
  // Play.
  Child(root, "ParticlesFall").AddComponent<ParticleEmitter>(false);
  GameObject& light = Child(root, "Light");
  // Five per cent larger than the cube, so the glow's faces lie just outside it; it starts
  // disabled and is switched on during the drop.
  light.transform().SetLocalScale(glm::vec3(1.05f));
  light.AddComponent<MeshRenderer>(cube, kFallLight).SetEnabled(false);
}

void Shadow(GameObject& root, const MeshPtr& shadow) {
  root.AddComponent<MeshRenderer>(shadow, kShade);
  constexpr std::array<const char*, 4> kNames{"StaticParticles", "FallingParticles",
                                              "FallingSquareParticles", "HitParticles"};
  std::array<ParticleEmitter*, 4> emitters{};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    // The index ties a name to a constructor argument of StalactiteShadow below, so reordering
    // kNames would swap the effects without any compile error.
    emitters[i] = &Child(root, kNames[i]).AddComponent<ParticleEmitter>(false);
  }
  root.AddComponent<StalactiteShadow>(emitters[0], emitters[1], emitters[2], emitters[3]);
}

}  // namespace

void RegisterSandStalactiteSnowTemplates(Templates& templates) {
  const MeshPtr cube = templates.Keep(Mesh::Cube());
  templates.Register("Prefabs/Editor/SandCube",
                     [sand = templates.Keep(BlockLooks::SandCube())](GameObject& root) {
                       FallingBlock(root, tags::SandCube, sand);
                     });
  templates.Register("Prefabs/Editor/StalactiteCube",
                     [crystal = templates.Keep(BlockLooks::Stalactite()), cube](GameObject& root) {
                       Stalactite(root, crystal, cube);
                     });
  templates.Register("Prefabs/Editor/Stalactite_Shadow",
                     [shadow = templates.Keep(BlockLooks::StalactiteShadow())](GameObject& root) {
                       Shadow(root, shadow);
                     });
  if (const Templates::Builder* ice = templates.Base("Prefabs/Editor/Ground_Ice")) {
    // The ice ground's own mesh marks its snow vertices.
    templates.Register("Prefabs/Editor/Ground_Ice", [base = *ice](GameObject& root) {
      // The copied earlier builder runs first, so the marker is added to a complete block.
      base(root);
      root.AddComponent<SnowRef>();
    });
  }
}

}  // namespace jelly
