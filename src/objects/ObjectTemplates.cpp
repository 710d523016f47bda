#include "objects/ObjectTemplates.h"

#include <memory>
#include <string>

#include "core/GoalMarker.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Templates.h"
#include "engine/World.h"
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

constexpr glm::vec4 kGoalModel{1.0f, 0.95f, 0.55f, 1.0f};
constexpr glm::vec4 kGem{0.30f, 0.95f, 0.75f, 1.0f};
constexpr const char* kGemCollect = "Prefabs/Effects/GemCollect";

// A small cube at the middle of its parent's cell, as a visible model.
void SmallModel(GameObject& parent, const MeshPtr& cube, const glm::vec4& colour, float size) {
  GameObject& mesh = parent.world().CreateObject("Model", &parent.transform());
  mesh.transform().SetLocalPosition({0.0f, 0.5f - size * 0.5f, 0.0f});
  mesh.transform().SetLocalScale(glm::vec3(size));
  mesh.AddComponent<MeshRenderer>(cube, colour);
}

// The play core's goal block with the goal's own behaviour in place of its id marker.
Templates::Builder GoalCube(const Templates::Builder* block, const MeshPtr& cube) {
  return [base = block != nullptr ? *block : Templates::Builder{}, cube](GameObject& root) {
    if (base) {
      base(root);
    }
    int id = 0;
    if (GoalMarker* marker = root.GetComponent<GoalMarker>()) {
      id = marker->GoalId();
      root.RemoveComponent(*marker);
    }
    World& world = root.world();
    GameObject& model = world.CreateObject("GoalModel", &root.transform());
    model.AddComponent<GoalLevitation>();
    SmallModel(model, cube, kGoalModel, 0.4f);
    world.CreateObject("GoalParticles", &root.transform()).AddComponent<ParticleEmitter>();
    root.AddComponent<Goal>(id);
  };
}

}  // namespace

void RegisterObjectTemplates(Templates& templates) {
  const MeshPtr cube = std::make_shared<const Mesh>(Mesh::Cube());
  for (const char* path : {"Prefabs/Editor/GoalCube", "Prefabs/Editor/GoalCubeCoop"}) {
    templates.Register(path, GoalCube(templates.Find(path), cube));
  }
  templates.Register("Prefabs/Editor/Gem", [cube](GameObject& root) {
    root.SetLayer(Layers::kResetObjects);
    SmallModel(root, cube, kGem, 0.3f);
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
