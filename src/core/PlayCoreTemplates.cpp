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
#include "looks/BlockLooks.h"
#include "looks/GroundLooks.h"
#include "looks/SnowLook.h"
#include "looks/WorldPalette.h"

namespace jelly {

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

struct Colours {
  static constexpr glm::vec4 mubble{0.62f, 0.36f, 0.86f, 1.0f};
  static constexpr glm::vec4 mubbleCoop{0.96f, 0.56f, 0.22f, 1.0f};
  // The built looks carry their own colours.
  static constexpr glm::vec4 own{1.0f};
  // Ice cubes let the stage show through a little.
  static constexpr glm::vec4 glass{1.0f, 1.0f, 1.0f, 0.82f};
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
  // The piece grows in after a restart; its cell is taken all the while.
  player.GetComponent<BoxCollider>()->SetIgnoresScale(true);
  player.AddComponent<PlayerMovementManager>(id);
  player.AddComponent<PlayerInteractionManager>();
}

void GoalCube(GameObject& root, int id, const MeshPtr& pad) {
  Block(root, tags::GoalCube, pad, Colours::own);
  // The goal notices the player entering its cell; probes still see it.
  root.GetComponent<BoxCollider>()->SetTrigger(true);
  root.AddComponent<GoalMarker>(id);
}

}  // namespace

void RegisterPlayCoreTemplates(Templates& templates) {
  const MeshPtr cube = templates.Keep(Mesh::Cube());
  // A ground or ramp block takes its world's looks and gives the stage its world's mood. Ground
  // is a plain cube until the editor's tiling picks its shape.
  struct Ground {
    const char* path;
    WorldKind kind;
  };
  for (const Ground& g : {Ground{"Prefabs/Editor/Ground_Forest", WorldKind::Forest},
                          Ground{"Prefabs/Editor/Ground_Ice", WorldKind::Ice},
                          Ground{"Prefabs/Editor/Ground_Desert", WorldKind::Desert}}) {
    templates.Register(
        g.path, [mesh = templates.Keep(GroundLooks::Shape(g.kind, GroundLooks::Tile::Top, false)),
                 kind = g.kind](GameObject& root) {
          WorldPalette::Vote(root.world(), kind);
          Block(root, tags::GroundMesh, mesh, Colours::own);
          if (kind == WorldKind::Ice) {
            SnowLook::Attach(root);
          }
        });
  }
  // A ramp fills its cell for the probes, as a block does: the path search steps off a ramp by
  // probing from its middle, which must lie inside it. Only its look is the slope, rising
  // towards its local back.
  for (const Ground& g : {Ground{"Prefabs/Editor/Ramp_Forest", WorldKind::Forest},
                          Ground{"Prefabs/Editor/Ramp_Ice", WorldKind::Ice},
                          Ground{"Prefabs/Editor/Ramp_Desert", WorldKind::Desert}}) {
    templates.Register(g.path, [mesh = templates.Keep(GroundLooks::Ramp(g.kind)),
                                kind = g.kind](GameObject& root) {
      WorldPalette::Vote(root.world(), kind);
      Block(root, tags::RampMesh, mesh, Colours::own);
    });
  }
  templates.Register("Prefabs/Editor/PlayerContainer",
                     [cube](GameObject& root) { PlayerContainer(root, 0, cube, Colours::mubble); });
  templates.Register("Prefabs/Editor/PlayerCoop", [cube](GameObject& root) {
    PlayerContainer(root, 1, cube, Colours::mubbleCoop);
  });
  templates.Register("Prefabs/Editor/IceCube",
                     [mesh = templates.Keep(BlockLooks::IceCube())](GameObject& root) {
                       root.SetLayer(Layers::kResetObjects);
                       Block(root, tags::IceCube, mesh, Colours::glass);
                       root.AddComponent<IceCubeMovementManager>();
                       root.AddComponent<IceCubeInteractionManager>();
                       // The first child is the cube's particle effect.
                       root.world().CreateObject("Particles", &root.transform());
                     });
  templates.Register("Prefabs/Editor/SpikesEditor",
                     [mesh = templates.Keep(BlockLooks::Spikes())](GameObject& root) {
                       Block(root, tags::SpikesCube, mesh, Colours::own);
                       // A thin plate at the floor of the cell: probes standing on the floor find
                       // the spikes before any ice cube stuck in them, and a cube sliding in does
                       // not see them as a wall.
                       BoxCollider& plate = *root.GetComponent<BoxCollider>();
                       plate.SetCenter({0.0f, 0.0f, 0.0f});
                       plate.SetSize({1.0f, 0.1f, 1.0f});
                     });
  templates.Register("Prefabs/Editor/GoalCube",
                     [pad = templates.Keep(BlockLooks::GoalPad(Colours::mubble))](
                         GameObject& root) { GoalCube(root, 0, pad); });
  templates.Register("Prefabs/Editor/GoalCubeCoop",
                     [pad = templates.Keep(BlockLooks::GoalPad(Colours::mubbleCoop))](
                         GameObject& root) { GoalCube(root, 1, pad); });
  // The bursts themselves are the effects' business; the templates give them a place.
  for (const char* effect : {"Prefabs/Effects/MubbleSplash", "Prefabs/Effects/MubbleSplashCoop",
                             "Prefabs/Effects/IceCube_Fracture"}) {
    templates.Register(effect, [](GameObject&) {});
  }
}

}  // namespace jelly
