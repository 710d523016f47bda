#include "looks/WorldPalette.h"

#include <algorithm>
#include <array>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "looks/WorldBackground.h"
#include "looks/WorldMoodVotes.h"

namespace jelly {

namespace {

constexpr const char* kMoodObject = "WorldMood";

RenderSettings Light(const glm::vec3& sun, float intensity, const glm::vec3& sky,
                     const glm::vec3& equator, const glm::vec3& ground) {
  RenderSettings light;
  light.lightColor = sun;
  light.lightIntensity = intensity;
  light.ambientSky = sky;
  light.ambientEquator = equator;
  light.ambientGround = ground;
  return light;
}

const std::array<WorldPalette, 3> kPalettes{
    // Forest: fresh grass over warm earth under a clear morning sky; ramps are mown paths stepped
    // with timber.
    WorldPalette{{0.50f, 0.76f, 0.30f, 1.0f},
                 {0.40f, 0.66f, 0.24f, 1.0f},
                 {0.66f, 0.46f, 0.30f, 1.0f},
                 {0.54f, 0.36f, 0.24f, 1.0f},
                 {0.64f, 0.82f, 0.38f, 1.0f},
                 {0.56f, 0.38f, 0.24f, 1.0f},
                 {0.40f, 0.68f, 0.90f, 1.0f},
                 {0.84f, 0.94f, 0.86f, 1.0f},
                 Light({1.0f, 0.95f, 0.84f}, 0.62f, {0.56f, 0.60f, 0.60f}, {0.46f, 0.45f, 0.43f},
                       {0.32f, 0.29f, 0.25f})},
    // Ice: white snow over clear blue ice under a cold dusk; ramps are packed snow stepped with
    // ice.
    WorldPalette{{0.97f, 0.98f, 1.0f, 1.0f},
                 {0.90f, 0.95f, 1.0f, 1.0f},
                 {0.52f, 0.76f, 0.92f, 1.0f},
                 {0.40f, 0.62f, 0.84f, 1.0f},
                 {0.84f, 0.91f, 0.98f, 1.0f},
                 {0.56f, 0.76f, 0.93f, 1.0f},
                 {0.30f, 0.44f, 0.74f, 1.0f},
                 {0.78f, 0.87f, 0.96f, 1.0f},
                 Light({0.92f, 0.96f, 1.0f}, 0.58f, {0.56f, 0.62f, 0.72f}, {0.46f, 0.50f, 0.58f},
                       {0.30f, 0.33f, 0.40f})},
    // Desert: pale sand over sandstone under a hot late-afternoon sky; ramps are dressed sandstone
    // with bronze-edged steps.
    WorldPalette{{0.96f, 0.82f, 0.54f, 1.0f},
                 {0.92f, 0.74f, 0.46f, 1.0f},
                 {0.86f, 0.60f, 0.38f, 1.0f},
                 {0.74f, 0.48f, 0.30f, 1.0f},
                 {0.92f, 0.70f, 0.46f, 1.0f},
                 {0.64f, 0.40f, 0.20f, 1.0f},
                 {0.96f, 0.62f, 0.38f, 1.0f},
                 {1.0f, 0.90f, 0.70f, 1.0f},
                 Light({1.0f, 0.92f, 0.78f}, 0.62f, {0.62f, 0.56f, 0.50f}, {0.50f, 0.45f, 0.40f},
                       {0.36f, 0.29f, 0.23f})},
};

}  // namespace

const WorldPalette& WorldPalette::Of(WorldKind kind) {
  return kPalettes[static_cast<std::size_t>(kind)];
}

WorldKind WorldPalette::KindOf(std::string_view path) {
  if (path.ends_with("_Ice")) {
    return WorldKind::Ice;
  }
  if (path.ends_with("_Desert")) {
    return WorldKind::Desert;
  }
  return WorldKind::Forest;
}

void WorldPalette::Vote(World& world, WorldKind kind) {
  WorldMoodVotes& votes = world.context().Get<WorldMoodVotes>();
  ++votes.blocks[static_cast<std::size_t>(kind)];
  const auto most = std::max_element(votes.blocks.begin(), votes.blocks.end());
  const int leading = static_cast<int>(most - votes.blocks.begin());
  // A tie keeps the mood shown: the stage does not flicker between two worlds while it loads.
  if (votes.shown < 0 || *most > votes.blocks[static_cast<std::size_t>(votes.shown)]) {
    votes.shown = leading;
    Of(static_cast<WorldKind>(leading)).Apply(world);
  }
}

void WorldPalette::Apply(World& world) const {
  RenderSettings& settings = world.context().Get<RenderSettings>();
  settings = light;
  settings.skyGradient = true;
  settings.skyTop = skyTop;
  settings.skyBottom = skyBottom;
  if (world.Find(kMoodObject) == nullptr) {
    world.CreateObject(kMoodObject).AddComponent<WorldBackground>();
  }
}

}  // namespace jelly
