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

  // A sky behind the stage, from skyTop at the top of the view to skyBottom at its foot; off,
  // the camera's background colour fills the view.
  bool skyGradient = false;
  glm::vec4 skyTop{0.45f, 0.72f, 0.90f, 1.0f};
  glm::vec4 skyBottom{0.86f, 0.94f, 0.88f, 1.0f};
};

}  // namespace jelly
