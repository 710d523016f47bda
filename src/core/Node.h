#pragma once

#include <glm/glm.hpp>

namespace jelly {

class GameObject;

// A waypoint of a planned move: where the piece goes and what happens when it gets there.
class Node {
 public:
  enum class Types {
    Normal = 0,
    Teleport = 1,
    DirectionalCube = 2,
    CheckCube = 3,
    MobileCube = 4,
    SaveCube = 5,
    IceCube = 6,
    Dead = 7,
    End = 8,
    StalactiteCube = 9,
    StoneDoor = 10,
    Ramp = 11,
    EndRamp = 12,
    Obstacle = 13,
    AfterIceCube = 14,
    SandCube = 15,
    Goal = 16,
  };

  Node(const glm::vec3& position, Types type) : position_(position), type_(type) {}
  Node(const glm::vec3& position, Types type, GameObject* nodeGameObject)
      : position_(position), type_(type), nodeGameObject_(nodeGameObject) {}

  const glm::vec3& Position() const { return position_; }
  Types Type() const { return type_; }
  GameObject* NodeGameObject() const { return nodeGameObject_; }

 private:
  glm::vec3 position_;
  Types type_;
  GameObject* nodeGameObject_ = nullptr;
};

}  // namespace jelly
