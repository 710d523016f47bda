#include "app/DemoStage.h"

#include <memory>

#include "engine/MeshRenderer.h"
#include "engine/World.h"

namespace jelly {

namespace {

constexpr glm::vec4 kGrass{0.47f, 0.74f, 0.36f, 1.0f};
constexpr glm::vec4 kGrassDark{0.4f, 0.66f, 0.31f, 1.0f};
constexpr glm::vec4 kEarth{0.72f, 0.52f, 0.34f, 1.0f};
constexpr glm::vec4 kStone{0.66f, 0.68f, 0.74f, 1.0f};
constexpr glm::vec4 kSand{0.93f, 0.8f, 0.55f, 1.0f};

// The level camera's start view: the pivot at yaw 0 sits 4.55 below the stage and the camera
// looks down the cube diagonal, which makes the view isometric.
constexpr glm::vec3 kPivotPosition{0.0f, -4.55f, 0.0f};
constexpr glm::vec3 kCameraEuler{35.26439f, 45.0f, 0.0f};
constexpr glm::vec3 kStageCentre{0.0f, 1.0f, 0.0f};
constexpr float kCameraDistance = 20.0f;

void AddBlock(World& world, Transform& parent, const std::shared_ptr<const Mesh>& mesh,
              const glm::vec3& position, float yaw, const glm::vec4& color) {
  GameObject& block = world.CreateObject("Block", &parent);
  block.transform().SetLocalPosition(position);
  block.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
  block.AddComponent<MeshRenderer>(mesh, color);
}

}  // namespace

Camera& BuildDemoStage(World& world) {
  const auto cube = std::make_shared<const Mesh>(Mesh::Cube());
  const auto ramp = std::make_shared<const Mesh>(Mesh::Ramp());
  Transform& stage = world.CreateObject("GroundContainer").transform();
  for (int x = -1; x <= 1; ++x) {
    for (int z = -1; z <= 1; ++z) {
      AddBlock(world, stage, cube, {x, 0, z}, 0.0f, (x + z) % 2 == 0 ? kGrass : kGrassDark);
    }
  }
  AddBlock(world, stage, cube, {1, 1, 1}, 0.0f, kEarth);
  AddBlock(world, stage, cube, {1, 1, -1}, 0.0f, kStone);
  // Yaw 270 turns the ramp's rising side (-z) towards +x, up onto the block at (1, 1, 1).
  AddBlock(world, stage, ramp, {0, 1, 1}, 270.0f, kSand);

  GameObject& pivot = world.CreateObject("LevelCamera");
  pivot.transform().SetLocalPosition(kPivotPosition);
  GameObject& cameraObject = world.CreateObject("Main Camera", &pivot.transform());
  cameraObject.SetTag("MainCamera");
  Transform& view = cameraObject.transform();
  view.SetLocalEulerAngles(kCameraEuler);
  // Back along the view from the stage centre, so the centre is in the middle of the screen.
  view.SetPosition(kStageCentre - view.forward() * kCameraDistance);
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetOrthographicSize(5.0f);
  camera.SetClipPlanes(0.3f, 100.0f);
  return camera;
}

}  // namespace jelly
