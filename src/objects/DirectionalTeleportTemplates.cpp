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
#include "looks/BlockLooks.h"
#include "objects/DirectionalCube.h"
#include "objects/TeleportFX.h"

namespace jelly {

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

// The looks the templates own, shared by every object they build.
struct DirectionalTeleportMeshes {
  explicit DirectionalTeleportMeshes(Templates& templates) : keep(templates) {}
  Templates& keep;
  MeshPtr plate = keep.Keep(BlockLooks::ArrowPlate());
  MeshPtr arrow = keep.Keep(BlockLooks::Arrow());
  MeshPtr teleport = keep.Keep(BlockLooks::Teleport());
  // One chevron per grid direction, pointing out of the top face.
  std::array<MeshPtr, 4> guides{
      keep.Keep(BlockLooks::TeleportGuide(0.0f)), keep.Keep(BlockLooks::TeleportGuide(90.0f)),
      keep.Keep(BlockLooks::TeleportGuide(180.0f)), keep.Keep(BlockLooks::TeleportGuide(270.0f))};
};

// A part of a model at `at` in its parent's frame.
GameObject& Part(GameObject& parent, std::string name, const MeshPtr& mesh, const glm::vec3& at) {
  GameObject& part = parent.world().CreateObject(std::move(name), &parent.transform());
  part.transform().SetLocalPosition(at);
  part.AddComponent<MeshRenderer>(mesh, MeshRenderer::kUntinted);
  return part;
}

void DirectionalCubeTemplate(GameObject& root, const DirectionalTeleportMeshes& meshes) {
  root.SetTag(std::string(tags::DirectionalCube));
  root.AddComponent<BoxCollider>();
  DirectionalCube::ShapeForPlay(root);
  Part(root, "Plate", meshes.plate, glm::vec3(0.0f));
  // The arrow leads out through the local back side.
  Part(root, "Arrow", meshes.arrow, glm::vec3(0.0f));
  root.AddComponent<DirectionalCube>();
}

void TeleportTemplate(GameObject& root, const DirectionalTeleportMeshes& meshes) {
  root.SetTag(std::string(tags::TeleportCube));
  root.AddComponent<BoxCollider>();
  root.AddComponent<MeshRenderer>(meshes.teleport, MeshRenderer::kUntinted);
  constexpr std::array<const char*, 4> kNames{"Guide_FORWARD", "Guide_RIGHT", "Guide_BACK",
                                              "Guide_LEFT"};
  std::array<GameObject*, 4> guides{};
  for (int d = 0; d < UtilsVorbel::MAX; ++d) {
    const auto i = static_cast<std::size_t>(d);
    // A marker on the top face at the edge of its direction; markers carry no collider, so the
    // teleports' sight lines never see them.
    guides[i] = &Part(root, kNames[i], meshes.guides[i],
                      UtilsVorbel::GetDirection(d) * 0.36f + glm::vec3(0.0f, 1.0f, 0.0f));
    guides[i]->SetActive(false);
  }
  root.AddComponent<TeleportFX>(guides);
}

}  // namespace

void RegisterDirectionalTeleportTemplates(Templates& templates) {
  const auto meshes = std::make_shared<const DirectionalTeleportMeshes>(templates);
  templates.Register("Prefabs/Editor/DirectionalCube",
                     [meshes](GameObject& root) { DirectionalCubeTemplate(root, *meshes); });
  templates.Register("Prefabs/Editor/Teleport",
                     [meshes](GameObject& root) { TeleportTemplate(root, *meshes); });
}

}  // namespace jelly
