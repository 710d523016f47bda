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

constexpr glm::vec4 kLaserBlock{0.36f, 0.38f, 0.42f, 1.0f};
constexpr glm::vec4 kEmitter{0.85f, 0.20f, 0.16f, 1.0f};
constexpr glm::vec4 kBeam{1.0f, 0.15f, 0.10f, 0.85f};
constexpr glm::vec4 kController{0.95f, 0.55f, 0.15f, 1.0f};
constexpr glm::vec4 kSpikes{0.62f, 0.56f, 0.46f, 1.0f};
constexpr glm::vec4 kLitGem{1.0f, 0.98f, 0.80f, 1.0f};
constexpr const char* kGemIndicator = "Prefabs/Effects/DesertGems";

using stageobjects::ModelPart;

void SolidBlock(GameObject& root, std::string_view tag) {
  root.SetTag(std::string(tag));
  root.AddComponent<BoxCollider>();
}

void LaserBlock(GameObject& root, int laserType, const MeshPtr& cube) {
  SolidBlock(root, tags::LaserCube);
  GameObject& emitter = root.world().CreateObject("Emitter", &root.transform());
  emitter.SetLayer(Layers::kResetObjects);
  // A housing up to the top of the cell, so a controller or another laser rests on it, with a
  // nozzle on each side that fires.
  ModelPart(emitter, "Model", cube, kLaserBlock, {0.0f, 0.3f, 0.0f}, {0.7f, 0.7f, 0.7f});
  for (int side = 0; side < laserType; ++side) {
    const float z = side == 0 ? 0.4f : -0.4f;
    ModelPart(emitter, side == 0 ? "Nozzle" : "BackNozzle", cube, kEmitter, {0.0f, 0.45f, z},
              {0.3f, 0.3f, 0.2f});
  }
  GameObject& base =
      ModelPart(emitter, "LaserBase", cube, kLaserBlock, glm::vec3(0.0f), {0.9f, 0.3f, 0.9f});
  emitter.AddComponent<LineRenderer>(2, kBeam);
  emitter.AddComponent<Laser>(laserType).SetLaserBase(&base);
}

void TimerButton(GameObject& root, const MeshPtr& cube) {
  root.SetTag(std::string(tags::DesertButton));
  root.SetLayer(Layers::kResetObjects);
  std::array<GameObject*, DesertButtonTimer::kRings> rings{};
  for (std::size_t k = 0; k < rings.size(); ++k) {
    // Concentric steps, the outer ring rising first.
    const float size = 0.85f - 0.18f * static_cast<float>(k);
    GameObject& ring =
        ModelPart(root, "Ring" + std::to_string(k), cube, ColourIds::Idle()[0], glm::vec3(0.0f),
                  {size, 0.05f + 0.02f * static_cast<float>(k), size});
    ring.AddComponent<ParticleEmitter>(false);
    rings[k] = &ring;
  }
  auto& button = root.AddComponent<DesertButtonTimer>();
  button.SetLevels(rings);
  button.I_Mats = ColourIds::Idle();
  button.E_Mats = ColourIds::Active();
}

void Door(GameObject& root, const MeshPtr& cube) {
  SolidBlock(root, tags::DesertDoor);
  root.SetLayer(Layers::kResetObjects);
  root.AddComponent<MeshRenderer>(cube, ColourIds::Idle()[0]);
  std::vector<Transform*> places;
  for (const float side : {1.0f, -1.0f}) {
    GameObject& place =
        root.world().CreateObject(side > 0 ? "GemsFront" : "GemsBack", &root.transform());
    place.transform().SetLocalPosition({0.0f, 0.45f, 0.5f * side});
    place.transform().SetLocalEulerAngles({0.0f, side > 0 ? 0.0f : 180.0f, 0.0f});
    places.push_back(&place.transform());
  }
  auto& door = root.AddComponent<DesertDoor>();
  door.SetContainers(std::move(places));
  for (std::size_t k = 0; k < door.contPrefabs.size(); ++k) {
    door.contPrefabs[k] = kGemIndicator + std::to_string(k + 1);
  }
  door.I_Mats = ColourIds::Idle();
  for (std::size_t k = 0; k < ColourIds::Active().size(); ++k) {
    door.ringsColors[k] = ColourIds::Active()[k];
  }
  door.ringsColors.back() = kLitGem;
}

// An indicator of `gems` gems in a row across the face of the door.
void GemIndicator(GameObject& root, int gems, const MeshPtr& cube) {
  constexpr float kStep = 0.19f;
  for (int k = 0; k < gems; ++k) {
    const float x = (static_cast<float>(k) - 0.5f * static_cast<float>(gems - 1)) * kStep;
    ModelPart(root, "Gem" + std::to_string(k), cube, ColourIds::Active()[0], {x, 0.0f, 0.0f},
              {0.15f, 0.15f, 0.04f});
  }
}

void Spikes(GameObject& root, const MeshPtr& cube) {
  root.SetTag(std::string(tags::DesertSpikes));
  std::array<GameObject*, DesertSpikes::kTiles> tiles{};
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const float size = 0.8f - 0.2f * static_cast<float>(i);
    tiles[i] = &ModelPart(root, "Spikes" + std::to_string(i), cube, kSpikes, glm::vec3(0.0f),
                          {size, 0.25f, size});
  }
  root.AddComponent<DesertSpikes>().SetTiles(tiles);
}

}  // namespace

void RegisterLaserDesertTemplates(Templates& templates) {
  const MeshPtr cube = std::make_shared<const Mesh>(Mesh::Cube());
  templates.Register("Prefabs/Editor/Laser",
                     [cube](GameObject& root) { LaserBlock(root, 1, cube); });
  templates.Register("Prefabs/Editor/LaserX2",
                     [cube](GameObject& root) { LaserBlock(root, 2, cube); });
  templates.Register("Prefabs/Editor/MubbleLaser", [cube](GameObject& root) {
    SolidBlock(root, tags::MubbleLaser);
    root.AddComponent<MeshRenderer>(cube, kController);
    root.AddComponent<MubbleLaser>();
  });
  templates.Register("Prefabs/Editor/Desert_Button",
                     [cube](GameObject& root) { TimerButton(root, cube); });
  templates.Register("Prefabs/Editor/Desert_Door", [cube](GameObject& root) { Door(root, cube); });
  for (int gems = 1; gems <= DesertDoor::kMaxGems; ++gems) {
    templates.Register(kGemIndicator + std::to_string(gems),
                       [cube, gems](GameObject& root) { GemIndicator(root, gems, cube); });
  }
  templates.Register("Prefabs/Editor/Desert_Spikes",
                     [cube](GameObject& root) { Spikes(root, cube); });
}

}  // namespace jelly
