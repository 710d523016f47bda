#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/DirectionalBlock.h"
#include "core/DirectionalSwitch.h"
#include "engine/Component.h"
#include "engine/physics/ProbeWorld.h"

namespace jelly {

class GameObject;

// The facing of an arrow cube; each value stands for the world direction a piece leaves in.
enum class Direction { UPRIGHT = 0, UPLEFT = 1, DOWNRIGHT = 2, DOWNLEFT = 3 };

// An arrow cube: a piece entering its cell leaves it the way the arrow points, along the cube's
// own backward axis. The cube keeps itself useful: while its arrow leads nowhere it turns a
// quarter at a time, every half second. Taps turn it too, and it turns away from an elevator it
// points at that starts to move.
class DirectionalCube : public Component, public DirectionalBlock, public DirectionalSwitch {
 public:
  static constexpr float kCheckPeriod = 0.5f;

  explicit DirectionalCube(Direction preset = Direction::DOWNLEFT) : cubeDirection(preset) {}

  glm::vec3 GetVectorDirection() const override;
  // Whether the current facing leads a piece anywhere.
  bool ArePath() const;
  // Turns to the next facing that leads somewhere; with none, ends a quarter turn further on.
  void Rotate() override;
  void CheckMobingPlatforms() override;
  // The facing of a yaw of 0, 90, 180 or 270 degrees (modulo 360); other yaws change nothing.
  void setNewDirection(float rotation);
  KeyPart WriteKey(KeyWriter& key) const override;
  void ResetObject() override;

  Direction CubeDirection() const { return cubeDirection; }
  Direction OriginDir() const { return originDir; }

  // The facing of a yaw in whole degrees, if it is one of the four.
  static std::optional<Direction> FromYaw(float degrees);
  static float YawOf(Direction direction);
  static glm::vec3 VectorOf(Direction direction);
  // The played form of an arrow: its box collider a plate at the floor of the cell, which
  // pieces enter and stand on, and the object on the reset layer.
  static void ShapeForPlay(GameObject& arrow);

  void Start() override;
  void Update(float dt) override;

 private:
  // A quarter turn about the cube's own vertical axis, the facing following.
  void Turn();
  // What stands in the way above a low block in front: nothing, or a piece about to leave.
  bool Clearance(const glm::vec3& d) const;
  // A piece lying beyond what the arrow points at, seen by the last probe.
  bool FloorBeyond(const glm::vec3& d, GameObject& standing) const;
  std::optional<RayHit> Probe(const glm::vec3& origin, const glm::vec3& dir, float length) const;

  Direction cubeDirection;
  Direction originDir = Direction::DOWNLEFT;
  float lastCheckTime = kCheckPeriod;
  std::string audioFx = "AudioEvents/InteractFx";
};

}  // namespace jelly
