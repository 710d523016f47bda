/*
 * Fits ground cubes to their surroundings with ray probes. DetectNeightbours gathers the touching
 * sides, ChangeMesh refreshes the column below and then the cube itself, and ApplyShape turns the
 * number and layout of the sides into a mesh and a yaw. Cubes find each other only through what
 * the probes hit, so a cube being removed must drop out of the probes before the others recompute;
 * DestroyGround keeps that order.
 */
#include "editor/GroundEditorMesh.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"

namespace jelly {

namespace {

constexpr float kReach = 0.6f;
// The cube's origin lies at the middle of its bottom face, so its centre is half a cell up.
constexpr glm::vec3 kCentre{0.0f, 0.5f, 0.0f};
constexpr std::array<UtilsVorbel::Direction, 4> kSides{UtilsVorbel::FORWARD, UtilsVorbel::RIGHT,
                                                       UtilsVorbel::BACK, UtilsVorbel::LEFT};

// Yaw that turns FORWARD into d: FORWARD 0, RIGHT 90, BACK 180, LEFT 270.
float YawOf(UtilsVorbel::Direction d) {
  // Relies on the enum numbering the sides 0 to 3 in the order of kSides.
  return 90.0f * static_cast<float>(d);
}

// Shape and yaw of a cube with two ground sides.
std::pair<GroundType, float> TwoSides(UtilsVorbel::Direction first, UtilsVorbel::Direction second) {
  const glm::vec3 a = UtilsVorbel::GetDirection(first);
  const glm::vec3 b = UtilsVorbel::GetDirection(second);
  // Parallel directions have a zero cross product, so this catches two opposite sides; what
  // remains are two sides meeting at a corner.
  if (UtilsVorbel::Equal(glm::cross(a, b), UtilsVorbel::zero)) {
    const bool alongZ = first == UtilsVorbel::FORWARD || first == UtilsVorbel::BACK;
    return {GroundType::MIRROR, alongZ ? 90.0f : 0.0f};
  }
  // The sum points at the corner between the sides, and its signs pick the yaw: +x and +z give (1,
  // 0, 1) and yaw 90, +x and -z give (1, 0, -1) and yaw 180.
  const glm::vec3 s = a + b;
  float yaw = 0.0f;  // s.x < 0 and s.z > 0
  if (s.x > 0 && s.z > 0) {
    yaw = 90.0f;
  } else if (s.x > 0 && s.z < 0) {
    yaw = 180.0f;
  } else if (s.x < 0 && s.z < 0) {
    yaw = 270.0f;
  }
  return {GroundType::CORNER, yaw};
}

// The one side of the four that is not among `sides`.
UtilsVorbel::Direction OpenSide(const std::vector<UtilsVorbel::Direction>& sides) {
  for (UtilsVorbel::Direction d : kSides) {
    if (std::find(sides.begin(), sides.end(), d) == sides.end()) {
      return d;
    }
  }
  // Three sides cannot cover all four, so with the input from ApplyShape the loop has already
  // returned.
  return UtilsVorbel::FORWARD;
}

}  // namespace

std::optional<RayHit> GroundEditorMesh::Probe(const glm::vec3& dir, float length) const {
  // The directions passed in are world directions, so the cube's own yaw has no influence on which
  // sides it finds.
  return world().probes().Raycast(transform().position() + kCentre, dir, length);
}

GroundEditorMesh* GroundEditorMesh::GroundAt(const glm::vec3& dir, float length) const {
  const std::optional<RayHit> hit = Probe(dir, length);
  if (!hit || !hit->object->CompareTag(tags::GroundMesh)) {
    return nullptr;
  }
  return hit->object->GetComponent<GroundEditorMesh>();
}

MeshRenderer* GroundEditorMesh::Renderer() const {
  return gameObject().GetComponent<MeshRenderer>();
}

const GroundShapes::Shape* GroundEditorMesh::CurrentShape() const {
  const MeshRenderer* renderer = Renderer();
  return renderer == nullptr ? nullptr : shapes->Find(renderer->mesh().get());
}

std::vector<UtilsVorbel::Direction> GroundEditorMesh::FindSides(bool newGround) {
  std::vector<UtilsVorbel::Direction> sides;
  for (UtilsVorbel::Direction d : kSides) {
    const std::optional<RayHit> hit = Probe(UtilsVorbel::GetDirection(d), kReach);
    if (!hit) {
      continue;
    }
    GameObject& other = *hit->object;
    if (other.CompareTag(tags::GroundMesh)) {
      // A ground cube that does not count is skipped altogether: it is not told to recompute
      // either.
      if (!CountsAsSide(other)) {
        continue;
      }
      sides.push_back(d);
      if (GroundEditorMesh* ground = other.GetComponent<GroundEditorMesh>(); newGround && ground) {
        // Passing false ends the spread here: the neighbour reshapes itself and its column but
        // does not wake its own neighbours.
        ground->DetectNeightbours(false);
      }
    } else if (other.CompareTag(tags::RampMesh) &&
               UtilsVorbel::Equal(-other.transform().forward(), hit->normal)) {
      // The ramp's back faces this cube: it leans on it.
      sides.push_back(d);
    }
  }
  return sides;
}

void GroundEditorMesh::DetectNeightbours(bool newGround) {
  ChangeMesh(FindSides(newGround));
}

void GroundEditorMesh::ChangeMesh(const std::vector<UtilsVorbel::Direction>& neightbours) {
  CheckUnder();
  ApplyShape(neightbours);
}

// The number of sides picks the shape. One side, RIGHT, gives THREE at yaw 90; FORWARD, RIGHT and
// BACK leave LEFT open and give SINGLE at yaw 270.
void GroundEditorMesh::ApplyShape(const std::vector<UtilsVorbel::Direction>& neightbours) {
  const std::span<const GroundShapes::Shape> set =
      IWall() ? std::span<const GroundShapes::Shape>(shapes->walls)
              : std::span<const GroundShapes::Shape>(shapes->meshes);
  auto shape = [set](GroundType type) -> const GroundShapes::Shape& {
    return set[static_cast<std::size_t>(type)];
  };
  switch (neightbours.size()) {
    case 0:
      SetShape(shape(GroundType::FULL), 0.0f);
      break;
    case 1:
      SetShape(shape(GroundType::THREE), YawOf(neightbours[0]));
      break;
    case 2: {
      const auto [type, yaw] = TwoSides(neightbours[0], neightbours[1]);
      SetShape(shape(type), yaw);
      break;
    }
    case 3:
      SetShape(shape(GroundType::SINGLE), YawOf(OpenSide(neightbours)));
      break;
    default:
      // Nothing shows of a cube closed in on all sides but its top.
      SetShape(shapes->meshes[static_cast<std::size_t>(GroundType::TOP)], 0.0f);
      break;
  }
}

void GroundEditorMesh::SetShape(const GroundShapes::Shape& shape, float yaw) {
  if (MeshRenderer* renderer = Renderer()) {
    renderer->SetMesh(shape.mesh);
  }
  // The rotation starts afresh: the shape's yaw is all of it.
  transform().SetRotation(QuatFromEuler({0.0f, yaw, 0.0f}));
  // Reshaping also ends a temporary tint: the remembered colour comes back, if there is one.
  ResetMaterial(std::nullopt);
}

void GroundEditorMesh::CheckUnder() {
  // Each cube of the column below recomputes its shape, as if each passed the change one step
  // down itself, but without nesting a call per cube of a tall column (shapes never change what
  // the probes see, so the order is free). Cubes turned askew can find each other below; each
  // is done once.
  std::vector<const GroundEditorMesh*> done{this};
  for (GroundEditorMesh* below = GroundAt(UtilsVorbel::down, kReach);
       below != nullptr && std::find(done.begin(), done.end(), below) == done.end();
       below = below->GroundAt(UtilsVorbel::down, kReach)) {
    done.push_back(below);
    // ApplyShape is used instead of ChangeMesh, which would walk the rest of the column again from
    // each cube.
    below->ApplyShape(below->FindSides(false));
  }
}

bool GroundEditorMesh::IWall() const {
  const std::optional<RayHit> hit = Probe(UtilsVorbel::up, kReach);
  return hit &&
         (hit->object->CompareTag(tags::GroundMesh) || hit->object->CompareTag(tags::RampMesh));
}

bool GroundEditorMesh::playerOn() const {
  const std::optional<RayHit> hit = Probe(UtilsVorbel::up, kReach);
  return hit && hit->object->CompareTag(tags::Player);
}

// A ramp counts as an object here and also makes the cube a wall in IWall; a ground cube on top
// does only the latter.
bool GroundEditorMesh::objectOn() const {
  const std::optional<RayHit> hit = Probe(UtilsVorbel::up, kReach);
  return hit && !hit->object->CompareTag(tags::GroundMesh);
}

bool GroundEditorMesh::DestroyGround(bool isChild, bool backUp) {
  const Transform* parent = transform().parent();
  // The player check holds even with isChild; a cube without a parent is never refused as the last
  // one.
  if ((!isChild && parent != nullptr && parent->childCount() == 1) || playerOn()) {
    return false;
  }
  // The collider goes off first so that the cubes below and beside no longer hit this one when
  // they recompute; otherwise they would keep the shape for a neighbour that is leaving.
  if (auto* collider = gameObject().GetComponent<BoxCollider>()) {
    collider->SetEnabled(false);
  }
  CheckUnder();
  for (UtilsVorbel::Direction d : kSides) {
    const std::optional<RayHit> hit = Probe(UtilsVorbel::GetDirection(d), ProbeWorld::kUnbounded);
    // The limit is 1.0 from the centre, longer than kReach, so a cube whose face lies slightly
    // beyond the usual reach is refreshed too.
    if (hit && hit->distance < 1.0f && hit->object->CompareTag(tags::GroundMesh)) {
      if (auto* ground = hit->object->GetComponent<GroundEditorMesh>()) {
        ground->DetectNeightbours(false);
      }
    }
  }
  if (!backUp) {
    world().DestroyImmediate(gameObject());
  }
  return true;
}

// Takes whatever colour the renderer has now as the cube's own, so call it before tinting: a
// second call on a tinted cube would remember the tint.
void GroundEditorMesh::GetMat(std::optional<glm::vec4> changeMat) {
  if (const MeshRenderer* renderer = Renderer()) {
    groundMat = renderer->color();
  }
  if (changeMat) {
    ResetMaterial(changeMat);
  }
}

void GroundEditorMesh::ResetMaterial(std::optional<glm::vec4> mat) {
  MeshRenderer* renderer = Renderer();
  if (groundMat && renderer != nullptr) {
    renderer->SetColor(mat.value_or(*groundMat));
  }
}

}  // namespace jelly
