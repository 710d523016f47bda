#include <cmath>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "support/ExpectNear.h"

namespace jelly {
namespace {

using test::ExpectNear;

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() { world.SetScreenSize({200, 100}); }

  Camera& MakeCamera(const glm::vec3& position, const glm::vec3& euler, float size = 5.0f) {
    GameObject& object = world.CreateObject("Camera");
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    Camera& camera = object.AddComponent<Camera>();
    camera.SetOrthographicSize(size);
    return camera;
  }

  World world;
};

TEST_F(CameraTest, ScreenAxesFollowTheCameraFrame) {
  // Size 5 on a 200 x 100 screen: the view spans 20 x 10 units.
  struct Case {
    glm::vec3 euler;
    glm::vec3 world;
    glm::vec3 screen;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 7}, {100, 50, 7}},
      {{0, 0, 0}, {10, 5, 3}, {200, 100, 3}},  // +x right, +y up
      {{0, 0, 0}, {-10, -5, 0}, {0, 0, 0}},
      {{0, 90, 0}, {2, 0, -10}, {200, 50, 2}},  // looking along +x, -z is to the right
      {{90, 0, 0}, {0, -4, 5}, {100, 100, 4}},  // looking down, +z is up on the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y);
    const Camera& camera = MakeCamera({0, 0, 0}, c.euler);
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-3f);
    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, 1e-3f);
  }
}

TEST_F(CameraTest, WorldScreenWorldRoundTrips) {
  const Camera& camera = MakeCamera({3, 7, -2}, {35.26439f, 45, 10}, 6.5f);
  const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -2, 4}, {-7, 3, 12}, {0.25f, 9, -3}};
  for (const glm::vec3& p : points) {
    const glm::vec3 screen = camera.WorldToScreenPoint(p);
    ExpectNear(camera.ScreenToWorldPoint(screen), p, 1e-3f);
  }
  // Depth 0 is on the camera's plane; the depth read back is the distance along the view.
  const glm::vec3 onPlane = camera.ScreenToWorldPoint({40, 60, 0});
  EXPECT_NEAR(glm::dot(onPlane - camera.transform().position(), camera.transform().forward()), 0,
              1e-4f);
  EXPECT_NEAR(camera.WorldToScreenPoint(onPlane + camera.transform().forward() * 2.5f).z, 2.5f,
              1e-4f);
}

TEST_F(CameraTest, RayStartsOnTheNearPlaneAndRunsAlongTheView) {
  Camera& camera = MakeCamera({1, 2, 3}, {20, 130, 0});
  camera.SetClipPlanes(0.5f, 50.0f);
  const Transform& t = camera.transform();
  for (const glm::vec2 screen : {glm::vec2(0, 0), glm::vec2(100, 50), glm::vec2(173, 12)}) {
    const Ray ray = camera.ScreenPointToRay(screen);
    ExpectNear(ray.direction, t.forward(), 1e-5f);
    EXPECT_NEAR(glm::dot(ray.origin - t.position(), t.forward()), 0.5f, 1e-4f);
    // Every point of the ray shows at the same pixel: the view is orthographic.
    ExpectNear(camera.WorldToScreenPoint(ray.GetPoint(9.0f)), {screen, 9.5f}, 1e-3f);
  }
}

TEST_F(CameraTest, LevelRigAtTheStartViewLooksAtTheStageCentre) {
  // A 3 x 3 floor of cubes around the origin; the centre cube's top is the stage centre.
  for (int x = -1; x <= 1; ++x) {
    for (int z = -1; z <= 1; ++z) {
      GameObject& cube = world.CreateObject(x == 0 && z == 0 ? "Centre" : "Floor");
      cube.transform().SetPosition({x, 0, z});
      cube.AddComponent<BoxCollider>();
    }
  }
  const glm::vec3 stageCentre(0, 1, 0);
  GameObject& pivot = world.CreateObject("LevelCamera");
  pivot.transform().SetPosition({0, -4.55f, 0});
  GameObject& view = world.CreateObject("Main Camera", &pivot.transform());
  view.transform().SetLocalEulerAngles({35.26439f, 45, 0});
  view.transform().SetPosition(stageCentre - view.transform().forward() * 20.0f);
  const Camera& camera = view.AddComponent<Camera>();

  // Pitch 35.26439 with yaw 45 looks down the cube diagonal.
  ExpectNear(view.transform().forward(), glm::normalize(glm::vec3(1, -1, 1)), 1e-5f);
  const Ray ray = camera.ScreenPointToRay({100, 50});
  const auto hit = world.probes().Raycast(ray.origin, ray.direction);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Centre");
  ExpectNear(hit->point, stageCentre, 1e-3f);
  ExpectNear(hit->normal, {0, 1, 0}, 1e-3f);

  // Isometric: verticals stay vertical, +x runs up to the right and +z up to the left alike.
  const glm::vec3 origin = camera.WorldToScreenPoint({0, 0, 0});
  const glm::vec3 up = camera.WorldToScreenPoint({0, 1, 0}) - origin;
  const glm::vec3 right = camera.WorldToScreenPoint({1, 0, 0}) - origin;
  const glm::vec3 back = camera.WorldToScreenPoint({0, 0, 1}) - origin;
  EXPECT_NEAR(up.x, 0.0f, 1e-3f);
  EXPECT_GT(up.y, 0.0f);
  EXPECT_GT(right.x, 0.0f);
  EXPECT_GT(right.y, 0.0f);
  EXPECT_NEAR(back.x, -right.x, 1e-3f);
  EXPECT_NEAR(back.y, right.y, 1e-3f);
}

TEST_F(CameraTest, AspectComesFromTheScreenTheTargetOrTheOverride) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  world.SetScreenSize({1280, 720});
  EXPECT_FLOAT_EQ(camera.aspect(), 1280.0f / 720.0f);
  EXPECT_EQ(camera.pixelSize(), glm::ivec2(1280, 720));
  world.SetScreenSize({600, 800});  // a turned phone: read every time, never cached
  EXPECT_FLOAT_EQ(camera.aspect(), 0.75f);
  world.SetScreenSize({600, 0});  // a minimised window keeps the maths finite
  EXPECT_TRUE(std::isfinite(camera.aspect()));

  camera.SetTargetSize(glm::ivec2(256, 256));
  EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
  // Screen points are then pixels of the target.
  ExpectNear(camera.WorldToScreenPoint({5, 5, 1}), {256, 256, 1}, 1e-3f);

  camera.SetAspect(2.0f);
  EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
  EXPECT_FLOAT_EQ(camera.AspectFor({100, 100}), 2.0f);
  camera.ResetAspect();
  camera.SetTargetSize(std::nullopt);
  EXPECT_FLOAT_EQ(camera.AspectFor({300, 100}), 3.0f);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
  EXPECT_EQ(Camera::Main(world), nullptr);
  Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 0});
  tagged.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(world), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), &first);
  tagged.SetEnabled(true);
  tagged.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(world), &first);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_TRUE(camera.Sees(Layers::kUI));
  camera.SetCullingMask(Layers::kAll & ~Layers::Bit(Layers::kUI));
  EXPECT_FALSE(camera.Sees(Layers::kUI));
  EXPECT_TRUE(camera.Sees(Layers::kDefault));
  EXPECT_TRUE(camera.Sees(Layers::kPlayGround));
}

}  // namespace
}  // namespace jelly
