#pragma once

#include <glm/glm.hpp>

namespace jelly {

// The light of one world, kept in its context (world.context().Get<RenderSettings>()): one
// directional light (the sun) and a three-colour ambient blended by how much a surface faces up
// (sky), sideways (equator) or down (ground).
struct RenderSettings {
  // The way the light travels, in world space (it need not be normalised).
  glm::vec3 lightDirection{-0.32f, -0.77f, 0.56f};
  glm::vec3 lightColor{1.0f, 0.96f, 0.9f};
  float lightIntensity = 0.6f;

  glm::vec3 ambientSky{0.5f, 0.52f, 0.58f};
  glm::vec3 ambientEquator{0.42f, 0.42f, 0.46f};
  glm::vec3 ambientGround{0.3f, 0.28f, 0.26f};
};

}  // namespace jelly
