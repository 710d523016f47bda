#pragma once

#include <array>

#include <glm/glm.hpp>

#include "core/TeleportGuides.h"
#include "core/TeleportLink.h"
#include "engine/Component.h"

namespace jelly {

class Camera;
class GameObject;

// A teleport: it links to another teleport that touches it on the screen, as the camera shows
// them, so its passages hold for one view and are worked out again after every turn. Per grid
// direction it keeps at most one exit and shows a guide marker pointing that way.
class TeleportFX : public Component, public TeleportLink, public TeleportGuides {
 public:
  // Guide markers per grid direction (FORWARD, RIGHT, BACK, LEFT), shown while that way has an
  // exit; any may be missing.
  explicit TeleportFX(std::array<GameObject*, 4> guides = {}) : guides(guides) {}

  void UpdateGuides() override;
  glm::vec3 GetNeightbourPos(int dir) const override;
  void ResetGuides();
  void AddNeightbour(int index, const glm::vec3& neightbour);

  bool UsesFrameHooks() const override { return false; }
  // No key of its own: its passages follow from the view and the stage.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }

 private:
  // Whether `other` and this teleport touch on the screen in grid direction `dir`.
  bool Touches(const Camera& camera, const TeleportFX& other, int dir) const;

  std::array<GameObject*, 4> guides;
  std::array<glm::vec3, 4> neightbours{};
};

}  // namespace jelly
