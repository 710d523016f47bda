#include "core/IceCubeMovementManager.h"

#include <cmath>

#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/physics/Collider.h"

namespace jelly {

void IceCubeMovementManager::Awake() {
  MobileObjectManager::Awake();
  container = transform().parent();
  startMovement = false;
  startPosition = position();
  spikeFixed = false;
  particles = transform().childCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr;
}

void IceCubeMovementManager::Update(float /*dt*/) {
  if (path.empty()) {
    if (Falling()) {
      Fall();
    }
    return;
  }
  if (spikeFixed) {
    path.clear();
    return;
  }
  if (!startMovement) {
    // The first frame of a push: pick up the stack.
    startMovement = true;
    if (HavePath(pathDirection, false)) {
      GetChilds();
    }
  }
  ChildsCanMove();
  CalulateMovement();
}

void IceCubeMovementManager::GetChilds() {
  SetPosition(UtilsVorbel::Round(world(), position()));
  MobileObjectManager* top = this;
  while (true) {
    MobileObjectManager* a = PieceOf(top->GetAbovePlatform());
    // A rider whose own way is blocked stays behind.
    if (a == nullptr || a->GetFrontHit(pathDirection)) {
      break;
    }
    a->Stop();
    a->SetParent(top->transform());
    top = a;
  }
}

void IceCubeMovementManager::ChildsCanMove() {
  if (transform().childCount() == 0) {
    return;
  }
  for (MobileObjectManager* piece : gameObject().GetComponentsInChildren<MobileObjectManager>()) {
    if (piece->GetFrontHit(pathDirection)) {
      SetPosition(UtilsVorbel::Round(world(), position()));
      ChildsFreedom();
      return;
    }
  }
}

void IceCubeMovementManager::ChildsFreedom() {
  startMovement = false;
  std::vector<MobileObjectManager*> remembered;
  for (MobileObjectManager* piece : gameObject().GetComponentsInChildren<MobileObjectManager>()) {
    if (piece == this) {
      continue;
    }
    piece->MakeFree();
    piece->RoundPosition();
    if (piece->HavePath(pathDirection, false)) {
      remembered.push_back(piece);
    }
  }
  // Riders slide on by themselves, without an extra move being counted.
  for (MobileObjectManager* piece : remembered) {
    if (piece->HavePath(pathDirection, false)) {
      if (piece->gameObject().CompareTag(tags::Player)) {
        AddToLevelInfo("movements", true);
      }
      Push(*piece, pathDirection);
    }
  }
}

bool IceCubeMovementManager::InitPath() {
  checkPlatoform = GetCurrentPlatform();
  if (checkPlatoform == nullptr) {
    return false;
  }
  if (checkPlatoform->CompareTag(tags::Untagged)) {
    return true;
  }
  if (checkPlatoform->CompareTag(tags::TeleportCube)) {
    AddNode(position(), Node::Types::Teleport, checkPlatoform, true);
    return false;
  }
  if (!checkPlatoform->CompareTag(tags::IceCube) || HavePath(pathDirection, false) ||
      GetFrontHit(pathDirection)) {
    return true;
  }
  // On a stack that cannot step ahead: the lowest cube that can move is pushed and carries it.
  IceCubeMovementManager* remembered = nullptr;
  for (GameObject* current = checkPlatoform; current != nullptr;) {
    auto* cube = current->GetComponent<IceCubeMovementManager>();
    if (cube == nullptr) {
      break;
    }
    remembered = cube;
    checkPlatoform = current;
    if (cube->HavePath(pathDirection, false)) {
      break;
    }
    GameObject* below = cube->GetBellowPlatform();
    current = below != nullptr && below->CompareTag(tags::IceCube) ? below : nullptr;
  }
  if (remembered != nullptr && remembered->HavePath(pathDirection, false)) {
    Push(*remembered, pathDirection);
  }
  return false;
}

void IceCubeMovementManager::EndPath() {
  if (startMovement) {
    path.clear();
    ChildsFreedom();
  }
  MobileObjectManager::EndPath();
}

bool IceCubeMovementManager::RampPath(const glm::vec3& pos, bool aboveGround,
                                      GameObject* /*ramp*/) {
  // An ice cube never climbs or descends a ramp: it stops in front of it.
  AddNode(pos - pathDirection, Node::Types::Normal, aboveGround);
  return false;
}

void IceCubeMovementManager::RampEffect(const glm::vec3& rampDir) {
  if (std::fabs(rampDir.z) < std::fabs(rampDir.x)) {
    transform().SetEulerAngles({0.0f, 0.0f, -45.0f * (rampDir.x >= 0.0f ? 1.0f : -1.0f)});
  } else {
    transform().SetEulerAngles({45.0f * (rampDir.z >= 0.0f ? 1.0f : -1.0f), 0.0f, 0.0f});
  }
}

void IceCubeMovementManager::RampEnd() {
  transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
}

void IceCubeMovementManager::Dead() {
  EndPath();
  spikeFixed = true;
}

void IceCubeMovementManager::Kill() {
  SpawnSplash("Prefabs/Effects/IceCube_Fracture", UtilsVorbel::zero, 2500);
  AddToLevelInfo("hitIce");
  // Gone for probes and for sight; the object stays for the restart.
  SetPresent(false);
}

void IceCubeMovementManager::ResetObject() {
  // Not EndPath: letting the riders go would push them on from wherever the restart has already
  // put them. Every piece and carrier resets itself, in whatever order the restart reaches them.
  ClearMove();
  startMovement = false;
  BackToContainer();
  MoveImmediate(startPosition);
  spikeFixed = false;
  SetPresent(true);
}

void IceCubeMovementManager::SetPresent(bool present) {
  whole = present;
  if (particles != nullptr) {
    particles->SetActive(present);
  }
  if (BoxCollider* box = gameObject().GetComponent<BoxCollider>()) {
    box->SetEnabled(present);
  }
  if (MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>()) {
    renderer->SetEnabled(present);
  }
}

void IceCubeMovementManager::MoveImmediate(const glm::vec3& pos) {
  SetPosition(pos);
}

}  // namespace jelly
