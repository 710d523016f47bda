/*
 * Plans and carries out the slide of a piece across a stage of unit blocks. A move starts in
 * AddForce, which fixes pathDirection and lets SearchPath walk from platform to platform with
 * short ray probes, appending to path the nodes where something has to happen. CalulateMovement
 * then heads for the front node, hands it to the InteractionManager on arrival and drops it, until
 * path is empty and EndPath settles the piece. The probe helpers are not all plain queries:
 * several append nodes or change checkPlatoform, so the order of calls inside the search matters.
 * Pieces that push each other share one list of arrow turns, which ends endless loops.
 */
#include "core/MobileObjectManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/DirectionalBlock.h"
#include "core/IceCubeMovementManager.h"
#include "core/InteractionManager.h"
#include "core/LevelController.h"
#include "core/LevelSwitches.h"
#include "core/MovingCarrier.h"
#include "core/PlayServices.h"
#include "core/PlayerMovementManager.h"
#include "core/SplashEffect.h"
#include "core/TeleportLink.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace jelly {

namespace {

using Types = Node::Types;
constexpr glm::vec3 kZero = UtilsVorbel::zero;

// More platforms than any stage holds in one line.
constexpr int kMaxSearchSteps = 1024;

// The order in which the ground under a piece is probed around its centre.
constexpr std::array<glm::vec3, 5> kAround{UtilsVorbel::forward, UtilsVorbel::right,
                                           UtilsVorbel::back, UtilsVorbel::left, kZero};

// Null counts as untagged, so a probe result can be passed straight in without a check.
bool HasTag(const GameObject* o, std::string_view tag) {
  return o != nullptr && o->CompareTag(tag);
}

template <class... Tags>
bool HasAnyTag(const GameObject* o, Tags... tags) {
  return o != nullptr && (o->CompareTag(tags) || ...);
}

// A block without a MovingCarrier counts as standing still.
bool IsMovingCarrier(GameObject& block) {
  const MovingCarrier* carrier = block.GetComponent<MovingCarrier>();
  return carrier != nullptr && carrier->OnMove();
}

}  // namespace

// CalulateMovement uses interaction without a null check, so a piece must leave here with one.
void MobileObjectManager::Awake() {
  interaction = gameObject().GetComponent<InteractionManager>();
  if (interaction == nullptr) {
    world().log().Warning("A piece without an interaction manager gets the default one: " +
                          gameObject().name());
    interaction = &gameObject().AddComponent<InteractionManager>();
  }
}

// ---------------------------------------------------------------------------------------------
// Probes.

std::optional<RayHit> MobileObjectManager::Probe(const glm::vec3& origin, const glm::vec3& dir,
                                                 float length) const {
  return world().probes().Raycast(origin, dir, length);
}

GameObject* MobileObjectManager::ProbeObject(const glm::vec3& origin, const glm::vec3& dir,
                                             float length) const {
  const std::optional<RayHit> hit = Probe(origin, dir, length);
  return hit ? hit->object : nullptr;
}

glm::vec3 MobileObjectManager::position() const {
  return transform().position();
}

void MobileObjectManager::SetPosition(const glm::vec3& p) {
  transform().SetPosition(p);
}

bool MobileObjectManager::IsPlayer() const {
  return gameObject().CompareTag(tags::Player);
}

MobileObjectManager* MobileObjectManager::PieceOf(GameObject* object) {
  return object != nullptr ? object->GetComponent<MobileObjectManager>() : nullptr;
}

// The ray runs from 0.01 above the piece's base to 0.09 below it, so it finds only ground in
// direct contact. GetBellowPlatform starts and ends a little farther out and tolerates a slightly
// sunken piece.
GameObject* MobileObjectManager::GetCurrentPlatform() {
  return ProbeObject(position() + UtilsVorbel::up * 0.01f, UtilsVorbel::down, 0.1f);
}

GameObject* MobileObjectManager::GetBellowPlatform() {
  return GetBellowPlatform(position());
}

GameObject* MobileObjectManager::GetBellowPlatform(const glm::vec3& pos) {
  return ProbeObject(pos + UtilsVorbel::up * 0.1f, UtilsVorbel::down, 0.2f);
}

// Takes the position of a platform, not of a piece. What stands on a block at y = 2 has its base
// at y = 3, and the ray from 2.9 to 3.1 crosses just that base.
GameObject* MobileObjectManager::GetAbovePlatform(const glm::vec3& pos) {
  return ProbeObject(pos + UtilsVorbel::up * 0.9f, UtilsVorbel::up, 0.2f);
}

GameObject* MobileObjectManager::GetAbovePlatform() {
  return GetAbovePlatform(position());
}

// Reaches through almost the whole cell over the block, from 0.9 to 1.9, so it also finds things
// hanging there that GetAbovePlatform misses.
GameObject* MobileObjectManager::ObjectOnAboveBlock(const glm::vec3& pos) {
  return ProbeObject(pos + UtilsVorbel::up * 0.9f, UtilsVorbel::up, 1.0f);
}

// Tells whether the cell over the platform at pos stops the slide. It is not a pure query:
// Obstacles may append nodes or move the search onto a ramp, so an extra call can change the plan.
// The piece itself is ignored, since it stands on the first platform.
bool MobileObjectManager::SomethingOn(const glm::vec3& pos) {
  GameObject* hit = ProbeObject(pos + UtilsVorbel::up * 0.9f, UtilsVorbel::up, 0.2f);
  if (hit == nullptr || hit == &gameObject()) {
    return false;
  }
  return Obstacles(*hit);
}

// Returns the platform to search next. Null means either a gap or that the block ahead has already
// been turned into nodes, and SearchPath has to tell the two apart by looking at path.
GameObject* MobileObjectManager::NextPlatform(const glm::vec3& pos) {
  if (GameObject* hit = ProbeObject(pos + UtilsVorbel::up * 0.5f, pathDirection, 0.6f)) {
    return NextPlatformEffect(*hit, pos);
  }
  FindMobilePlatforms(pos);
  return nullptr;
}

// From the middle of the cell the ray passes the cell's edge at 0.5 by 0.1, so it touches a direct
// neighbour only.
bool MobileObjectManager::GetFrontHit(const glm::vec3& dir) {
  return Probe(position() + UtilsVorbel::up * 0.5f, dir, 0.6f).has_value();
}

// Checks one cell ahead only, without adding nodes. With usePath set, dir is ignored and
// pathDirection is used.
bool MobileObjectManager::HavePath(const glm::vec3& dir, bool usePath) {
  const glm::vec3 d = usePath ? pathDirection : dir;
  GameObject* below = GetBellowPlatform(position());
  if (HasTag(below, tags::TeleportCube)) {
    const TeleportLink* teleport = below->GetComponent<TeleportLink>();
    // A zero vector from the link is read as having no partner in that direction, in which case
    // the ordinary checks below decide.
    if (teleport != nullptr &&
        !UtilsVorbel::Equal(teleport->GetNeightbourPos(UtilsVorbel::GetDirection(d)), kZero)) {
      return true;
    }
  }
  if (GameObject* hit =
          ProbeObject(position() + d - UtilsVorbel::up * 0.1f, UtilsVorbel::up, 1.0f)) {
    // Open spikes are no wall: a piece steps into them and dies, as it would from farther away.
    // Spikes an ice cube is stuck in stop it like the cube does.
    if (HasAnyTag(hit, tags::SpikesCube, tags::DeadCube)) {
      return IceCubeAt(hit->transform().position()) == nullptr;
    }
    // These can be entered or pushed, so the move may start and the path search or the meeting of
    // the pieces settles the rest. Other things in the cell count as a wall.
    return HasAnyTag(hit, tags::GoalCube, tags::RampMesh, tags::DirectionalCube) ||
           PieceOf(hit) != nullptr;
  }
  // With the cell empty, a floor is needed, otherwise the piece would step over an edge.
  return GetBellowPlatform(position() + d) != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Path search.

void MobileObjectManager::AddNode(const glm::vec3& pos, Types type, bool finalPos) {
  AddNode(pos, type, nullptr, finalPos);
}

// With finalPos false, pos is a platform and the node goes to the cell on top of it: a platform at
// (2, 0, 0) gives a node at (2, 1, 0). With finalPos true, pos is already the cell.
void MobileObjectManager::AddNode(const glm::vec3& pos, Types type, GameObject* obj,
                                  bool finalPos) {
  path.emplace_back(finalPos ? pos : pos + UtilsVorbel::up, type, obj);
}

void MobileObjectManager::SearchPath() {
  // A reference on purpose: when the bounce off a blocked ramp foot reverses pathDirection, d
  // turns with it.
  const glm::vec3& d = pathDirection;
  if (checkPlatoform == nullptr) {
    checkPlatoform = GetCurrentPlatform();
  }
  int steps = 0;
  while (checkPlatoform != nullptr) {
    if (++steps > kMaxSearchSteps) {
      // Two ramps bouncing the piece back to each other would keep it sliding for ever: it
      // stays where it is instead.
      world().log().Warning("Path search gave up, the slide never ends: " + gameObject().name());
      path.clear();
      AddNode(position(), Types::Normal, true);
      checkPlatoform = nullptr;
      break;
    }
    GameObject* platform = checkPlatoform;
    const glm::vec3 platformPos = platform->transform().position();
    GameObject* next = NextPlatform(platformPos);
    // Must be stored before SomethingOn is called below. A ramp leading up sets checkPlatoform to
    // itself through RampPath, and storing next afterwards would lose that and walk on under the
    // ramp.
    checkPlatoform = next;

    if (next != nullptr && SomethingOn(next->transform().position())) {
      const glm::vec3 nextPos = next->transform().position();
      // The first cell ahead is blocked by something that added no node, such as plain ground, so
      // the piece is sent to the cell over its own platform.
      if (path.empty()) {
        AddNode(platformPos, Types::Normal, false);
        checkPlatoform = nullptr;
        break;
      }
      // The nodes gathered so far already say where the slide ends.
      if (path.back().Type() != Types::EndRamp) {
        checkPlatoform = nullptr;
        break;
      }
      // Straight off a ramp.
      const glm::vec3 L = path.back().Position();
      const glm::vec3 P = path.size() > 1 ? path[path.size() - 2].Position() : L;
      const glm::vec3 c = nextPos + UtilsVorbel::up;
      // The last node lying lower than the one before it means that the ramp was taken downwards.
      if (L.y < P.y) {
        // For a ramp at (3, 1, 0) taken along (1, 0, 0), L is (3.5, 1, 0) and the blocked cell c
        // is (4, 1, 0), only 0.5 away. The next round starts at the blocked platform with the
        // direction reversed, finds the ramp again and plans the climb. Farther away there is a
        // free cell to stop in.
        if (glm::distance(c, L) < 1.0f) {
          // The foot of the ramp is blocked: bounce back up the ramp.
          pathDirection *= -1.0f;
          continue;
        }
        AddNode(platformPos, Types::Obstacle, false);
        checkPlatoform = nullptr;
        break;
      }
      // Coming up, a cell right behind the ramp's top is 0.5 away. Anything beyond 0.7 leaves room
      // to stop on the current platform first.
      if (glm::distance(c, L) > 0.7f) {
        AddNode(platformPos, Types::Obstacle, false);
        break;
      }
      // Called for the nodes it may append; the platform it returns is not used.
      NextPlatform(nextPos);
      if (SomethingOn(nextPos + d + UtilsVorbel::down)) {
        break;
      }
      AddNode(nextPos + d, Types::SaveCube, true);
      break;
    }

    // Also reached when next was null but a ramp going up has set checkPlatoform, so the search
    // goes on from the ramp.
    if (checkPlatoform != nullptr) {
      SearchMobileObstacles(checkPlatoform->transform().position());
      continue;
    }

    // No platform ahead: an edge, a hole, or a block already turned into nodes.
    const glm::vec3 front = platformPos + d;
    if (HasTag(GetAbovePlatform(front), tags::RampMesh)) {
      // A ramp bridging the hole.
      if (!SomethingOn(front)) {
        // SomethingOn has planned the climb and moved checkPlatoform to the ramp. A ramp facing
        // another way gives true instead, and the piece stops in front of it.
        continue;
      }
    } else if (!path.empty() &&
               glm::distance(path.back().Position() - d, platformPos + UtilsVorbel::up) <= 1.1f) {
      // The last node already covers this stop: a checkpoint one cell ahead, moved back by d,
      // falls on the cell over this platform, so a further node would only repeat it.
      break;
    } else if (SomethingOn(platformPos) && SelfEffect(GetAbovePlatform(platformPos))) {
      break;
    }
    AddNode(platformPos, Types::Normal, false);
    break;
  }

  // Counts a movement only if the plan leads somewhere. A single node within 0.9 of the piece,
  // like the one left when the search gives up, means it stays in its cell.
  if (IsPlayer() && (path.size() >= 2 || (path.size() == 1 && glm::distance(path.front().Position(),
                                                                            position()) > 0.9f))) {
    AddToLevelInfo("movements");
  }
}

// Turns what stands in a cell into nodes and returns true if the slide cannot pass it. Spikes
// return false although they add a node, so the search runs on behind them. An unknown tag does
// not block.
bool MobileObjectManager::Obstacles(GameObject& obst) {
  const glm::vec3 obstPos = obst.transform().position();
  if (HasAnyTag(&obst, tags::SpikesCube, tags::DeadCube)) {
    CheckSpikes(obstPos);
    return false;
  }
  if (HasAnyTag(&obst, tags::GroundMesh, tags::StoneDoor, tags::TeleportCube,
                tags::StalactiteCube)) {
    return true;
  }
  if (HasAnyTag(&obst, tags::MobileCube, tags::IceCube, tags::Player, tags::SandCube,
                tags::LaserCube, tags::DesertDoor)) {
    ObstaclePath(obstPos);
    return true;
  }
  // Only the player that owns the goal may enter; for other pieces it is an obstacle like a cube.
  if (HasTag(&obst, tags::GoalCube)) {
    const auto* player = dynamic_cast<const PlayerMovementManager*>(this);
    if (player != nullptr && player->IsOwnGoal(obst)) {
      AddNode(obstPos, Types::Goal, true);
    } else {
      ObstaclePath(obstPos);
    }
    return true;
  }
  if (HasTag(&obst, tags::DirectionalCube)) {
    AddNode(obstPos, Types::DirectionalCube, &obst, true);
    return true;
  }
  // RampPath succeeds only when the slide runs straight up the ramp; from other sides the ramp is
  // a wall.
  if (HasTag(&obst, tags::RampMesh)) {
    return !RampPath(obstPos, true, nullptr);
  }
  return false;
}

// Decides what a block at floor level means for the slide. Returning a platform continues the
// search there; returning null ends the straight run, with the nodes added here describing what
// happens next.
GameObject* MobileObjectManager::NextPlatformEffect(GameObject& nextPlatform,
                                                    const glm::vec3& LastPos) {
  const glm::vec3& d = pathDirection;
  const glm::vec3 n = nextPlatform.transform().position();
  if (HasAnyTag(&nextPlatform, tags::GroundMesh, tags::StalactiteCube, tags::LaserCube,
                tags::DesertDoor)) {
    return &nextPlatform;
  }
  // Two nodes share the cell on top of the sand, first the one for the sand itself and then a
  // checkpoint.
  if (HasTag(&nextPlatform, tags::SandCube)) {
    AddNode(n + UtilsVorbel::up, Types::SandCube, &nextPlatform, true);
    AddNode(n + UtilsVorbel::up, Types::SaveCube, true);
    return nullptr;
  }
  if (HasAnyTag(&nextPlatform, tags::SpikesCube, tags::DeadCube)) {
    // Spikes sunk in the floor are a platform only where an ice cube fills the pit.
    return IceCubeAt(n);
  }
  if (HasTag(&nextPlatform, tags::IceCube)) {
    AddNode(n - d, Types::AfterIceCube, &nextPlatform, false);
    AddNode(n, Types::IceCube, &nextPlatform, false);
    return nullptr;
  }
  if (HasTag(&nextPlatform, tags::TeleportCube)) {
    TeleportNode(nextPlatform);
    return nullptr;
  }
  if (HasAnyTag(&nextPlatform, tags::StoneDoor, tags::MobileCube)) {
    ElevatorPath(LastPos + d, nextPlatform);
    return nullptr;
  }
  if (HasTag(&nextPlatform, tags::RampMesh)) {
    // A ramp going down.
    return RampPath(n, false, &nextPlatform) ? NextPlatform(n - UtilsVorbel::up) : nullptr;
  }
  return nullptr;
}

// Compares positions instead of casting a ray, because the cube asked for shares its cell with
// spikes, which a ray could hit first.
GameObject* MobileObjectManager::IceCubeAt(const glm::vec3& pos) const {
  for (IceCubeMovementManager* ice : world().FindObjectsOfType<IceCubeMovementManager>()) {
    if (glm::distance(ice->transform().position(), pos) <= 0.1f) {
      return &ice->gameObject();
    }
  }
  return nullptr;
}

bool MobileObjectManager::SelfEffect(GameObject* selfPlatform) {
  if (!HasTag(selfPlatform, tags::DirectionalCube)) {
    return false;
  }
  AddNode(selfPlatform->transform().position(), Types::DirectionalCube, selfPlatform, true);
  return true;
}

// With an ice cube in the spikes the piece stops one cell earlier: spikes at (3, 1, 0) and
// direction (1, 0, 0) give a node at (2, 1, 0). Otherwise the node lies on the spikes themselves.
void MobileObjectManager::CheckSpikes(const glm::vec3& pos) {
  if (IceCubeAt(pos) != nullptr) {
    AddNode(pos - pathDirection, Types::Normal, true);
  } else {
    AddNode(pos, Types::Dead, true);
  }
}

void MobileObjectManager::ObstaclePath(const glm::vec3& pos) {
  CheckpointAt(pos, Types::Obstacle, nullptr);
}

void MobileObjectManager::StalactitePath(const glm::vec3& pos, GameObject& stalactite) {
  CheckpointAt(pos, Types::StalactiteCube, &stalactite);
}

// Adds a stop in the free cell before pos and a checkpoint at pos. For pos (4, 1, 0) and direction
// (1, 0, 0) these are (3, 1, 0) and (4, 1, 0). If a ramp ended at (3.5, 1, 0), 0.5 away, the stop
// is left out, as it would pull the piece back onto the ramp.
void MobileObjectManager::CheckpointAt(const glm::vec3& pos, Types before, GameObject* obj) {
  // Straight off a ramp the piece is already in front of the cell.
  const bool offRamp = !path.empty() && path.back().Type() == Types::EndRamp &&
                       glm::distance(path.back().Position(), pos) <= 0.6f;
  if (!offRamp) {
    AddNode(pos - pathDirection, before, obj, true);
  }
  AddNode(pos, Types::SaveCube, true);
}

// ePos is at floor level. Its height is cut to a multiple of 0.5 before stepping up to the cell,
// so 1.7 becomes 1.5 and the cell lies at 2.5. The stop and the elevator's node share the cell in
// front, in that order, and the checkpoint follows in the gap.
void MobileObjectManager::ElevatorPath(const glm::vec3& ePos, GameObject& elevator) {
  const glm::vec3 cell =
      glm::vec3(ePos.x, ePos.y - std::fmod(ePos.y, 0.5f), ePos.z) + UtilsVorbel::up;
  if (path.empty() || path.back().Type() != Types::EndRamp ||
      glm::distance(path.back().Position(), ePos + UtilsVorbel::up) > 0.6f) {
    AddNode(cell - pathDirection, Types::Obstacle, true);
    AddNode(cell - pathDirection, Types::MobileCube, &elevator, true);
  }
  AddNode(cell, Types::SaveCube, true);
}

// The teleport is part of the floor, so both nodes are raised by one: a stop in the cell before
// it, then the teleport's own cell.
void MobileObjectManager::TeleportNode(GameObject& teleport) {
  const glm::vec3 t = teleport.transform().position();
  AddNode(t - pathDirection, Types::Obstacle, false);
  AddNode(t, Types::Teleport, &teleport, false);
}

// Plans the way out at the partner. If the partner reaches above the piece's base, the piece needs
// a node in the cell before it; with the piece at y = 1 and the partner at y = 1, 1 < 2 holds.
// With the partner at y = 0 the test fails and one node a cell ahead is enough.
void MobileObjectManager::TeleportPath(const glm::vec3& neightbour) {
  if (position().y < neightbour.y + 1.0f) {
    AddNode(position(), Types::Teleport, true);
    AddNode(neightbour - pathDirection, Types::Normal, true);
  } else {
    AddNode(position() + pathDirection, Types::Teleport, true);
  }
  AddNode(neightbour, Types::SaveCube, true);
  if (IsPlayer()) {
    AddToLevelInfo("teleport");
  }
}

// Runs when there is no platform ahead and looks for an elevator over or under the gap. The nodes
// are placed at the height of the gap, not at the elevator's present height.
void MobileObjectManager::FindMobilePlatforms(const glm::vec3& pos) {
  const glm::vec3 front = pos + pathDirection;
  GameObject* above = ProbeObject(front, UtilsVorbel::up, 20.0f);
  if (HasAnyTag(above, tags::MobileCube, tags::StoneDoor)) {
    ElevatorPath(front, *above);
  }
  GameObject* below = ProbeObject(front + UtilsVorbel::up, UtilsVorbel::down, 20.0f);
  if (HasTag(below, tags::MobileCube)) {
    ElevatorPath(front, *below);
  }
}

// Looks for things hanging or hovering over a platform the slide will cross. It adds nodes without
// ending the search, so a path can hold several such stops.
void MobileObjectManager::SearchMobileObstacles(const glm::vec3& pos) {
  const std::optional<RayHit> hit = Probe(pos + UtilsVorbel::up * 0.9f, UtilsVorbel::up, 40.0f);
  if (!hit) {
    return;
  }
  const glm::vec3 cell(pos.x, pos.y + 1.0f - std::fmod(pos.y, 0.5f), pos.z);
  GameObject* above = hit->object;
  // The ray starts 0.9 up, so a distance below 1 means that the stalactite hangs too low for a
  // full cell beneath it, and it counts as a plain obstacle. Higher ones get a node that names
  // them.
  if (HasAnyTag(above, tags::MobileCube, tags::Stone, tags::SandCube) ||
      (HasTag(above, tags::StalactiteCube) && hit->distance < 1.0f)) {
    ObstaclePath(cell);
  } else if (HasTag(above, tags::StalactiteCube)) {
    StalactitePath(cell, *above);
  }
}

// Plans a ramp and returns false if the slide does not run along it. For a ramp at (3, 1, 0) and
// direction (1, 0, 0), going up gives nodes at (2.5, 1, 0) and (3.5, 2, 0), going down (2.5, 2, 0)
// and (3.5, 1, 0).
bool MobileObjectManager::RampPath(const glm::vec3& pos, bool aboveGround, GameObject* ramp) {
  const glm::vec3& d = pathDirection;
  if (ramp == nullptr) {
    for (GameObject* candidate : world().FindGameObjectsWithTag(tags::RampMesh)) {
      if (UtilsVorbel::Equal(candidate->transform().position(), pos)) {
        ramp = candidate;
      }
    }
    if (ramp == nullptr) {
      return false;
    }
  }
  const glm::vec3 r = ramp->transform().position();
  const glm::vec3 rampForward = ramp->transform().TransformDirection(UtilsVorbel::forward);
  // Two ramps in a row join without a stop.
  const auto dropJoint = [this](const glm::vec3& at) {
    // The end of the previous ramp equals the start of this one, so that node is removed and the
    // piece does not halt at the joint.
    if (!path.empty() && path.back().Type() == Types::EndRamp &&
        UtilsVorbel::Equal(path.back().Position(), at)) {
      path.pop_back();
    }
  };
  if (aboveGround) {
    // Leads up: the ramp rises towards its local back.
    if (!UtilsVorbel::Equal(d, -rampForward)) {
      return false;
    }
    dropJoint(r - 0.5f * d);
    AddNode(r - 0.5f * d, Types::Ramp, ramp, true);
    AddNode(r + 0.5f * d + UtilsVorbel::up, Types::EndRamp, true);
    checkPlatoform = ramp;
  } else {
    if (!UtilsVorbel::Equal(d, rampForward)) {
      return false;
    }
    dropJoint(r - 0.5f * d + UtilsVorbel::up);
    AddNode(r - 0.5f * d + UtilsVorbel::up, Types::Ramp, ramp, true);
    AddNode(r + 0.5f * d, Types::EndRamp, true);
    checkPlatoform = GetBellowPlatform(r);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Moving.

bool MobileObjectManager::AddForce(const glm::vec3& dir) {
  // A piece in its goal no longer takes moves or pushes.
  if (onGoal) {
    return false;
  }
  pathDirection = UtilsVorbel::Normalize(dir);
  // Done before the checks, so a player turns towards the swipe even if the move is then refused.
  RotateForward();
  if (!CanMove()) {
    return false;
  }
  if (HasTag(GetBellowPlatform(), tags::TeleportCube) && !HavePath(pathDirection, false)) {
    return false;
  }
  path.clear();
  // InitPath can keep the search from running, yet the result is still true. True therefore means
  // that the move was accepted, not that there is a path to follow.
  if (InitPath()) {
    SearchPath();
  }
  return true;
}

// Not a pure query for ice cubes: it may push the cube underneath, and then returns false because
// the upper cube rides along instead of sliding.
bool MobileObjectManager::CanMove() {
  GameObject* b = GetBellowPlatform(position());
  if (b == nullptr) {
    return true;
  }
  if (dynamic_cast<IceCubeMovementManager*>(this) != nullptr) {
    // A cube standing on another one pushes the one underneath and rides on it.
    if (auto* below = b->GetComponent<IceCubeMovementManager>();
        below != nullptr && !below->GetFrontHit(pathDirection)) {
      Push(*below, pathDirection);
      return false;
    }
    // A cube with a way ahead is let through here, so the carrier check below is not applied to
    // it.
    if (HavePath(pathDirection, false)) {
      return true;
    }
  }
  // No move starts from a moving carrier.
  if (HasAnyTag(b, tags::MobileCube, tags::StoneDoor) && IsMovingCarrier(*b)) {
    return false;
  }
  return HavePath(pathDirection, true);
}

void MobileObjectManager::RotateForward() {
  if (!IsPlayer()) {
    return;
  }
  // Zero is the yaw for left, and also for a direction that matches none of the three tests.
  float a = 0.0f;
  if (UtilsVorbel::Equal(pathDirection, UtilsVorbel::forward)) {
    a = 90.0f;
  } else if (UtilsVorbel::Equal(pathDirection, UtilsVorbel::right)) {
    a = 180.0f;
  } else if (UtilsVorbel::Equal(pathDirection, UtilsVorbel::back)) {
    a = -90.0f;
  }
  transform().SetEulerAngles({0.0f, a, 0.0f});
}

// Plans the rest of a slide afresh from where the piece is, keeping pathDirection. Clearing
// checkPlatoform makes the search start from the platform under the piece.
void MobileObjectManager::Continue() {
  if (onGoal) {
    return;
  }
  RotateForward();
  if (!CanMove()) {
    EndPath();
    return;
  }
  path.clear();
  checkPlatoform = nullptr;
  SearchPath();
}

// The search starts under hitObj, not under the piece. If there is no platform there, SearchPath
// falls back to the one the piece stands on.
void MobileObjectManager::EndRampHit(GameObject& hitObj, const glm::vec3& dir) {
  path.clear();
  checkPlatoform = GetBellowPlatform(hitObj.transform().position());
  pathDirection = UtilsVorbel::Normalize(dir);
  SearchPath();
}

// Forgets the move without ending it: the piece is not snapped to a cell, and the level switches
// stay as they are.
void MobileObjectManager::ClearMove() {
  path.clear();
  arrowTurns.reset();
  holdsSwitches = false;
}

void MobileObjectManager::Stop() {
  path.clear();
  EndPath();
  Reposition();
}

// Leaves path alone, so Stop and DirectionalEffect clear it themselves. Resetting arrowTurns drops
// only this piece's hold on the list; other pieces of the chain keep theirs.
void MobileObjectManager::EndPath() {
  arrowTurns.reset();
  // However the move ends, cut short or not, what its effects switched off comes back on.
  if (holdsSwitches) {
    holdsSwitches = false;
    LevelSwitches& switches = world().context().Get<LevelSwitches>();
    switches.enableRotation = true;
    switches.enableMobileCubes = true;
  }
  if (!StayOnCarrier()) {
    SetPosition(UtilsVorbel::Round(world(), position()));
  }
}

// Besides answering whether the piece rides, it puts a rider in place. A parent other than
// container means riding; a piece with no parent or no container counts as free.
bool MobileObjectManager::StayOnCarrier() {
  const Transform* parent = transform().parent();
  if (parent == nullptr || container == nullptr || parent == container) {
    return false;
  }
  // A rider stays right on top of its carrier, which may be caught between two cells: snapped to
  // the grid it would float over the carrier or sink into it for the rest of the ride.
  SetPosition(parent->position() + UtilsVorbel::up);
  return true;
}

void MobileObjectManager::Reposition() {
  if (StayOnCarrier()) {
    return;
  }
  if (GameObject* platform = GetCurrentPlatform()) {
    SetPosition(UtilsVorbel::Round(world(), platform->transform().position() + UtilsVorbel::up));
  } else {
    SetPosition(UtilsVorbel::Round(world(), position()));
  }
}

void MobileObjectManager::MakeFree() {
  if (transform().parent() == container) {
    return;
  }
  // The first call seats the piece on its carrier, the second, once it is detached, snaps it to
  // the grid. Snapping must wait, because a rider is never rounded.
  Reposition();
  transform().SetParent(container, true);
  Reposition();
}

void MobileObjectManager::BackToContainer() {
  if (container != nullptr && transform().parent() != container) {
    transform().SetParent(container, true);
  }
}

// The old move ends under the old parent, then the piece is placed on top of the new one.
void MobileObjectManager::SetParent(Transform& newParent) {
  EndPath();
  transform().SetParent(&newParent, true);
  StayOnCarrier();
}

// Takes one frame's step and returns true while there is more path to follow.
bool MobileObjectManager::CalulateMovement() {
  // The ice cube frees its riders just before this step, and a rider's push may replan the cube
  // from a cell without ground, leaving nothing to follow.
  if (path.empty() || GetMobileFrontHit()) {
    return false;
  }
  const float dt = world().deltaTime();
  const glm::vec3 p = position();
  const glm::vec3 t = path.front().Position();
  const glm::vec3 moved = p + UtilsVorbel::Normalize(t - p) * (dt * static_cast<float>(velocity));
  SetPosition(moved);
  // Only the horizontal part counts, so the test also works on ramps. It catches a step that
  // overshoots: moving along (1, 0, 0) towards x = 3 and landing at 3.3, h is (-1, 0, 0) and the
  // sum is zero, so the node counts as reached although it is 0.3 away.
  const glm::vec3 h = UtilsVorbel::Normalize({t.x - moved.x, 0.0f, t.z - moved.z});
  // Not yet past the node in the direction of the move, and not close to it.
  if (!UtilsVorbel::Equal(pathDirection + h, kZero) && glm::distance(moved, t) >= 0.2f) {
    return true;
  }
  SetPosition(t);
  // A copy, because handling the node may clear or refill path. For the same reason path is tested
  // again before the front is erased, and a false result leaves the new plan untouched.
  const Node node = path.front();
  if (interaction->SetInteraction(node, *this) && !path.empty()) {
    path.erase(path.begin());
  }
  if (!path.empty()) {
    return true;
  }
  EndPath();
  return false;
}

// Needs a path that is not empty, which CalulateMovement checks first. The ray ends 0.01 past the
// edge of the cell, so only a piece in contact is met.
bool MobileObjectManager::GetMobileFrontHit() {
  if (path.front().Type() == Types::EndRamp || lastEndRamp) {
    return false;
  }
  MobileObjectManager* other =
      PieceOf(ProbeObject(position() + UtilsVorbel::up * 0.5f, pathDirection, 0.51f));
  if (other == nullptr || other == this) {
    return false;
  }
  // Two sliding pieces meet: the first to see the other stops both and pushes it on.
  other->Stop();
  // The order matters. The push is counted while the cube still stands in its cell, and Push comes
  // before this piece's own Stop, which would drop arrowTurns and hand the other piece an empty
  // history.
  CountIcePush(*other);
  Push(*other, pathDirection);
  Stop();
  return true;
}

void MobileObjectManager::Fall() {
  const glm::vec3 p = position();
  const glm::vec3 target = GetNearBellowPoint();
  const float step = world().deltaTime() * static_cast<float>(velocity);
  const glm::vec3 delta = target - p;
  const float length = glm::length(delta);
  // Lands exactly on the target instead of passing it, and avoids dividing by a zero length.
  SetPosition(length <= step || length == 0.0f ? target : p + delta / length * step);
}

// Takes the highest ground under the centre and four points near the sides, so a piece half over
// an edge rests on the upper block. With no ground at all the target is y = -1000.
glm::vec3 MobileObjectManager::GetNearBellowPoint() {
  const glm::vec3 p = position();
  float y = -1000.0f;
  for (const glm::vec3& k : kAround) {
    if (const std::optional<RayHit> hit = Probe(p + UtilsVorbel::up * 0.3f + 0.45f * k,
                                                UtilsVorbel::down, ProbeWorld::kUnbounded)) {
      y = std::max(y, hit->point.y);
    }
  }
  return {p.x, y, p.z};
}

// Only a free, resting piece falls. One that follows a path or rides a carrier is placed by other
// code.
bool MobileObjectManager::Falling() {
  return Present() && path.empty() && transform().parent() == container && !HaveGround();
}

// One supported point out of five is enough to keep the piece up.
bool MobileObjectManager::HaveGround() {
  const glm::vec3 p = position();
  for (const glm::vec3& k : kAround) {
    if (Probe(p + UtilsVorbel::up * 0.1f + 0.4f * k, UtilsVorbel::down, 0.1f)) {
      return true;
    }
  }
  return false;
}

// Returns true if the present path goes on, with a node added behind a pushed piece, and false if
// the path was replaced or ended.
bool MobileObjectManager::DirectionalEffect(const Node& node) {
  GameObject* arrow = node.NodeGameObject();
  const DirectionalBlock* block =
      arrow != nullptr ? arrow->GetComponent<DirectionalBlock>() : nullptr;
  const glm::vec3 e = block != nullptr ? block->GetVectorDirection() : kZero;
  // The floor position of the cell the arrow points to: an arrow at (2, 1, 0) pointing along (1,
  // 0, 0) gives (3, 0, 0), and GetAbovePlatform then looks at the cell on top.
  const glm::vec3 q = node.Position() - UtilsVorbel::up + e;
  // Sent the same way by the same arrow twice in one chain of moves and pushes, the piece would
  // go round for ever (two arrows facing each other, maybe with a piece between): the move ends
  // on the arrow, as the path search ends a slide that never stops.
  if (arrowTurns == nullptr) {
    arrowTurns = std::make_shared<std::vector<ArrowTurn>>();
  }
  // Arrow, piece and direction must all match, so two pieces may use the same arrow in one chain.
  const ArrowTurn turn{arrow, this, e};
  if (std::find(arrowTurns->begin(), arrowTurns->end(), turn) != arrowTurns->end()) {
    world().log().Warning("Arrows send the piece round for ever; the move ends: " +
                          gameObject().name());
    EndPath();
    path.clear();
    return false;
  }
  arrowTurns->push_back(turn);
  if (MobileObjectManager* other = PieceOf(GetAbovePlatform(q))) {
    const glm::vec3 otherPos = other->position();
    CountIcePush(*other);
    // Push can return true without a planned path, hence the second test.
    if (!Push(*other, e) || !other->IsMoving()) {
      // A piece that cannot move stops this one on the arrow, before its cell.
      EndPath();
      path.clear();
      return false;
    }
    // The piece follows the pushed piece one cell.
    AddNode(otherPos, Types::Normal, true);
    return true;
  }
  // The search started by AddForce counts a movement again, so one is taken off first and the turn
  // on an arrow costs the player nothing extra. If AddForce refuses, the count is put back below.
  if (IsPlayer()) {
    AddToLevelInfo("movements", true);
  }
  if (!AddForce(e)) {
    // The arrow points at a wall or an edge: the move ends on the arrow.
    if (IsPlayer()) {
      AddToLevelInfo("movements");
    }
    EndPath();
    path.clear();
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Counting.

void MobileObjectManager::AddToLevelInfo(std::string_view type, bool substract) {
  if (LevelController* controller = world().context().Get<PlayServices>().levelController) {
    controller->AddToLevelInfo(type, substract);
  }
}

void MobileObjectManager::SpawnSplash(std::string_view effect, const glm::vec3& impulse,
                                      int force) {
  GameObject* levelObjects = world().Find(containers::LevelObjects);
  GameObject* splash =
      world().Instantiate(effect, position(), glm::quat(1, 0, 0, 0),
                          levelObjects != nullptr ? &levelObjects->transform() : nullptr);
  if (SplashEffect* thrown = splash != nullptr ? splash->GetComponent<SplashEffect>() : nullptr) {
    thrown->AddImpulse(impulse, force);
  }
}

// Both pieces now hold the same list, so a turn recorded by one is seen by the other. Without a
// list here, the other piece's old history is dropped and it starts a new chain.
bool MobileObjectManager::Push(MobileObjectManager& other, const glm::vec3& dir) {
  other.arrowTurns = arrowTurns;
  return other.AddForce(dir);
}

// Must be called before the push, since it asks whether the cube has a way ahead from where it
// stands.
void MobileObjectManager::CountIcePush(MobileObjectManager& other) {
  if (IsPlayer() && other.gameObject().CompareTag(tags::IceCube) &&
      other.HavePath(pathDirection, false)) {
    AddToLevelInfo("iceMovements");
  }
}

// Non-players write -1 as their number, which keeps the key's layout the same for each piece.
Component::KeyPart MobileObjectManager::WriteKey(KeyWriter& key) const {
  const auto* player = dynamic_cast<const PlayerMovementManager*>(this);
  key.Number(player != nullptr ? player->PlayerID() : -1);
  key.Flag(onGoal);
  // A piece in its goal floats there: only its cell counts.
  const glm::vec3 p = transform().position();
  if (onGoal) {
    // Rounded to whole cells and without the height, so the floating motion does not change the
    // key.
    key.Number(static_cast<std::int32_t>(std::lround(p.x)));
    key.Number(static_cast<std::int32_t>(std::lround(p.z)));
  } else {
    key.Position(p);
  }
  return KeyPart::kWritten;
}

}  // namespace jelly
