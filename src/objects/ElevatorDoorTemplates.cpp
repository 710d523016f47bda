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
#include "looks/BlockLooks.h"
#include "looks/ColourMarkView.h"
#include "looks/ColourMarks.h"
#include "objects/Button.h"
#include "objects/ColourIds.h"
#include "objects/MobileCube.h"
#include "objects/StoneDoor.h"

namespace jelly {

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

constexpr glm::vec4 kLight{1.0f, 1.0f, 0.85f, 0.6f};

// A block of the stage that the play core and the probes see by its tag, on the reset layer.
void Block(GameObject& root, std::string_view tag) {
  root.SetTag(std::string(tag));
  root.SetLayer(Layers::kResetObjects);
  root.AddComponent<BoxCollider>();
}

// The looks the templates own, shared by every object they build.
struct ElevatorDoorMeshes {
  explicit ElevatorDoorMeshes(Templates& templates) : keep(templates) {}
  Templates& keep;
  MeshPtr elevator = keep.Keep(BlockLooks::Elevator());
  // A frame around the elevator's top with the shape of its group, in the group's colour.
  std::shared_ptr<const ColourMarks::Set> markers =
      ColourMarks::Each(keep, [](int id) { return BlockLooks::ElevatorMarker(id); });
  MeshPtr door = keep.Keep(BlockLooks::StoneDoor());
  MeshPtr buttonBase = keep.Keep(BlockLooks::ButtonBase());
  MeshPtr plate = keep.Keep(BlockLooks::PressurePlate());
  MeshPtr light = keep.Keep(BlockLooks::ButtonLight());
  // The shape of each colour id, on top of plates, doors and elevators.
  std::shared_ptr<const ColourMarks::Set> plateMarks =
      ColourMarks::FlatSet(keep, 0.16f, 0.012f, 0.095f);
  std::shared_ptr<const ColourMarks::Set> topMarks =
      ColourMarks::FlatSet(keep, 0.16f, 0.012f, 1.0f);
};

void PressureButton(GameObject& root, const ElevatorDoorMeshes& meshes,
                    Button::EnumButtonType type) {
  // The plate lies on the floor of the cell: pieces pass over it and rest on it.
  root.SetTag(std::string(tags::ButtonCube));
  root.SetLayer(Layers::kResetObjects);
  root.AddComponent<MeshRenderer>(meshes.buttonBase, MeshRenderer::kUntinted);
  World& world = root.world();
  GameObject& plate = world.CreateObject("PressureBlock", &root.transform());
  plate.AddComponent<MeshRenderer>(meshes.plate, ColourIds::Idle()[0]);
  // The light is the plate's first child.
  world.CreateObject("Light", &plate.transform()).AddComponent<MeshRenderer>(meshes.light, kLight);
  ColourMarkView::Attach<Button>(plate, root, meshes.plateMarks);
  root.AddComponent<Button>(type);
}

}  // namespace

void RegisterElevatorDoorTemplates(Templates& templates) {
  const auto meshes = std::make_shared<const ElevatorDoorMeshes>(templates);
  templates.Register("Prefabs/Editor/MobileCube", [meshes](GameObject& root) {
    Block(root, tags::MobileCube);
    root.AddComponent<MeshRenderer>(meshes->elevator, MeshRenderer::kUntinted);
    MeshRenderer& marker = root.AddComponent<MeshRenderer>();
    marker.SetEnabled(false);
    ColourMarkView::AttachTo<MobileCube>(marker, root, meshes->markers, false);
    root.AddComponent<MobileCube>();
  });
  templates.Register("Prefabs/Editor/StoneDoor", [meshes](GameObject& root) {
    Block(root, tags::StoneDoor);
    root.AddComponent<MeshRenderer>(meshes->door, ColourIds::Idle()[0]);
    ColourMarkView::Attach<StoneDoor>(root, root, meshes->topMarks);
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
