/*
 * Checks the marker that pulses over a linked block and the switching of background themes. The
 * marker tests step the world and watch the marker's scale, its ring and the moment it is removed.
 * The theme test calls the modes one after another on a single object and reads the results from
 * the backgrounds, the render settings, the camera and the status text, with no step in between.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EditorTextInfo.h"
#include "effects/ChangeBGRealTime.h"
#include "effects/CircleMovement.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderSettings.h"
#include "engine/World.h"
#include "support/FrameStep.h"

namespace jelly {
namespace {

// Records the keys it receives in order. Each is copied into a string, since a string_view does
// not own its text.
class EditorStatus : public Component, public EditorTextInfo {
 public:
  void UpdateTextInfo(std::string_view key) override { keys.emplace_back(key); }
  std::vector<std::string> keys;
};

class MarkerThemeTest : public ::testing::Test {
 protected:
  MarkerThemeTest() { world.log().SetEcho(false); }

  Camera& MainCamera() {
    GameObject& view = world.CreateObject("Main Camera");
    view.SetTag("MainCamera");
    view.transform().SetEulerAngles({35, 45, 0});
    return view.AddComponent<Camera>();
  }

  // The ring is created as the marker's first child, which the pulse test fetches with
  // GetChild(0). A null link is allowed and makes the marker go at the next step.
  GameObject& Marker(Transform* linked) {
    GameObject& marker = world.CreateObject("Marker");
    world.CreateObject("Ring", &marker.transform());
    marker.AddComponent<CircleMovement>(linked);
    return marker;
  }

  World world;
};

TEST_F(MarkerThemeTest, MarkerPulsesInFrontOfTheStageUntilItsBlockMoves) {
  const Camera& camera = MainCamera();
  GameObject& block = world.CreateObject("Block");
  GameObject& marker = Marker(&block.transform());
  world.Step(test::kFrameStep);
  Transform& ring = *marker.transform().GetChild(0);
  // Towards the camera by 5 units of the marker's own (pulsing) scale.
  const glm::vec3 expected =
      -camera.transform().forward() * 5.0f * marker.transform().localScale().x;
  // The distance follows the pulse: a scale of 0.5 puts the ring 2.5 units from the origin, a
  // scale of 1.5 puts it 7.5 away.
  EXPECT_NEAR(glm::length(ring.position() - expected), 0.0f, 1e-4f);
  // Both start values lie outside the expected range of 0.5 to 1.5, so the first frame replaces
  // them.
  float low = 10.0f;
  float high = 0.0f;
  for (int i = 0; i < 600; ++i) {
    world.Step(test::kFrameStep);
    low = std::min(low, marker.transform().localScale().x);
    high = std::max(high, marker.transform().localScale().x);
  }
  EXPECT_NEAR(low, 0.5f, 0.02f);
  EXPECT_NEAR(high, 1.5f, 0.02f);
  block.transform().SetPosition({1, 0, 0});
  world.Step(test::kFrameStep);
  world.Step(test::kFrameStep);
  EXPECT_EQ(world.Find("Marker"), nullptr);
}

TEST_F(MarkerThemeTest, MarkerWithoutCameraOrBlockGoesAtOnce) {
  GameObject& block = world.CreateObject("Block");
  // The block is valid here, so the absent camera alone must remove the marker; below, the camera
  // exists and the link is null.
  Marker(&block.transform());
  world.Step(test::kFrameStep);
  EXPECT_EQ(world.Find("Marker"), nullptr);
  MainCamera();
  Marker(nullptr);
  world.Step(test::kFrameStep);
  EXPECT_EQ(world.Find("Marker"), nullptr);
}

struct ThemeCase {
  void (ChangeBGRealTime::*mode)();
  int shown;  // index into the backgrounds; the purple theme also shows its picture
  glm::vec3 equator;
  glm::vec4 background;
};

TEST_F(MarkerThemeTest, EachThemeShowsItsBackdropWithItsLightAndColour) {
  Camera& camera = MainCamera();
  std::vector<GameObject*> bgs;
  for (const char* name : {"editorBG", "purpleBG", "purpleImage", "matrixBG", "whiteBG"}) {
    bgs.push_back(&world.CreateObject(name));
  }
  auto& status = world.CreateObject("EditorManager").AddComponent<EditorStatus>();
  auto& themes = world.CreateObject("Themes").AddComponent<ChangeBGRealTime>(
      &camera, ChangeBGRealTime::Backgrounds{bgs[0], bgs[1], bgs[2], bgs[3], bgs[4]});
  // Colour bytes are scaled to the range 0 to 1: 0x31 is 49, and 49 / 255 is about 0.192.
  const glm::vec4 editor{0x31 / 255.0f, 0x2C / 255.0f, 0x93 / 255.0f, 1};
  const glm::vec4 dark{0x22 / 255.0f, 0x22 / 255.0f, 0x22 / 255.0f, 1};
  // Purple keeps the camera colour of the theme before it (white palace's dark grey).
  const std::vector<ThemeCase> cases{
      {&ChangeBGRealTime::MatrixMode, 3, glm::vec3(0.123f), {0, 0, 0, 1}},
      {&ChangeBGRealTime::WhitePalaceMode, 4, {0.764151f, 0.6568701f, 0.703f}, dark},
      {&ChangeBGRealTime::PurpleHazeMode, 1, glm::vec3(0.358f), dark},
      {&ChangeBGRealTime::EditorMode, 0, glm::vec3(0.358f), editor},
  };
  // Nothing is reset between themes, so each mode must also hide what the one before it showed.
  for (const ThemeCase& c : cases) {
    (themes.*c.mode)();
    for (int i = 0; i < 5; ++i) {
      const bool shown = i == c.shown || (c.shown == 1 && i == 2);
      EXPECT_EQ(bgs[i]->activeSelf(), shown) << bgs[i]->name();
    }
    const RenderSettings& light = world.context().Get<RenderSettings>();
    EXPECT_NEAR(glm::length(light.ambientEquator - c.equator), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(camera.backgroundColor() - c.background), 0.0f, 1e-6f);
  }
  // Four mode calls must leave exactly four keys, one for each.
  EXPECT_EQ(status.keys, std::vector<std::string>(4, "DEFAULT"));
}

}  // namespace
}  // namespace jelly
