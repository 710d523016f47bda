#include "core/PlayCoreTemplates.h"

#include <memory>
#include <string>

#include "core/GoalMarker.h"
#include "core/IceCubeInteractionManager.h"
#include "core/IceCubeMovementManager.h"
#include "core/PlayerInteractionManager.h"
#include "core/PlayerMovementManager.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"

namespace jelly {

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

struct Colours {
  static constexpr glm::vec4 forest{0.42f, 0.66f, 0.30f, 1.0f};
  static constexpr glm::vec4 ice{0.82f, 0.92f, 0.98f, 1.0f};
  static constexpr glm::vec4 desert{0.90f, 0.76f, 0.48f, 1.0f};
  static constexpr glm::vec4 mubble{0.62f, 0.36f, 0.86f, 1.0f};
  static constexpr glm::vec4 mubbleCoop{0.96f, 0.56f, 0.22f, 1.0f};
  static constexpr glm::vec4 iceCube{0.55f, 0.85f, 1.0f, 0.8f};
  static constexpr glm::vec4 spikes{0.55f, 0.55f, 0.58f, 1.0f};
  static constexpr glm::vec4 goal{1.0f, 0.84f, 0.20f, 1.0f};
};

// A solid block of the stage: tag, the collider filling its cell, and its look.
void Block(GameObject& root, std::string_view tag, const MeshPtr& mesh, const glm::vec4& colour) {
  root.SetTag(std::string(tag));
  root.AddComponent<BoxCollider>();
  root.AddComponent<MeshRenderer>(mesh, colour);
}

// The player's container: the soft-body visual first, then the piece "Player".
void PlayerContainer(GameObject& root, int id, const MeshPtr& cube, const glm::vec4& colour) {
  World& world = root.world();
  world.CreateObject("MubbleBody", &root.transform());
  GameObject& player = world.CreateObject("Player", &root.transform());
  player.SetLayer(Layers::kResetObjects);
  Block(player, tags::Player, cube, colour);
  player.AddComponent<PlayerMovementManager>(id);
  player.AddComponent<PlayerInteractionManager>();
}

void GoalCube(GameObject& root, int id, const MeshPtr& cube) {
  Block(root, tags::GoalCube, cube, Colours::goal);
  // The goal notices the player entering its cell; probes still see it.
  root.GetComponent<BoxCollider>()->SetTrigger(true);
  root.AddComponent<GoalMarker>(id);
}

}  // namespace

void RegisterPlayCoreTemplates(Templates& templates) {
  const MeshPtr cube = std::make_shared<const Mesh>(Mesh::Cube());
  const MeshPtr ramp = std::make_shared<const Mesh>(Mesh::Ramp());

  struct Ground {
    const char* path;
    glm::vec4 colour;
  };
  for (const Ground& g : {Ground{"Prefabs/Editor/Ground_Forest", Colours::forest},
                          Ground{"Prefabs/Editor/Ground_Ice", Colours::ice},
                          Ground{"Prefabs/Editor/Ground_Desert", Colours::desert}}) {
    templates.Register(g.path, [cube, colour = g.colour](GameObject& root) {
      Block(root, tags::GroundMesh, cube, colour);
    });
  }
  // A ramp fills its cell for the probes, as a block does: the path search steps off a ramp by
  // probing from its middle, which must lie inside it. Only its look is the slope, rising
  // towards its local back.
  for (const Ground& g : {Ground{"Prefabs/Editor/Ramp_Forest", Colours::forest},
                          Ground{"Prefabs/Editor/Ramp_Ice", Colours::ice}}) {
    templates.Register(g.path, [ramp, colour = g.colour](GameObject& root) {
      Block(root, tags::RampMesh, ramp, colour);
    });
  }
  templates.Register("Prefabs/Editor/PlayerContainer",
                     [cube](GameObject& root) { PlayerContainer(root, 0, cube, Colours::mubble); });
  templates.Register("Prefabs/Editor/PlayerCoop", [cube](GameObject& root) {
    PlayerContainer(root, 1, cube, Colours::mubbleCoop);
  });
  templates.Register("Prefabs/Editor/IceCube", [cube](GameObject& root) {
    root.SetLayer(Layers::kResetObjects);
    Block(root, tags::IceCube, cube, Colours::iceCube);
    root.AddComponent<IceCubeMovementManager>();
    root.AddComponent<IceCubeInteractionManager>();
    // The first child is the cube's particle effect.
    root.world().CreateObject("Particles", &root.transform());
  });
  templates.Register("Prefabs/Editor/SpikesEditor", [cube](GameObject& root) {
    Block(root, tags::SpikesCube, cube, Colours::spikes);
    // A thin plate at the floor of the cell: probes standing on the floor find the spikes
    // before any ice cube stuck in them, and a cube sliding in does not see them as a wall.
    BoxCollider& plate = *root.GetComponent<BoxCollider>();
    plate.SetCenter({0.0f, 0.0f, 0.0f});
    plate.SetSize({1.0f, 0.1f, 1.0f});
  });
  templates.Register("Prefabs/Editor/GoalCube",
                     [cube](GameObject& root) { GoalCube(root, 0, cube); });
  templates.Register("Prefabs/Editor/GoalCubeCoop",
                     [cube](GameObject& root) { GoalCube(root, 1, cube); });
  // The bursts themselves are the effects' business; the templates give them a place.
  for (const char* effect : {"Prefabs/Effects/MubbleSplash", "Prefabs/Effects/MubbleSplashCoop",
                             "Prefabs/Effects/IceCube_Fracture"}) {
    templates.Register(effect, [](GameObject&) {});
  }
}

}  // namespace jelly
