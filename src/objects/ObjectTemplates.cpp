/*
 * Registers builders for the goal cubes, the gem and its collect effect, then calls the four
 * registration functions for the other groups of objects. A goal cube wraps the builder found
 * under the same path: that one builds the block, then the wrapper swaps its marker for a Goal
 * with the same id and adds the model and particles.
 */
#include "objects/ObjectTemplates.h"

#include <memory>
#include <string>

#include "core/GoalMarker.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "looks/BlockLooks.h"
#include "objects/DirectionalTeleportTemplates.h"
#include "objects/ElevatorDoorTemplates.h"
#include "objects/Gem.h"
#include "objects/Goal.h"
#include "objects/GoalLevitation.h"
#include "objects/LaserDesertTemplates.h"
#include "objects/ParticleEmitter.h"
#include "objects/SandStalactiteSnowTemplates.h"

namespace jelly {

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

constexpr const char* kGemCollect = "Prefabs/Effects/GemCollect";

// A model centred in its parent's cell.
void SmallModel(GameObject& parent, const MeshPtr& mesh) {
  GameObject& model = parent.world().CreateObject("Model", &parent.transform());
  model.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
  model.AddComponent<MeshRenderer>(mesh);
}

// The play core's goal block with the goal's own behaviour in place of its id marker.
Templates::Builder GoalCube(const Templates::Builder* block, const MeshPtr& crystal) {
  // The block's builder is copied into the lambda, so it does not depend on the pointer once the
  // same path is registered anew. A null pointer becomes an empty builder, and the goal is then
  // made without a block, with id 0.
  return [base = block != nullptr ? *block : Templates::Builder{}, crystal](GameObject& root) {
    if (base) {
      base(root);
    }
    int id = 0;
    if (GoalMarker* marker = root.GetComponent<GoalMarker>()) {
      // The id must be read before the marker is removed; Goal takes it over below.
      id = marker->GoalId();
      root.RemoveComponent(*marker);
    }
    World& world = root.world();
    GameObject& model = world.CreateObject("GoalModel", &root.transform());
    // The levitation overwrites GoalModel's local position at each update, so the half-cell offset
    // has to sit on the child that SmallModel creates.
    model.AddComponent<GoalLevitation>();
    SmallModel(model, crystal);
    world.CreateObject("GoalParticles", &root.transform()).AddComponent<ParticleEmitter>();
    root.AddComponent<Goal>(id);
  };
}

}  // namespace

void RegisterObjectTemplates(Templates& templates) {
  const auto crystal = templates.Keep(BlockLooks::GoalModel(0.4f));
  for (const char* path : {"Prefabs/Editor/GoalCube", "Prefabs/Editor/GoalCubeCoop"}) {
    templates.Register(path, GoalCube(templates.Base(path), crystal));
  }
  templates.Register(
      "Prefabs/Editor/Gem", [gem = templates.Keep(BlockLooks::Gem(0.34f))](GameObject& root) {
        root.SetLayer(Layers::kResetObjects);
        SmallModel(root, gem);
        GameObject& point = root.world().CreateObject("CollectPoint", &root.transform());
        root.AddComponent<Gem>().SetCollectParticles(kGemCollect, &point.transform());
      });
  templates.Register(kGemCollect,
                     [](GameObject& root) { root.AddComponent<ParticleEmitter>(false); });
  RegisterElevatorDoorTemplates(templates);
  RegisterLaserDesertTemplates(templates);
  RegisterDirectionalTeleportTemplates(templates);
  RegisterSandStalactiteSnowTemplates(templates);
}

}  // namespace jelly
