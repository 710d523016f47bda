#include "objects/DirectionalCube.h"

#include <cmath>

#include "core/MobileObjectManager.h"
#include "core/MovingCarrier.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/Layers.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "objects/StageObjectUtils.h"

namespace jelly {

namespace {

struct Facing {
  Direction direction;
  int yaw;
  glm::vec3 vector;
};
// The arrow points along the cube's own backward axis.
constexpr Facing kFacings[] = {
    {Direction::UPRIGHT, 180, UtilsVorbel::forward},
    {Direction::UPLEFT, 90, UtilsVorbel::left},
    {Direction::DOWNRIGHT, 270, UtilsVorbel::right},
    {Direction::DOWNLEFT, 0, UtilsVorbel::back},
};

const Facing& FacingOf(Direction direction) {
  return kFacings[static_cast<int>(direction)];
}

// A piece of the stage (player or ice cube), moving or at rest; nullptr for anything else.
const MobileObjectManager* PieceOf(const GameObject& object) {
  return object.GetComponent<MobileObjectManager>();
}

bool IsMovingPiece(const GameObject& object) {
  const MobileObjectManager* piece = PieceOf(object);
  return piece != nullptr && piece->IsMoving();
}

bool IsRestingPiece(const GameObject& object) {
  const MobileObjectManager* piece = PieceOf(object);
  return piece != nullptr && !piece->IsMoving();
}

// An elevator or stone door on its way somewhere.
bool IsMovingCarrier(const GameObject& object) {
  const MovingCarrier* carrier = object.GetComponent<MovingCarrier>();
  return carrier != nullptr && carrier->OnMove();
}

// A ramp rises towards its local back.
bool RampForwardIs(const GameObject& ramp, const glm::vec3& d) {
  return UtilsVorbel::Equal(ramp.transform().forward(), d);
}

bool RampBackIs(const GameObject& ramp, const glm::vec3& d) {
  return UtilsVorbel::Equal(-ramp.transform().forward(), d);
}

bool IsLowBlock(const GameObject& object) {
  return object.CompareTag(tags::DirectionalCube) || object.CompareTag(tags::DeadCube) ||
         object.CompareTag(tags::SpikesCube);
}

}  // namespace

std::optional<Direction> DirectionalCube::FromYaw(float degrees) {
  const int yaw = ((static_cast<int>(std::lround(degrees)) % 360) + 360) % 360;
  for (const Facing& f : kFacings) {
    if (f.yaw == yaw) {
      return f.direction;
    }
  }
  return std::nullopt;
}

float DirectionalCube::YawOf(Direction direction) {
  return static_cast<float>(FacingOf(direction).yaw);
}

glm::vec3 DirectionalCube::VectorOf(Direction direction) {
  return FacingOf(direction).vector;
}

void DirectionalCube::ShapeForPlay(GameObject& arrow) {
  if (BoxCollider* plate = arrow.GetComponent<BoxCollider>()) {
    plate->SetCenter({0.0f, 0.0f, 0.0f});
    plate->SetSize({1.0f, 0.1f, 1.0f});
  }
  arrow.SetLayer(Layers::kResetObjects);
}

glm::vec3 DirectionalCube::GetVectorDirection() const {
  return VectorOf(cubeDirection);
}

void DirectionalCube::setNewDirection(float rotation) {
  if (const std::optional<Direction> d = FromYaw(rotation)) {
    cubeDirection = *d;
  }
}

void DirectionalCube::Start() {
  // Read here rather than on creation: a stage built from level text turns the cube after its
  // template is built.
  setNewDirection(transform().eulerAngles().y);
  originDir = cubeDirection;
}

void DirectionalCube::Update(float dt) {
  if (lastCheckTime < kCheckPeriod) {
    lastCheckTime += dt;
    return;
  }
  if (!ArePath()) {
    Rotate();
  }
}

void DirectionalCube::Turn() {
  transform().Rotate(transform().up(), 90.0f);
  setNewDirection(transform().eulerAngles().y);
}

void DirectionalCube::Rotate() {
  lastCheckTime = 0.0f;
  for (int i = 0; i < 4; ++i) {
    Turn();
    if (ArePath()) {
      stageobjects::PlaySfx(world(), audioFx);
      return;
    }
  }
  // No way out anywhere: the search still ends a quarter turn on, so the cube visibly turns.
  Turn();
}

void DirectionalCube::CheckMobingPlatforms() {
  const glm::vec3 p = transform().position() + 0.5f * UtilsVorbel::up - transform().forward();
  const std::optional<RayHit> hit = Probe(p, UtilsVorbel::down, 0.6f);
  if (hit && hit->object->CompareTag(tags::MobileCube) && IsMovingCarrier(*hit->object)) {
    Rotate();
  }
}

void DirectionalCube::ResetObject() {
  transform().SetEulerAngles({0.0f, YawOf(originDir), 0.0f});
  cubeDirection = originDir;
  // As at the start, the first check comes at once: the arrow turns away from a blocked way on
  // the same frame after every restart, not up to half a second later.
  lastCheckTime = kCheckPeriod;
}

std::optional<RayHit> DirectionalCube::Probe(const glm::vec3& origin, const glm::vec3& dir,
                                             float length) const {
  return world().probes().Raycast(origin, dir, length);
}

bool DirectionalCube::Clearance(const glm::vec3& d) const {
  const glm::vec3 p = transform().position();
  std::optional<RayHit> hit = Probe(p + 0.5f * UtilsVorbel::up, d, 0.6f);
  if (!hit) {
    hit = Probe(p + 0.9f * UtilsVorbel::up, d, 0.6f);
  }
  return !hit || IsMovingPiece(*hit->object);
}

bool DirectionalCube::FloorBeyond(const glm::vec3& d, GameObject& standing) const {
  const std::optional<RayHit> f =
      Probe(transform().position() + 0.05f * UtilsVorbel::up + 2.0f * d, UtilsVorbel::down, 0.2f);
  if (!f) {
    return false;
  }
  const GameObject& floor = *f->object;
  if (floor.CompareTag(tags::RampMesh)) {
    return standing.CompareTag(tags::Player) && RampForwardIs(floor, d);
  }
  if (floor.CompareTag(tags::IceCube)) {
    return !IsMovingPiece(floor);
  }
  if (floor.CompareTag(tags::MobileCube) || floor.CompareTag(tags::StoneDoor)) {
    return !IsMovingCarrier(floor);
  }
  return floor.CompareTag(tags::GroundMesh) || floor.CompareTag(tags::TeleportCube);
}

bool DirectionalCube::ArePath() const {
  const glm::vec3 p = transform().position();
  const glm::vec3 d = GetVectorDirection();

  // The floor of the neighbouring cell.
  const std::optional<RayHit> a = Probe(p + d + 0.07f * UtilsVorbel::up, UtilsVorbel::down, 0.25f);
  if (!a) {
    // A hole: only a ramp leading down that way is a way out.
    const std::optional<RayHit> b = Probe(p + 0.5f * UtilsVorbel::up, d, 0.6f);
    return b && b->object->CompareTag(tags::RampMesh) && RampBackIs(*b->object, d);
  }
  const GameObject& floor = *a->object;
  if (IsLowBlock(floor)) {
    return Clearance(d);
  }
  if (floor.CompareTag(tags::Player)) {
    return IsMovingPiece(floor);
  }
  if (floor.CompareTag(tags::RampMesh)) {
    return RampForwardIs(floor, d);
  }
  if (floor.CompareTag(tags::IceCube)) {
    if (IsMovingPiece(floor)) {
      return true;
    }
  } else if (floor.CompareTag(tags::MobileCube) || floor.CompareTag(tags::StoneDoor)) {
    if (IsMovingCarrier(floor)) {
      return false;
    }
  } else if (!floor.CompareTag(tags::GroundMesh) && !floor.CompareTag(tags::TeleportCube)) {
    return false;
  }

  // What stands in the neighbouring cell, and in the one after it.
  const std::optional<RayHit> c = Probe(p + d - 0.1f * UtilsVorbel::up, UtilsVorbel::up, 1.0f);
  if (!c) {
    return true;
  }
  GameObject& standing = *c->object;
  const std::optional<RayHit> e =
      Probe(p + 2.0f * d - 0.1f * UtilsVorbel::up, UtilsVorbel::up, 1.0f);
  if (e && IsRestingPiece(standing) && IsRestingPiece(*e->object)) {
    // Two pieces in a row cannot be pushed.
    return false;
  }
  if (standing.CompareTag(tags::RampMesh)) {
    return RampBackIs(standing, d);
  }
  if (IsLowBlock(standing)) {
    return Clearance(d);
  }
  if (standing.CompareTag(tags::GoalCube)) {
    // A piece enters the goal's cell; the goal's trigger is no wall.
    return true;
  }
  if (standing.CompareTag(tags::Player) || standing.CompareTag(tags::IceCube)) {
    // A resting piece can be pushed on into the cell beyond when that cell is free with floor,
    // or holds a low block it slides onto. The floor probe starts on the floor of that cell,
    // inside whatever stands there, so the cell is looked at first.
    if (IsMovingPiece(standing)) {
      return true;
    }
    if (!e || IsMovingPiece(*e->object)) {
      return FloorBeyond(d, standing);
    }
    return IsLowBlock(*e->object) ||
           (e->object->CompareTag(tags::GoalCube) && standing.CompareTag(tags::Player));
  }
  // Ground, doors, elevators and teleports are walls; anything else is no way either.
  return false;
}

Component::KeyPart DirectionalCube::WriteKey(KeyWriter& key) const {
  key.Number(static_cast<std::int32_t>(cubeDirection));
  key.Position(transform().position());
  return KeyPart::kWritten;
}

}  // namespace jelly
