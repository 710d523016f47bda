/*
 * Maps points between world space, camera space and pixels for an orthographic view. Both
 * directions of the pixel mapping scale by HalfExtent, so they stay inverses of each other.
 * ProjectionMatrix covers the same rectangle only when it is given the camera's own aspect.
 * Nothing is cached: transform, target size and aspect override are read on each call.
 */
#include "engine/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  nearClipPlane_ = nearPlane;
  farClipPlane_ = farPlane;
}

float Camera::AspectFor(glm::ivec2 pixels) const {
  if (aspectOverride_) {
    return *aspectOverride_;
  }
  // A minimised window reports a zero height; keep the projection finite.
  return static_cast<float>(std::max(pixels.x, 1)) / static_cast<float>(std::max(pixels.y, 1));
}

glm::ivec2 Camera::pixelSize() const {
  return targetSize_ ? *targetSize_ : world().screenSize();
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // Scale is ignored: a view is a rigid placement.
  const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(transform().rotation()));
  // The translation applies to a point first and the rotation second. The conjugate equals the
  // inverse only for a unit quaternion.
  return glm::translate(inverseRotation, -transform().position());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  const float halfHeight = orthographicSize_;
  const float halfWidth = orthographicSize_ * aspect;
  // Camera space already has z growing away from the viewer, as GL's clip space does.
  return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane_,
                         farClipPlane_);
}

glm::vec2 Camera::HalfExtent() const {
  // A size of 5 at an aspect of 1.6 gives a half extent of 8 by 5.
  return {orthographicSize_ * aspect(), orthographicSize_};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 local = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
  // Dividing by the half extent gives -1 to 1 across the view, then 0 to 1, then pixels: a local x
  // of 0 on a target 800 wide lands at 400.
  const glm::vec2 screen = (glm::vec2(local) / HalfExtent() + 1.0f) * 0.5f * glm::vec2(pixelSize());
  return {screen, local.z};
}

glm::vec2 Camera::ScreenToCameraPlane(const glm::vec2& screen) const {
  // Keeps the division below finite when the target or screen has no size.
  const glm::vec2 pixels = glm::vec2(glm::max(pixelSize(), glm::ivec2(1)));
  return (screen / pixels * 2.0f - 1.0f) * HalfExtent();
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const glm::vec2 offset = ScreenToCameraPlane(glm::vec2(screen));
  const Transform& t = transform();
  return t.position() + t.right() * offset.x + t.up() * offset.y + t.forward() * screen.z;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  return {ScreenToWorldPoint({screen, nearClipPlane_}), transform().forward()};
}

Camera* Camera::Main(const World& world) {
  Camera* first = nullptr;
  for (Camera* camera : world.FindObjectsOfType<Camera>()) {
    if (!camera->isActiveAndEnabled()) {
      continue;
    }
    if (camera->gameObject().CompareTag("MainCamera")) {
      return camera;
    }
    // Only remembered, since a tagged camera may still come later in the list.
    if (first == nullptr) {
      first = camera;
    }
  }
  return first;
}

}  // namespace jelly
