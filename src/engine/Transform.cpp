/*
 * Holds local position, rotation and scale as the source values and derives the world matrix and
 * rotation from them on demand. World setters convert into the parent's space and end in the local
 * setters, which mark the subtree dirty; the next world read recomputes what it needs, ancestors
 * first. SetParent instead writes the local fields directly, from world values it saved under the
 * old parent.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Equals translation * rotation * scale: scaling the rotation's columns makes the scale act first,
// along the object's own axes.
glm::mat4 Trs(const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
  glm::mat4 m = glm::mat4_cast(q);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = glm::vec4(p, 1.0f);
  return m;
}

}  // namespace

float WrapAngle(float degrees) {
  // fmod keeps the sign of its input: -450 gives -90, which the next step lifts to 270.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) {
    a += 360.0f;
  }
  // fmod of a tiny negative number can round up to exactly 360.
  if (a >= 360.0f) {
    a -= 360.0f;
  }
  return a;
}

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::quat qx = glm::angleAxis(degrees.x * kDegToRad, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(degrees.y * kDegToRad, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(degrees.z * kDegToRad, glm::vec3(0, 0, 1));
  // The rightmost factor acts first. EulerFromQuat takes apart exactly this product, so the two
  // must change together.
  return qy * qx * qz;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // This element is minus the sine of the pitch. Rounding can push it just past 1, where asin
  // would return NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  // Both atan2 pairs are scaled by the cosine of the pitch. Within about a quarter degree of
  // vertical they come close to zero, and yaw and roll turn about nearly the same axis.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapAngle(x / kDegToRad), WrapAngle(y / kDegToRad), WrapAngle(z / kDegToRad)};
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  // Normalising on entry keeps rounding errors from building up over repeated turns.
  localRotation_ = glm::normalize(q);
  MarkWorldDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkWorldDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::localEulerAngles() const {
  return EulerFromQuat(localRotation_);
}

void Transform::RefreshWorld() const {
  if (!worldDirty_) {
    return;
  }
  const glm::mat4 local = Trs(localPosition_, localRotation_, localScale_);
  if (parent_ != nullptr) {
    // Asking the parent refreshes it first, so a clean transform has clean ancestors;
    // MarkWorldDirty relies on that.
    world_ = parent_->localToWorldMatrix() * local;
    // Composed from quaternions, not read back from the matrix, whose columns also carry scale.
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
  RefreshWorld();
  return world_;
}

glm::vec3 Transform::position() const {
  return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
  RefreshWorld();
  return worldRotation_;
}

glm::vec3 Transform::eulerAngles() const {
  return EulerFromQuat(rotation());
}

glm::vec3 Transform::lossyScale() const {
  const glm::mat4& m = localToWorldMatrix();
  // Column lengths have no sign: a local scale of -2 on a root reads as 2.
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

void Transform::SetPosition(const glm::vec3& p) {
  if (parent_ == nullptr) {
    SetLocalPosition(p);
  } else {
    SetLocalPosition(parent_->InverseTransformPoint(p));
  }
}

void Transform::SetRotation(const glm::quat& q) {
  if (parent_ == nullptr) {
    SetLocalRotation(q);
  } else {
    // The world rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(glm::inverse(parent_->rotation()) * q);
  }
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(QuatFromEuler(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  // Each step depends on the parent but not on the other, so their order does not change the
  // result.
  SetPosition(p);
  SetRotation(q);
}

void Transform::Rotate(const glm::vec3& worldAxis, float degrees) {
  // Multiplying on the left turns about the world axis; on the right it would be the object's own
  // axis.
  SetRotation(glm::angleAxis(degrees * kDegToRad, glm::normalize(worldAxis)) * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& worldAxis, float degrees) {
  const glm::quat turn = glm::angleAxis(degrees * kDegToRad, glm::normalize(worldAxis));
  // The offset from the point is turned and added back: about the origin, yaw +90 takes (0, 0, 1)
  // to (1, 0, 0), and the object turns with it.
  SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 f = target - position();
  // A target closer than 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (glm::dot(f, f) < 1e-12f) {
    return;
  }
  // quatLookAtLH keeps +z towards the target and +y as near worldUp as it can.
  SetRotation(glm::quatLookAtLH(glm::normalize(f), worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
  // Undoes rotation only, so the length of the direction is kept whatever the scale.
  return glm::inverse(rotation()) * d;
}

void Transform::MarkWorldDirty() {
  // A dirty transform's whole subtree is dirty already, so the walk can stop there.
  if (worldDirty_) {
    return;
  }
  worldDirty_ = true;
  // Runs only on the change from clean to dirty: several setters in a row notify the owner once
  // until a world value is read again.
  owner_.OnTransformChanged();
  for (Transform* c : children_) {
    c->MarkWorldDirty();
  }
}

void Transform::DetachFromParent() {
  if (parent_ == nullptr) {
    return;
  }
  auto& siblings = parent_->children_;
  // The parent must list this transform, since erase needs a found element.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

// Only links the two sides. The caller must have detached the transform before, and marks it dirty
// where the world values change.
void Transform::AttachTo(Transform* parent, int index) {
  parent_ = parent;
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refusing itself and its own descendants keeps the hierarchy free of cycles, which would make
  // the walks up the parents endless.
  if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
    return;
  }
  if (owner_.destroyed() || (parent != nullptr && parent->owner_.destroyed())) {
    owner_.world().log().Error("Cannot re-parent " + owner_.name() + ": destroyed object");
    return;
  }
  // World values and the active state come through the old parent, so they must be read before
  // detaching.
  const glm::mat4 oldWorld = localToWorldMatrix();
  const glm::vec3 p = position();
  const glm::quat q = rotation();
  const glm::vec3 s = lossyScale();
  const bool wasActive = owner_.activeInHierarchy();
  DetachFromParent();
  AttachTo(parent, parent != nullptr ? parent->childCount() : 0);
  // Otherwise the local values stay untouched and the object moves to wherever they put it under
  // the new parent.
  if (worldPositionStays) {
    if (parent_ == nullptr) {
      localPosition_ = p;
      localRotation_ = q;
      localScale_ = s;
    } else {
      localPosition_ = parent_->InverseTransformPoint(p);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
      // The scale that, after the local rotation, maps onto the old world frame; exact unless
      // the parent shears.
      const glm::mat3 local = glm::mat3(parent_->worldToLocalMatrix() * oldWorld);
      // Taking the rotation off leaves the scale on the diagonal: world scale 1 under a parent of
      // scale 2 gives 0.5.
      const glm::mat3 unrotated = glm::mat3_cast(glm::inverse(localRotation_)) * local;
      localScale_ = {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
    }
  }
  worldDirty_ = false;  // force the walk below to reach the whole subtree
  MarkWorldDirty();
  owner_.OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) {
    return 0;
  }
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  Transform* parent = parent_;
  if (parent == nullptr) {
    return;
  }
  DetachFromParent();
  // The index counts places after the removal: moving A to 1 in A, B, C gives B, A, C. World
  // values do not depend on sibling order, so nothing is marked dirty.
  AttachTo(parent, index);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    // For "a/b" the first pass takes "a" and leaves "b"; the second finds no slash, takes the rest
    // and ends the loop. Among children of the same name the first wins.
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : at->children_) {
      if (c->owner_.name() == name) {
        next = c;
        break;
      }
    }
    if (next == nullptr) {
      return nullptr;
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // An empty path never leaves this transform and gives null.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

// A transform counts as a child of itself, because the walk starts at this one.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) {
      return true;
    }
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) {
    t = t->parent_;
  }
  return *t;
}

}  // namespace jelly
