#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Layers.h"

namespace jelly {

class World;

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An orthographic view from its object: it looks along the object's local +z, with local +x to
// the right of the screen and local +y up. Screen points are pixels from the bottom-left corner
// (y up) of whatever the camera draws into: its target size when it has one, the world's screen
// otherwise.
class Camera : public Component {
 public:
  bool UsesFrameHooks() const override { return false; }
  // No key of its own: it turns with the level camera, which writes the view.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }

  // Half the height of the view, in world units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }

  float nearClipPlane() const { return nearClipPlane_; }
  float farClipPlane() const { return farClipPlane_; }
  void SetClipPlanes(float nearPlane, float farPlane);

  const glm::vec4& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const glm::vec4& color) { backgroundColor_ = color; }

  // Layers drawn, one bit per layer (Layers::Bit).
  std::uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  bool Sees(int layer) const { return (cullingMask_ & Layers::Bit(layer)) != 0; }

  // Width over height: the override when set, else the shape of what the camera draws into.
  float aspect() const { return AspectFor(pixelSize()); }
  float AspectFor(glm::ivec2 pixels) const;
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_.reset(); }

  // Size of the offscreen target the camera draws into (a thumbnail, say); none means the
  // screen.
  const std::optional<glm::ivec2>& targetSize() const { return targetSize_; }
  void SetTargetSize(std::optional<glm::ivec2> size) { targetSize_ = size; }
  glm::ivec2 pixelSize() const;

  // World to camera space: x right, y up, z the distance along the view.
  glm::mat4 worldToCameraMatrix() const;
  // Camera space to clip space for a view of the given width over height.
  glm::mat4 ProjectionMatrix(float aspect) const;

  // (pixel x, pixel y, distance along the view from the camera's plane).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The inverse: screen.z is the distance along the view; 0 lies on the camera's plane.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // Starts on the near plane and runs along the view.
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  // The first active, enabled camera tagged "MainCamera", else the first active, enabled one.
  static Camera* Main(const World& world);

 private:
  // Half the width and height of the view in world units.
  glm::vec2 HalfExtent() const;
  // Camera-space offsets of a screen point from the view's centre line.
  glm::vec2 ScreenToCameraPlane(const glm::vec2& screen) const;

  float orthographicSize_ = 5.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  glm::vec4 backgroundColor_{0.192f, 0.302f, 0.475f, 1.0f};
  std::uint32_t cullingMask_ = Layers::kAll;
  std::optional<float> aspectOverride_;
  std::optional<glm::ivec2> targetSize_;
};

}  // namespace jelly
