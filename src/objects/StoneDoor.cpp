/*
 * Raises a door by one unit and lowers it again. Activate and Desactive only pick a state and a
 * destination through GoTo; Update then moves the transform there, and releases the riders once it
 * has arrived. An elevator found on top is told of both changes and can veto the rise. Start has
 * to run first, because it records the rest position from which the targets are computed.
 */
#include "objects/StoneDoor.h"

#include <optional>

#include "core/InputManager.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "objects/CarrierRiders.h"
#include "objects/MobileCube.h"
#include "objects/StageObjectUtils.h"

namespace jelly {

bool StoneDoor::OnOrigen() const {
  return UtilsVorbel::Equal(transform().position(), originPosition);
}

// Only the distance to the destination counts, so this is also true while an elevator beneath
// keeps a lowering door waiting.
bool StoneDoor::OnMove() const {
  return !UtilsVorbel::Equal(transform().position(), destination);
}

// Tells where the door is headed, not whether it moves: it stays true while the door rests raised.
bool StoneDoor::MovingUP() const {
  return !UtilsVorbel::Equal(destination, originPosition);
}

void StoneDoor::Start() {
  state = E_POSITIONS::START;
  originPosition = transform().position();
  destination = originPosition;
  SetMaterial(I_Mats);
}

void StoneDoor::SetMaterial(const ColourIds::Materials& mats) {
  const glm::vec4* colour = ColourIds::Of(mats, id);
  MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>();
  if (colour != nullptr && renderer != nullptr) {
    renderer->SetColor(*colour);
  }
}

void StoneDoor::Activate() {
  // A repeated call changes nothing, so the riders are not attached again and the elevator is not
  // told twice.
  if (state == E_POSITIONS::END) {
    return;
  }
  GoTo(E_POSITIONS::END, originPosition + UtilsVorbel::up);
  MobileCube* elevator = UnderElevator();
  if (elevator != nullptr && elevator->StoneUnder(true)) {
    // Held down by what is on the elevator: the door looks raised but stays.
    destination = originPosition;
  }
}

void StoneDoor::Desactive() {
  if (state == E_POSITIONS::START) {
    return;
  }
  GoTo(E_POSITIONS::START, originPosition);
  if (MobileCube* elevator = UnderElevator()) {
    elevator->StoneUnder(false);
  }
}

void StoneDoor::GoTo(E_POSITIONS to, const glm::vec3& target) {
  SetMaterial(to == E_POSITIONS::END ? E_Mats : I_Mats);
  state = to;
  destination = target;
  CarrierRiders::Attach(transform());
}

void StoneDoor::ResetObject() {
  // Straight back down, probing for no rider: each piece resets itself, before or after the door.
  state = E_POSITIONS::START;
  destination = originPosition;
  transform().SetPosition(originPosition);
  SetMaterial(I_Mats);
}

void StoneDoor::ChangeState() {
  if (UtilsVorbel::Equal(destination, originPosition)) {
    Activate();
  } else {
    Desactive();
  }
}

// The ray starts 0.135 above the door's position and is 0.15 long, so it reaches just 0.015 below
// it: an elevator further down does not hold the door up.
bool StoneDoor::MobileCubeBelow() const {
  const std::optional<RayHit> hit = world().probes().Raycast(
      transform().position() + UtilsVorbel::up * 0.135f, UtilsVorbel::down, 0.15f);
  return hit && hit->object->CompareTag(tags::MobileCube);
}

// For a door at y = 2 the ray runs from 2.9 to 3.05, so only something resting almost directly on
// top, one unit up, is found.
MobileCube* StoneDoor::UnderElevator() const {
  const std::optional<RayHit> hit = world().probes().Raycast(
      transform().position() + UtilsVorbel::up * 0.9f, UtilsVorbel::up, 0.15f);
  if (!hit || !hit->object->CompareTag(tags::MobileCube)) {
    return nullptr;
  }
  return hit->object->GetComponent<MobileCube>();
}

void StoneDoor::Update(float dt) {
  if (OnMove()) {
    // A lowering door waits for an elevator right under it to go.
    if (!(MobileCubeBelow() && UtilsVorbel::Equal(destination, originPosition))) {
      // At velocity 3 and a frame of 1/60 s the step is 0.05, so the full rise of one unit takes
      // about 20 frames.
      transform().SetPosition(
          stageobjects::MoveTowards(transform().position(), destination, velocity * dt));
    }
  } else {
    CarrierRiders::Release(transform());
  }
  if constexpr (kDeveloperKeys) {
    DeveloperKeys();
  }
}

void StoneDoor::DeveloperKeys() {
  const InputManager& input = InputManager::Of(world());
  if (input.GetKeyDown(Key::K)) {
    Activate();
  } else if (input.GetKeyUp(Key::K)) {
    Desactive();
  }
}

void StoneDoor::Recalculate(const glm::vec3& /*dif*/) {
  const glm::vec3 p = transform().position();
  // A raised door moved to y = 5 gets its origin at 4. The destination becomes the present place,
  // so the move itself starts no motion.
  originPosition = state == E_POSITIONS::START ? p : p - UtilsVorbel::up;
  destination = p;
}

void StoneDoor::ChangeID(int value) {
  id = stageobjects::NextColour(id, value);
  UpdateID();
}

void StoneDoor::UpdateID() {
  SetMaterial(I_Mats);
  stageobjects::ReportColour(world(), "EDITOR_ACTION_STONE_DOOR_", id);
}

Component::KeyPart StoneDoor::WriteKey(KeyWriter& key) const {
  key.Number(static_cast<std::int32_t>(state));
  // The state changes as soon as a move begins, so the position is needed to tell a door on its
  // way from one that has arrived.
  key.Position(transform().position());
  return KeyPart::kWritten;
}

}  // namespace jelly
