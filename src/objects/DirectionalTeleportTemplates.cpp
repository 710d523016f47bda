#include "objects/DirectionalTeleportTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "objects/DirectionalCube.h"
#include "objects/TeleportFX.h"

namespace jelly {

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

constexpr glm::vec4 kArrowPlate{0.35f, 0.30f, 0.26f, 1.0f};
constexpr glm::vec4 kArrow{1.0f, 0.96f, 0.85f, 1.0f};
constexpr glm::vec4 kTeleport{0.48f, 0.30f, 0.80f, 1.0f};
constexpr glm::vec4 kGuide{0.80f, 0.95f, 1.0f, 1.0f};

// A box-shaped part of a model: the cube mesh scaled to `size`, its bottom at `bottom`.
GameObject& Part(GameObject& parent, std::string name, const MeshPtr& cube, const glm::vec4& colour,
                 const glm::vec3& bottom, const glm::vec3& size) {
  GameObject& part = parent.world().CreateObject(std::move(name), &parent.transform());
  part.transform().SetLocalPosition(bottom);
  part.transform().SetLocalScale(size);
  part.AddComponent<MeshRenderer>(cube, colour);
  return part;
}

void DirectionalCubeTemplate(GameObject& root, const MeshPtr& cube) {
  root.SetTag(std::string(tags::DirectionalCube));
  root.AddComponent<BoxCollider>();
  DirectionalCube::ShapeForPlay(root);
  Part(root, "Plate", cube, kArrowPlate, {0.0f, -0.05f, 0.0f}, {0.96f, 0.1f, 0.96f});
  // The arrow leads out through the local back side.
  Part(root, "Arrow", cube, kArrow, {0.0f, 0.05f, -0.15f}, {0.2f, 0.03f, 0.5f});
  root.AddComponent<DirectionalCube>();
}

void TeleportTemplate(GameObject& root, const MeshPtr& cube) {
  root.SetTag(std::string(tags::TeleportCube));
  root.AddComponent<BoxCollider>();
  root.AddComponent<MeshRenderer>(cube, kTeleport);
  constexpr std::array<const char*, 4> kNames{"Guide_FORWARD", "Guide_RIGHT", "Guide_BACK",
                                              "Guide_LEFT"};
  std::array<GameObject*, 4> guides{};
  for (int d = 0; d < UtilsVorbel::MAX; ++d) {
    const auto i = static_cast<std::size_t>(d);
    // A marker on the top face at the edge of its direction; markers carry no collider, so the
    // teleports' sight lines never see them.
    guides[i] = &Part(root, kNames[i], cube, kGuide,
                      UtilsVorbel::GetDirection(d) * 0.38f + glm::vec3(0.0f, 1.0f, 0.0f),
                      {0.2f, 0.03f, 0.2f});
    guides[i]->SetActive(false);
  }
  root.AddComponent<TeleportFX>(guides);
}

}  // namespace

void RegisterDirectionalTeleportTemplates(Templates& templates) {
  const MeshPtr cube = std::make_shared<const Mesh>(Mesh::Cube());
  templates.Register("Prefabs/Editor/DirectionalCube",
                     [cube](GameObject& root) { DirectionalCubeTemplate(root, cube); });
  templates.Register("Prefabs/Editor/Teleport",
                     [cube](GameObject& root) { TeleportTemplate(root, cube); });
}

}  // namespace jelly
