#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/Node.h"
#include "engine/Component.h"
#include "engine/physics/ProbeWorld.h"

namespace jelly {

class InteractionManager;

// A piece that slides: it plans a move as a list of nodes by probing the stage platform by
// platform, then carries itself along the nodes and applies what each node stands for. The
// player and the ice cube derive from it.
class MobileObjectManager : public Component {
 public:
  // Starts a move in dir. False when the move could not start and the path was left as it was.
  bool AddForce(const glm::vec3& dir);
  // Plans again from where the piece stands, in the same direction.
  void Continue();
  // Plans again from the platform under hitObj, in direction dir.
  void EndRampHit(GameObject& hitObj, const glm::vec3& dir);
  // Drops the path and snaps to the grid.
  void Stop();
  // One step of motion along the path; true while the move goes on.
  bool CalulateMovement();
  // One step of falling.
  void Fall();
  bool HaveGround();
  // Whether the piece drops: no move planned, not riding a carrier, nothing under it.
  bool Falling();
  // False for a piece that is gone until the restart (a shattered ice cube).
  virtual bool Present() const { return true; }
  void Reposition();
  void RoundPosition() { Reposition(); }
  // Back under the container after a carrier lets go.
  void MakeFree();
  // Rides on a carrier.
  void SetParent(Transform& newParent);
  // Under the container again, where it stands, without snapping: the restart then puts it at
  // its start whether or not its carrier has reset first.
  void BackToContainer();
  bool IsMoving() const { return !path.empty(); }
  void RotateForward();

  bool HavePath(const glm::vec3& dir, bool usePath);
  bool GetFrontHit(const glm::vec3& dir);

  GameObject* GetCurrentPlatform();
  GameObject* GetBellowPlatform();
  GameObject* GetBellowPlatform(const glm::vec3& pos);
  GameObject* GetAbovePlatform(const glm::vec3& pos);
  GameObject* GetAbovePlatform();
  GameObject* ObjectOnAboveBlock(const glm::vec3& pos);

  virtual bool InitPath() = 0;
  virtual void EndPath();
  virtual bool RampPath(const glm::vec3& pos, bool aboveGround, GameObject* ramp);
  virtual void RampEffect(const glm::vec3& rampDir) = 0;
  virtual void RampEnd() = 0;
  virtual void Dead() = 0;
  virtual bool DirectionalEffect(const Node& node);
  virtual void MoveImmediate(const glm::vec3& pos) = 0;

  bool LastRamp() const { return lastEndRamp; }
  void SetLastRamp(bool value) { lastEndRamp = value; }
  bool IsOnGoal() const { return onGoal; }
  void SetIsOnGoal(bool value) { onGoal = value; }

  const std::vector<Node>& Path() const { return path; }
  const glm::vec3& PathDirection() const { return pathDirection; }
  const glm::vec3& StartPosition() const { return startPosition; }
  Transform* Container() const { return container; }

  KeyPart WriteKey(KeyWriter& key) const override;
  void Awake() override;

 protected:
  friend class InteractionManager;

  // Planning.
  void SearchPath();
  bool Obstacles(GameObject& obst);
  GameObject* NextPlatformEffect(GameObject& nextPlatform, const glm::vec3& LastPos);
  bool SelfEffect(GameObject* selfPlatform);
  void CheckSpikes(const glm::vec3& pos);
  void ObstaclePath(const glm::vec3& pos);
  void StalactitePath(const glm::vec3& pos, GameObject& stalactite);
  // A checkpoint at pos, with a node of type `before` on the cell before it.
  void CheckpointAt(const glm::vec3& pos, Node::Types before, GameObject* obj);
  void ElevatorPath(const glm::vec3& ePos, GameObject& elevator);
  void TeleportNode(GameObject& teleport);
  void TeleportPath(const glm::vec3& neightbour);
  GameObject* NextPlatform(const glm::vec3& pos);
  bool SomethingOn(const glm::vec3& pos);
  void SearchMobileObstacles(const glm::vec3& pos);
  void FindMobilePlatforms(const glm::vec3& pos);
  void AddNode(const glm::vec3& pos, Node::Types type, bool finalPos);
  void AddNode(const glm::vec3& pos, Node::Types type, GameObject* obj, bool finalPos);

  // Moving.
  bool CanMove();
  // On a carrier (anything but its container), puts the piece right on top of it; false when
  // the piece is not carried.
  bool StayOnCarrier();
  // Forgets the move under way without ending it where the piece stands (a restart).
  void ClearMove();
  bool GetMobileFrontHit();
  glm::vec3 GetNearBellowPoint();

  // Helpers shared by the pieces.
  std::optional<RayHit> Probe(const glm::vec3& origin, const glm::vec3& dir, float length) const;
  GameObject* ProbeObject(const glm::vec3& origin, const glm::vec3& dir, float length) const;
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  bool IsPlayer() const;
  // Counts on the level controller, when there is one.
  void AddToLevelInfo(std::string_view type, bool substract = false);
  // Pushes another piece on in dir, as part of this move; false when it did not start moving.
  bool Push(MobileObjectManager& other, const glm::vec3& dir);
  // Counts a push of an ice cube by the player that will really move it.
  void CountIcePush(MobileObjectManager& other);
  // The ice cube of the stage whose position lies within 0.1 of pos.
  GameObject* IceCubeAt(const glm::vec3& pos) const;
  // Spawns a death effect at the piece under "LevelObjects" and throws it.
  void SpawnSplash(std::string_view effect, const glm::vec3& impulse, int force);
  // The piece an object is, if any.
  static MobileObjectManager* PieceOf(GameObject* object);

  int velocity = 7;
  glm::vec3 pathDirection{0.0f};
  GameObject* checkPlatoform = nullptr;
  std::vector<Node> path;
  bool lastEndRamp = false;
  bool onGoal = false;
  Transform* container = nullptr;
  glm::vec3 startPosition{0.0f};
  InteractionManager* interaction = nullptr;
  // An arrow that sent a piece one way.
  struct ArrowTurn {
    const GameObject* arrow;
    const MobileObjectManager* piece;
    glm::vec3 direction;
    bool operator==(const ArrowTurn&) const = default;
  };
  // The arrow turns of this move and of the moves that pushed it on, shared along the chain of
  // pushes: two pieces can bounce each other between two arrows for ever too.
  std::shared_ptr<std::vector<ArrowTurn>> arrowTurns;
  // An effect of this move switched off camera turns or taps on the stage (a jump to a lower
  // exit, a step onto an elevator) until the next checkpoint or the end of the move.
  bool holdsSwitches = false;
};

}  // namespace jelly
