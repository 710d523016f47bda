/*
 * Applies the effect of the node a piece has just reached. SetInteraction dispatches on the node
 * type, and the helpers probe the stage, push other pieces or replace the path, then report
 * whether the node is finished. The path and direction belong to the piece's manager, so nothing
 * is kept here between calls. The shared LevelSwitches are changed too: elevators and some
 * teleports turn one of them off, and a SaveCube node turns both on again.
 */
#include "core/InteractionManager.h"

#include <cmath>

#include "core/LevelSwitches.h"
#include "core/MobileObjectManager.h"
#include "core/MovingCarrier.h"
#include "core/SandBlock.h"
#include "core/StalactiteBlock.h"
#include "core/TeleportLink.h"
#include "core/UtilsVorbel.h"
#include "engine/Context.h"
#include "engine/GameObject.h"

namespace jelly {

namespace {

using Types = Node::Types;

// A carrier may be boarded when its top is at the piece's feet, and a moving one only when it
// is about to stop there.
bool CarrierAtLevel(GameObject& carrier, float feet) {
  const float y = carrier.transform().position().y;
  // With feet at 2.0, a resting carrier at 1.7 passes because 0.3 is within 0.35. A moving one at
  // 1.7 bound for 3.0 is refused, since its destination lies a whole unit off.
  if (const MovingCarrier* moving = carrier.GetComponent<MovingCarrier>();
      moving != nullptr && moving->OnMove() &&
      !(std::fabs(moving->Destination().y - feet) <= 0.05f && std::fabs(y - feet) <= 0.35f)) {
    return false;
  }
  return std::fabs(feet - y) <= 0.35f;
}

}  // namespace

bool InteractionManager::SetInteraction(const Node& node, MobileObjectManager& manager) {
  // Cleared for each node first, so of the cases below only EndRamp sets it again.
  manager.SetLastRamp(false);
  LevelSwitches& switches = context().Get<LevelSwitches>();
  switch (node.Type()) {
    case Types::Teleport:
      return TeleportEffect(node, manager);
    case Types::DirectionalCube:
      return manager.DirectionalEffect(node);
    case Types::MobileCube:
      return ElevatorCheck(node.NodeGameObject(), manager);
    case Types::SaveCube:
      // Gives back both switches that an elevator or a teleport may have taken and drops the
      // piece's claim on them before the path is searched again.
      switches.enableRotation = true;
      switches.enableMobileCubes = true;
      manager.holdsSwitches = false;
      // The new search counts the move again.
      if (gameObject().CompareTag(tags::Player) && manager.HavePath(manager.pathDirection, true)) {
        manager.AddToLevelInfo("movements", true);
      }
      manager.Continue();
      return false;
    case Types::IceCube:
      return IceCubeEffect(node.NodeGameObject(), manager);
    case Types::Dead:
      manager.Dead();
      return false;
    case Types::StalactiteCube:
      return StalactiteCheck(node.NodeGameObject(), manager);
    case Types::Ramp:
      manager.RampEffect(
          node.NodeGameObject() != nullptr
              ? node.NodeGameObject()->transform().TransformDirection(UtilsVorbel::forward)
              : UtilsVorbel::zero);
      return true;
    case Types::EndRamp:
      manager.SetLastRamp(true);
      manager.RampEnd();
      return true;
    case Types::Obstacle:
      // CheckObstacle answers whether the way is blocked, so its result is inverted: a blocked
      // node is not done.
      return !CheckObstacle(manager);
    case Types::AfterIceCube:
      return CheckIceCube(node.NodeGameObject(), manager);
    case Types::SandCube:
      if (GameObject* sand = node.NodeGameObject()) {
        if (SandBlock* block = sand->GetComponent<SandBlock>()) {
          block->SetFalling(true);
        }
      }
      return true;
    case Types::Goal:
      manager.SetIsOnGoal(true);
      return false;
    case Types::Normal:
    case Types::CheckCube:
    case Types::End:
    case Types::StoneDoor:
      // Listing these types instead of writing a default lets a compiler warn when a new node type
      // has no case here.
      break;
  }
  return true;
}

bool InteractionManager::StopHere(MobileObjectManager& manager) {
  manager.EndPath();
  manager.path.clear();
  return false;
}

bool InteractionManager::CheckObstacle(MobileObjectManager& manager) {
  // The probe starts one step ahead and 0.1 below the piece's own height, looking up: for a piece
  // at y = 1 it starts at y = 0.9.
  GameObject* hit = manager.ProbeObject(
      manager.position() + manager.pathDirection - UtilsVorbel::up * 0.1f, UtilsVorbel::up, 0.7f);
  if (hit == nullptr) {
    return false;
  }
  // Whatever was hit ends the move, but only another piece is pushed; a hit that is no piece just
  // blocks.
  if (MobileObjectManager* other = MobileObjectManager::PieceOf(hit)) {
    manager.CountIcePush(*other);
    manager.Push(*other, manager.pathDirection);
  }
  manager.EndPath();
  manager.path.clear();
  return true;
}

bool InteractionManager::CheckIceCube(GameObject* iceCube, MobileObjectManager& manager) {
  // The cube must be at rest and the point one unit above it within 1.1 of the piece. With the
  // cube at (1, 0, 0) and the piece at (0, 1, 0) the distance is 1 and the step is allowed.
  const MobileObjectManager* ice = MobileObjectManager::PieceOf(iceCube);
  if (ice != nullptr &&
      glm::distance(iceCube->transform().position() + UtilsVorbel::up, manager.position()) <=
          1.1f &&
      !ice->IsMoving()) {
    return true;
  }
  return StopHere(manager);
}

// Drops the old path and searches again in the same direction. A path that is found is followed at
// once; the cube is pushed only when there is none.
bool InteractionManager::IceCubeEffect(GameObject* iceCube, MobileObjectManager& manager) {
  manager.EndPath();
  manager.path.clear();
  if (manager.HavePath(manager.pathDirection, false)) {
    if (manager.IsPlayer()) {
      manager.AddToLevelInfo("movements", true);
    }
    manager.Continue();
  } else if (MobileObjectManager* ice = MobileObjectManager::PieceOf(iceCube)) {
    // The piece rides the pushed cube.
    manager.CountIcePush(*ice);
    manager.Push(*ice, manager.pathDirection);
  }
  return false;
}

bool InteractionManager::StalactiteCheck(GameObject* stalactite, MobileObjectManager& manager) {
  if (stalactite == nullptr || stalactite->GetComponent<StalactiteBlock>() == nullptr) {
    return true;
  }
  // It has come down to the piece's level.
  if (std::fabs(stalactite->transform().position().y - manager.position().y) < 1.0f) {
    // A height gap of 0.4 refuses the step, while a gap of exactly 1 lets the piece pass.
    return StopHere(manager);
  }
  return true;
}

bool InteractionManager::ElevatorCheck(GameObject* elevator, MobileObjectManager& manager) {
  if (elevator == nullptr || elevator->CompareTag(tags::Untagged)) {
    return true;
  }
  const bool isElevator = elevator->CompareTag(tags::MobileCube);
  if (!isElevator && !elevator->CompareTag(tags::StoneDoor)) {
    return true;
  }
  // The piece's position is one unit above its feet: a piece at y = 3 expects the carrier at y =
  // 2.
  if (!CarrierAtLevel(*elevator, manager.position().y - 1.0f)) {
    return StopHere(manager);
  }
  if (isElevator) {
    // Keeps the player from tapping elevators while this piece rides one, and holdsSwitches marks
    // the piece as the holder. A stone door needs the same level check but takes no switch.
    context().Get<LevelSwitches>().enableMobileCubes = false;
    manager.holdsSwitches = true;
  }
  return true;
}

// Works in two passes. While the teleport is the last node of the path, an exit is looked up and a
// path through it is laid; a teleport node with another node behind it moves the piece straight to
// path[1].
bool InteractionManager::TeleportEffect(const Node& node, MobileObjectManager& manager) {
  std::vector<Node>& path = manager.path;
  if (path.size() > 1) {
    // The jump itself.
    manager.MoveImmediate(path[1].Position());
    return true;
  }
  const glm::vec3& d = manager.pathDirection;
  const TeleportLink* teleport = node.NodeGameObject() != nullptr
                                     ? node.NodeGameObject()->GetComponent<TeleportLink>()
                                     : nullptr;
  const glm::vec3 n = teleport != nullptr ? teleport->GetNeightbourPos(UtilsVorbel::GetDirection(d))
                                          : UtilsVorbel::zero;
  if (!UtilsVorbel::Equal(n, UtilsVorbel::zero)) {
    // The question is asked of the block under the exit: for an exit at (4, 2, 0), what stands
    // above (4, 1, 0).
    GameObject* exit = manager.ObjectOnAboveBlock(n - UtilsVorbel::up);
    if (exit == nullptr) {
      manager.TeleportPath(n);
      // A jump to a lower exit keeps the view still until it ends.
      if (path.size() == 3) {
        context().Get<LevelSwitches>().enableRotation = false;
        manager.holdsSwitches = true;
      } else {
        context().Get<LevelSwitches>().enableRotation = true;
      }
      return true;
    }
    if (MobileObjectManager* other = MobileObjectManager::PieceOf(exit)) {
      manager.CountIcePush(*other);
      manager.Push(*other, d);
    }
  } else {
    // Without an exit the teleport is crossed like plain floor, and the move ends here if no path
    // leads on.
    if (!manager.HavePath(d, true)) {
      manager.EndPath();
      return false;
    }
    if (manager.IsPlayer()) {
      manager.AddToLevelInfo("movements", true);
    }
  }
  // On past the teleport, on the side the piece came from.
  manager.Continue();
  return false;
}

}  // namespace jelly
