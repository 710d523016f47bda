/*
 * An elevator moves towards destination at a fixed speed, and taps, obstacles and stone doors
 * steer it by changing that one value. ChangeState picks an end by state; GoTo sets it and passes
 * the order through the linked group. Each moving frame Update steps first, then probes below or
 * above, which can cut the trip short or turn it back; once position equals destination, it
 * releases its riders. Start fills in missing ends and links the group, so it must run before the
 * first tap.
 */
#include "objects/MobileCube.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/PlayerMovementManager.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "objects/CarrierRiders.h"
#include "objects/StageObjectUtils.h"
#include "objects/StalactiteCube.h"
#include "objects/StoneDoor.h"

namespace jelly {

namespace {

// The ground under an elevator coming down is probed around its centre as well as under it.
constexpr std::array<glm::vec3, 5> kAround{UtilsVorbel::forward, UtilsVorbel::right,
                                           UtilsVorbel::back, UtilsVorbel::left, UtilsVorbel::zero};

}  // namespace

glm::vec3 MobileCube::position() const {
  return transform().position();
}

bool MobileCube::OnMove() const {
  return !UtilsVorbel::Equal(position(), destination);
}

bool MobileCube::OnOrigen() const {
  return UtilsVorbel::Equal(destination, originPosition);
}

void MobileCube::Start() {
  state = E_POSITIONS::START;
  // A zero vector stands for an end that was not set: the origin then becomes the present
  // position, and the end lies travel away from the origin. Other values, such as those given
  // through SetTravel beforehand, are kept.
  if (UtilsVorbel::Equal(originPosition, UtilsVorbel::zero)) {
    originPosition = position();
  }
  destination = originPosition;
  if (UtilsVorbel::Equal(endPosition, UtilsVorbel::zero)) {
    endPosition = originPosition + travel;
  }
  searchLinkedCubes();
  UpdateID();
}

void MobileCube::OnDestroy() {
  // Links go both ways, so the others must forget this elevator too, or GoTo would call through a
  // dangling pointer.
  for (MobileCube* other : linkedCubes) {
    std::erase(other->linkedCubes, this);
  }
  linkedCubes.clear();
}

void MobileCube::SetTravel(const glm::vec3& origin, const glm::vec3& end) {
  originPosition = origin;
  endPosition = end;
  destination = origin;
  travel = end - origin;
}

void MobileCube::searchLinkedCubes() {
  for (MobileCube* other : world().FindObjectsOfType<MobileCube>()) {
    if (other == this || other->information != information ||
        std::find(linkedCubes.begin(), linkedCubes.end(), other) != linkedCubes.end()) {
      continue;
    }
    linkedCubes.push_back(other);
    if (std::find(other->linkedCubes.begin(), other->linkedCubes.end(), this) ==
        other->linkedCubes.end()) {
      other->linkedCubes.push_back(this);
    }
  }
  std::erase_if(linkedCubes, [this](const MobileCube* c) { return c->information != information; });
}

void MobileCube::ShowMarker(GameObject& elevator, const Markers& mats, int id) {
  const std::vector<MeshRenderer*> renderers = elevator.GetComponents<MeshRenderer>();
  if (renderers.size() < 2) {
    return;
  }
  MeshRenderer& marker = *renderers[1];
  // Ids count from 1 and colours from 0: id 1 takes index 0, and id 0 asks for -1. A null result
  // hides the marker.
  const glm::vec4* colour = ColourIds::Of(mats, id - 1);
  marker.SetEnabled(colour != nullptr);
  if (colour != nullptr) {
    marker.SetColor(*colour);
  }
}

void MobileCube::UpdateID() {
  ShowMarker(gameObject(), E_Mats, information);
}

void MobileCube::ChangeState() {
  stageobjects::PlaySfx(world(), audioFx);
  if (state == E_POSITIONS::END) {
    Desactive();
  } else {
    Activate();
  }
}

void MobileCube::Activate() {
  GoTo(E_POSITIONS::END, endPosition);
}

void MobileCube::Desactive() {
  GoTo(E_POSITIONS::START, originPosition);
}

void MobileCube::GoTo(E_POSITIONS to, const glm::vec3& target) {
  state = to;
  // Already on the way: this also ends the walk through the mutual links of a group.
  if (UtilsVorbel::Equal(destination, target)) {
    return;
  }
  // Set before the walk over the links: when a linked elevator calls back into this one, the
  // target is already in place and the call returns, so the recursion ends.
  destination = target;
  CarrierRiders::Attach(transform());
  // A copy: a linked elevator never changes the links, but stays safe if it did.
  const std::vector<MobileCube*> group = linkedCubes;
  for (MobileCube* other : group) {
    other->GoTo(to, to == E_POSITIONS::END ? other->endPosition : other->originPosition);
  }
}

void MobileCube::Update(float dt) {
  if (!OnMove()) {
    CarrierRiders::Release(transform());
    return;
  }
  transform().SetPosition(stageobjects::MoveTowards(position(), destination, velocity * dt));
  if (destination.y < position().y) {
    CheckBelow();
  } else {
    CheckAbove();
  }
}

void MobileCube::CheckBelow() {
  const glm::vec3 p = position();
  bool turned = false;
  for (const glm::vec3& k : kAround) {
    // The ray runs from 0.3 above the elevator's position to 0.1 below it. The centre comes last
    // in kAround, so where several rays find a resting block, its hit settles the destination.
    const std::optional<RayHit> hit =
        world().probes().Raycast(p + UtilsVorbel::up * 0.3f + 0.45f * k, UtilsVorbel::down, 0.4f);
    if (!hit) {
      continue;
    }
    GameObject& block = *hit->object;
    if (block.CompareTag(tags::Player)) {
      // Every ray may see the player; the elevator turns back once and squashes it once.
      if (!turned) {
        turned = true;
        ChangeState();
        if (auto* player = block.GetComponent<PlayerMovementManager>()) {
          player->Smash();
        }
      }
      continue;
    }
    const StoneDoor* door =
        block.CompareTag(tags::StoneDoor) ? block.GetComponent<StoneDoor>() : nullptr;
    const MobileCube* other =
        block.CompareTag(tags::MobileCube) ? block.GetComponent<MobileCube>() : nullptr;
    if (door != nullptr && door->OnMove()) {
      // Reckoned from the door's origin, as its present position is still changing: with the
      // origin at y 1, the elevator aims for 3 while the door moves up and for 2 otherwise.
      destination = door->OriginPosition() + UtilsVorbel::up * (door->MovingUP() ? 2.0f : 1.0f);
    } else if (other != nullptr && other->OnMove()) {
      if (p.y <= other->destination.y) {
        destination = p;
      }
    } else {
      destination = block.transform().position() + UtilsVorbel::up;
    }
  }
}

void MobileCube::CheckAbove() {
  const glm::vec3 p = position();
  // Riders do not stop the elevator, but what is over their heads does: look over the stack.
  int riders = 0;
  glm::vec3 top = p;
  std::optional<RayHit> hit;
  // Each pass starts 0.6 above the last rider and reaches to 1.2, so the loop climbs one rider at
  // a time and leaves hit on the first thing that is not a rider, or empty.
  while ((hit = world().probes().Raycast(top + UtilsVorbel::up * 0.6f, UtilsVorbel::up, 0.6f)) &&
         (hit->object->CompareTag(tags::Player) || hit->object->CompareTag(tags::IceCube))) {
    ++riders;
    top = hit->object->transform().position();
  }
  if (!hit) {
    return;
  }
  GameObject& block = *hit->object;
  if (const StalactiteCube* stalactite = block.GetComponent<StalactiteCube>();
      stalactite != nullptr && stalactite->IsFalling()) {
    // It lands on the elevator, on the grid, and the elevator stops under it then.
    return;
  }
  const MobileCube* other =
      block.CompareTag(tags::MobileCube) ? block.GetComponent<MobileCube>() : nullptr;
  if (other != nullptr && other->OnMove()) {
    if (other->destination.y <= top.y) {
      destination = p;
    }
  } else {
    // Leaves room for the riders: a block at y 5 with two of them gives 5 - 3 = 2, with the riders
    // at 3 and 4.
    destination = block.transform().position() - UtilsVorbel::up * static_cast<float>(1 + riders);
  }
}

bool MobileCube::StoneUnder(bool push) {
  if (world().probes().Raycast(position() + UtilsVorbel::up * 0.9f, UtilsVorbel::up, 0.11f)) {
    return true;
  }
  const float y = position().y;
  // Pushed up, it goes one cell higher. Going down needs an end of the travel more than 0.1 below,
  // so an elevator at its lowest end stays put.
  if (push) {
    destination += UtilsVorbel::up;
  } else if (originPosition.y < y - 0.1f || endPosition.y < y - 0.1f) {
    destination -= UtilsVorbel::up;
  }
  CarrierRiders::Attach(transform());
  return false;
}

void MobileCube::ResetObject() {
  state = E_POSITIONS::START;
  transform().SetPosition(originPosition);
  // Without this, Update would drive off again towards the old target.
  destination = originPosition;
}

Component::KeyPart MobileCube::WriteKey(KeyWriter& key) const {
  key.Number(static_cast<std::int32_t>(state));
  key.Position(transform().position());
  return KeyPart::kWritten;
}

}  // namespace jelly
