#include "objects/ElevatorDoorTemplates.h"

#include <memory>
#include <string>

#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "objects/Button.h"
#include "objects/ColourIds.h"
#include "objects/MobileCube.h"
#include "objects/StoneDoor.h"

namespace jelly {

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

constexpr glm::vec4 kElevator{0.72f, 0.58f, 0.42f, 1.0f};
constexpr glm::vec4 kButtonBase{0.52f, 0.50f, 0.48f, 1.0f};
constexpr glm::vec4 kLight{1.0f, 1.0f, 0.85f, 0.6f};

// A box from `low` to `high` in the object's own frame.
MeshPtr Box(const glm::vec3& low, const glm::vec3& high) {
  Mesh mesh = Mesh::Cube();
  for (glm::vec3& p : mesh.positions) {
    // The unit cube spans [-0.5, 0.5] x [0, 1] x [-0.5, 0.5].
    const glm::vec3 t{p.x + 0.5f, p.y, p.z + 0.5f};
    p = low + t * (high - low);
  }
  return std::make_shared<const Mesh>(std::move(mesh));
}

// A block of the stage that the play core and the probes see by its tag, on the reset layer.
void Block(GameObject& root, std::string_view tag) {
  root.SetTag(std::string(tag));
  root.SetLayer(Layers::kResetObjects);
  root.AddComponent<BoxCollider>();
}

struct Meshes {
  MeshPtr cube = std::make_shared<const Mesh>(Mesh::Cube());
  // A band across the elevator's top, in the colour of its group.
  MeshPtr marker = Box({-0.3f, 1.0f, -0.3f}, {0.3f, 1.02f, 0.3f});
  MeshPtr buttonBase = Box({-0.45f, 0.0f, -0.45f}, {0.45f, 0.02f, 0.45f});
  MeshPtr plate = Box({-0.35f, 0.0f, -0.35f}, {0.35f, 0.08f, 0.35f});
  MeshPtr light = Box({-0.2f, 0.08f, -0.2f}, {0.2f, 0.1f, 0.2f});
};

void PressureButton(GameObject& root, const Meshes& meshes, Button::EnumButtonType type) {
  // The plate lies on the floor of the cell: pieces pass over it and rest on it.
  root.SetTag(std::string(tags::ButtonCube));
  root.SetLayer(Layers::kResetObjects);
  root.AddComponent<MeshRenderer>(meshes.buttonBase, kButtonBase);
  World& world = root.world();
  GameObject& plate = world.CreateObject("PressureBlock", &root.transform());
  plate.AddComponent<MeshRenderer>(meshes.plate, ColourIds::Idle()[0]);
  world.CreateObject("Light", &plate.transform()).AddComponent<MeshRenderer>(meshes.light, kLight);
  root.AddComponent<Button>(type);
}

}  // namespace

void RegisterElevatorDoorTemplates(Templates& templates) {
  const auto meshes = std::make_shared<const Meshes>();
  templates.Register("Prefabs/Editor/MobileCube", [meshes](GameObject& root) {
    Block(root, tags::MobileCube);
    root.AddComponent<MeshRenderer>(meshes->cube, kElevator);
    root.AddComponent<MeshRenderer>(meshes->marker).SetEnabled(false);
    root.AddComponent<MobileCube>();
  });
  templates.Register("Prefabs/Editor/StoneDoor", [meshes](GameObject& root) {
    Block(root, tags::StoneDoor);
    root.AddComponent<MeshRenderer>(meshes->cube, ColourIds::Idle()[0]);
    root.AddComponent<StoneDoor>();
  });
  struct Kind {
    const char* path;
    Button::EnumButtonType type;
  };
  for (const Kind& k : {Kind{"Prefabs/Editor/Button", Button::EnumButtonType::BUTTON},
                        Kind{"Prefabs/Editor/ButtonPulse", Button::EnumButtonType::PULSE},
                        Kind{"Prefabs/Editor/ButtonSwitch", Button::EnumButtonType::SWITCH}}) {
    templates.Register(
        k.path, [meshes, type = k.type](GameObject& root) { PressureButton(root, *meshes, type); });
  }
}

}  // namespace jelly
