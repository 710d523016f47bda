/*
 * Builds lasers, their controller, timer buttons, doors, gem indicators and spikes out of child
 * models and components. RegisterLaserDesertTemplates makes one set of meshes and captures it in
 * the builder lambdas, mostly by shared pointer to the whole set, so the objects they build share
 * their looks. A builder fills the root it is given, usually with a tag first, then child models,
 * then a behaviour that receives pointers to those children. Doors know their gem indicators by
 * path alone, so the names put together in Door and those registered at the end must agree.
 */
#include "objects/LaserDesertTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "looks/BlockLooks.h"
#include "looks/ColourMarkView.h"
#include "looks/ColourMarks.h"
#include "objects/ColourIds.h"
#include "objects/DesertButtonTimer.h"
#include "objects/DesertDoor.h"
#include "objects/DesertSpikes.h"
#include "objects/Laser.h"
#include "objects/MubbleLaser.h"
#include "objects/ParticleEmitter.h"
#include "objects/StageObjectUtils.h"

namespace jelly {

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

constexpr glm::vec4 kBeam{1.0f, 0.15f, 0.10f, 0.85f};
constexpr glm::vec4 kLitGemColour{1.0f, 0.98f, 0.80f, 1.0f};
constexpr const char* kGemIndicator = "Prefabs/Effects/DesertGems";

using stageobjects::ModelPart;

// Calls build with 0 to N - 1 and keeps the results in that order, so entry i of the array is the
// look for ring or tile i.
template <std::size_t N, class Build>
std::array<MeshPtr, N> SharedEach(Templates& templates, Build build) {
  std::array<MeshPtr, N> meshes;
  for (std::size_t i = 0; i < N; ++i) {
    meshes[i] = templates.Keep(build(static_cast<int>(i)));
  }
  return meshes;
}

// The looks the templates own, shared by every object they build.
struct LaserDesertMeshes {
  explicit LaserDesertMeshes(Templates& templates) : keep(templates) {}
  // Must stay the first member: the initialisers below run in declaration order and use it.
  Templates& keep;
  MeshPtr housing = keep.Keep(BlockLooks::LaserHousing());
  std::array<MeshPtr, 2> nozzles{keep.Keep(BlockLooks::LaserNozzle(false)),
                                 keep.Keep(BlockLooks::LaserNozzle(true))};
  MeshPtr base = keep.Keep(BlockLooks::LaserBase());
  MeshPtr controller = keep.Keep(BlockLooks::LaserController());
  std::array<MeshPtr, DesertButtonTimer::kRings> rings =
      SharedEach<DesertButtonTimer::kRings>(keep, BlockLooks::TimerRing);
  MeshPtr door = keep.Keep(BlockLooks::DesertDoor());
  MeshPtr gem = keep.Keep(BlockLooks::DoorGem());
  std::array<MeshPtr, DesertSpikes::kTiles> spikes =
      SharedEach<DesertSpikes::kTiles>(keep, BlockLooks::DesertSpikePlate);
  MeshPtr spikeBed = keep.Keep(BlockLooks::DesertSpikeBed());
  // TimerRingHeight is asked for the last ring, since TimerButton puts the marks there; moving
  // them to another ring needs another height.
  std::shared_ptr<const ColourMarks::Set> ringMarks = ColourMarks::FlatSet(
      keep, 0.12f, 0.012f, BlockLooks::TimerRingHeight(DesertButtonTimer::kRings - 1));
  std::shared_ptr<const ColourMarks::Set> doorMarks =
      ColourMarks::FlatSet(keep, 0.16f, 0.012f, 1.0f);
};

constexpr glm::vec3 kAtOrigin{0.0f};
constexpr glm::vec3 kUnscaled{1.0f};

// Used for the laser blocks, their controller and the door; the button and the spikes have no
// collider, so they set their tags themselves.
void SolidBlock(GameObject& root, std::string_view tag) {
  root.SetTag(std::string(tag));
  root.AddComponent<BoxCollider>();
}

// laserType is also the number of nozzles, so it must be 1 or 2: meshes.nozzles has two entries.
// The Laser sits on the child, so a turn takes the housing, nozzles and beam along while the root
// block keeps its heading.
void LaserBlock(GameObject& root, int laserType, const LaserDesertMeshes& meshes) {
  SolidBlock(root, tags::LaserCube);
  GameObject& emitter = root.world().CreateObject("Emitter", &root.transform());
  emitter.SetLayer(Layers::kResetObjects);
  // A housing up to the top of the cell, so a controller or another laser rests on it, with a
  // nozzle on each side that fires.
  ModelPart(emitter, "Model", meshes.housing, MeshRenderer::kUntinted, kAtOrigin, kUnscaled);
  for (int side = 0; side < laserType; ++side) {
    ModelPart(emitter, side == 0 ? "Nozzle" : "BackNozzle",
              meshes.nozzles[static_cast<std::size_t>(side)], MeshRenderer::kUntinted, kAtOrigin,
              kUnscaled);
  }
  GameObject& base =
      ModelPart(emitter, "LaserBase", meshes.base, MeshRenderer::kUntinted, kAtOrigin, kUnscaled);
  // Two points, one for each end of the line. Laser::Start looks for this renderer on its own
  // object, so both components belong on the emitter.
  emitter.AddComponent<LineRenderer>(2, kBeam);
  emitter.AddComponent<Laser>(laserType).SetLaserBase(&base);
}

void TimerButton(GameObject& root, const LaserDesertMeshes& meshes) {
  root.SetTag(std::string(tags::DesertButton));
  root.SetLayer(Layers::kResetObjects);
  std::array<GameObject*, DesertButtonTimer::kRings> rings{};
  for (std::size_t k = 0; k < rings.size(); ++k) {
    // Concentric steps, the outer ring rising first.
    GameObject& ring = ModelPart(root, "Ring" + std::to_string(k), meshes.rings[k],
                                 ColourIds::Idle()[0], kAtOrigin, kUnscaled);
    ring.AddComponent<ParticleEmitter>(false);
    rings[k] = &ring;
  }
  ColourMarkView::Attach<DesertButtonTimer>(*rings.back(), root, meshes.ringMarks);
  auto& button = root.AddComponent<DesertButtonTimer>();
  button.SetLevels(rings);
  button.I_Mats = ColourIds::Idle();
  button.E_Mats = ColourIds::Active();
}

void Door(GameObject& root, const LaserDesertMeshes& meshes) {
  SolidBlock(root, tags::DesertDoor);
  root.SetLayer(Layers::kResetObjects);
  root.AddComponent<MeshRenderer>(meshes.door, ColourIds::Idle()[0]);
  ColourMarkView::Attach<DesertDoor>(root, root, meshes.doorMarks);
  std::vector<Transform*> places;
  // One gem place per face: z is 0.5 or -0.5, and the back one is turned by 180 degrees so that
  // its gems face away from the door as well.
  for (const float side : {1.0f, -1.0f}) {
    GameObject& place =
        root.world().CreateObject(side > 0 ? "GemsFront" : "GemsBack", &root.transform());
    place.transform().SetLocalPosition({0.0f, 0.45f, 0.5f * side});
    place.transform().SetLocalEulerAngles({0.0f, side > 0 ? 0.0f : 180.0f, 0.0f});
    places.push_back(&place.transform());
  }
  auto& door = root.AddComponent<DesertDoor>();
  door.SetContainers(std::move(places));
  // Entry k names the indicator with k + 1 gems, so entry 0 is DesertGems1. The registration loop
  // below uses the same pattern up to kMaxGems.
  for (std::size_t k = 0; k < door.contPrefabs.size(); ++k) {
    door.contPrefabs[k] = kGemIndicator + std::to_string(k + 1);
  }
  door.I_Mats = ColourIds::Idle();
  for (std::size_t k = 0; k < ColourIds::Active().size(); ++k) {
    door.ringsColors[k] = ColourIds::Active()[k];
  }
  // Written after the loop, so the last entry holds the lit gem colour whatever the active colours
  // put there; ringsColors needs at least as many entries as there are active colours.
  door.ringsColors.back() = kLitGemColour;
}

// An indicator of `gems` gems in a row across the face of the door.
void GemIndicator(GameObject& root, int gems, const MeshPtr& gem) {
  constexpr float kStep = 0.19f;
  for (int k = 0; k < gems; ++k) {
    // Centres the row on x = 0: three gems stand at -0.19, 0 and 0.19, two at -0.095 and 0.095.
    const float x = (static_cast<float>(k) - 0.5f * static_cast<float>(gems - 1)) * kStep;
    ModelPart(root, "Gem" + std::to_string(k), gem, ColourIds::Active()[0], {x, 0.0f, 0.0f},
              kUnscaled);
  }
}

void Spikes(GameObject& root, const LaserDesertMeshes& meshes) {
  root.SetTag(std::string(tags::DesertSpikes));
  // It stays in the floor, so the player sees where the spikes will rise.
  ModelPart(root, "SpikeBed", meshes.spikeBed, MeshRenderer::kUntinted, kAtOrigin, kUnscaled);
  std::array<GameObject*, DesertSpikes::kTiles> tiles{};
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    tiles[i] = &ModelPart(root, "Spikes" + std::to_string(i), meshes.spikes[i],
                          MeshRenderer::kUntinted, kAtOrigin, kUnscaled);
  }
  root.AddComponent<DesertSpikes>().SetTiles(tiles);
}

}  // namespace

void RegisterLaserDesertTemplates(Templates& templates) {
  const auto meshes = std::make_shared<const LaserDesertMeshes>(templates);
  templates.Register("Prefabs/Editor/Laser",
                     [meshes](GameObject& root) { LaserBlock(root, 1, *meshes); });
  templates.Register("Prefabs/Editor/LaserX2",
                     [meshes](GameObject& root) { LaserBlock(root, 2, *meshes); });
  templates.Register("Prefabs/Editor/MubbleLaser", [meshes](GameObject& root) {
    SolidBlock(root, tags::MubbleLaser);
    root.AddComponent<MeshRenderer>(meshes->controller, MeshRenderer::kUntinted);
    root.AddComponent<MubbleLaser>();
  });
  templates.Register("Prefabs/Editor/Desert_Button",
                     [meshes](GameObject& root) { TimerButton(root, *meshes); });
  templates.Register("Prefabs/Editor/Desert_Door",
                     [meshes](GameObject& root) { Door(root, *meshes); });
  for (int gems = 1; gems <= DesertDoor::kMaxGems; ++gems) {
    // gems is captured by value, so each builder keeps its own count after the loop moves on; it
    // holds just the gem mesh instead of the whole set.
    templates.Register(
        kGemIndicator + std::to_string(gems),
        [gem = meshes->gem, gems](GameObject& root) { GemIndicator(root, gems, gem); });
  }
  templates.Register("Prefabs/Editor/Desert_Spikes",
                     [meshes](GameObject& root) { Spikes(root, *meshes); });
}

}  // namespace jelly
