#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/UtilsVorbel.h"
#include "editor/GroundShapes.h"
#include "engine/Component.h"
#include "engine/physics/ProbeWorld.h"

namespace jelly {

class GameObject;
class MeshRenderer;

// The editor part of a ground cube: picks the cube's shape and yaw from which of its four sides
// touch ground (a cube with ground or a ramp on top takes the matching wall shape), answers
// what stands on the cube, and takes the cube off the stage. Materials are the tint the cube's
// renderer draws with.
//
// Every probe starts at the centre of the cube, so it never reports the cube itself; 0.6 long,
// it reaches 0.1 into the neighbouring cell.
class GroundEditorMesh : public Component {
 public:
  explicit GroundEditorMesh(std::shared_ptr<const GroundShapes> shapes)
      : shapes(std::move(shapes)) {}

  // Sets shape and yaw from the ground sides, in the order FORWARD, RIGHT, BACK, LEFT.
  virtual void ChangeMesh(const std::vector<UtilsVorbel::Direction>& neightbours);
  // Finds the ground sides and sets the shape; with newGround the neighbours found recompute
  // theirs too.
  virtual void DetectNeightbours(bool newGround);
  // Remembers the cube's own material, then draws it with changeMat if given.
  virtual void GetMat(std::optional<glm::vec4> changeMat);
  // Draws the cube with mat, or with its own material; nothing until GetMat has run.
  virtual void ResetMaterial(std::optional<glm::vec4> mat);

  // The ground cube just below recomputes its shape (being a wall depends on the cube above).
  void CheckUnder();
  bool IWall() const;
  bool playerOn() const;
  bool objectOn() const;
  // Takes the cube off the stage; false, changing nothing, for the last cube of its parent
  // (unless isChild) or a cube the player stands on. With backUp the cube stays, collider off,
  // for the undo stack.
  bool DestroyGround(bool isChild, bool backUp);

  void AppearEO() override { DetectNeightbours(false); }
  void DisappearEO() override { DestroyGround(false, false); }

  const GroundShapes& Shapes() const { return *shapes; }
  // The shape the cube is drawn with, or nullptr.
  const GroundShapes::Shape* CurrentShape() const;

 protected:
  // Whether a ground cube beside this one counts as a ground side.
  virtual bool CountsAsSide(const GameObject& /*ground*/) const { return true; }
  MeshRenderer* Renderer() const;

 private:
  // The ground sides; with newGround the ground cubes found recompute their shapes.
  std::vector<UtilsVorbel::Direction> FindSides(bool newGround);
  // Shape and yaw from the sides, leaving the cubes below alone.
  void ApplyShape(const std::vector<UtilsVorbel::Direction>& neightbours);
  std::optional<RayHit> Probe(const glm::vec3& dir, float length) const;
  // The editor part of the ground cube the probe hits, if it is one.
  GroundEditorMesh* GroundAt(const glm::vec3& dir, float length) const;
  void SetShape(const GroundShapes::Shape& shape, float yaw);

  std::shared_ptr<const GroundShapes> shapes;
  std::optional<glm::vec4> groundMat;
};

}  // namespace jelly
