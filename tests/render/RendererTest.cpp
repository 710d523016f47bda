#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "GlContext.h"
#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderSettings.h"
#include "engine/Silhouette.h"
#include "engine/World.h"

namespace jelly {
namespace {

using Rgb = glm::ivec3;

constexpr glm::vec4 kBackground{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Rgb kBackgroundRgb{51, 102, 153};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};

class RendererTest : public GlContextTest {
 protected:
  void SetUp() override {
    GlContextTest::SetUp();
    NewWorld();
  }

  // Starts again on an empty stage (for tables of cases).
  void NewWorld() {
    world_ = std::make_unique<World>();
    world().log().SetEcho(false);
    world().log().StartCapture();
    // Round numbers so the expected shades can be worked out by hand: the light falls down and
    // towards +z; the ambient is grey.
    RenderSettings& settings = world().context().Get<RenderSettings>();
    settings.lightDirection = {0, -1, 1};
    settings.lightColor = glm::vec3(1.0f);
    settings.lightIntensity = 0.5f;
    settings.ambientSky = glm::vec3(0.4f);
    settings.ambientEquator = glm::vec3(0.2f);
    settings.ambientGround = glm::vec3(0.0f);
  }

  World& world() { return *world_; }

  // A camera on the level rig's start view, looking down the cube diagonal at `target`.
  Camera& IsometricCamera(const glm::vec3& target, float size) {
    Camera& camera = MakeCamera({35.26439f, 45, 0}, size);
    camera.transform().SetPosition(target - camera.transform().forward() * 10.0f);
    return camera;
  }

  // Looking along +z from z = -10.
  Camera& FrontCamera(float size) {
    Camera& camera = MakeCamera({0, 0, 0}, size);
    camera.transform().SetPosition({0, 0, -10});
    return camera;
  }

  Camera& MakeCamera(const glm::vec3& euler, float size) {
    GameObject& object = world().CreateObject("Camera");
    object.transform().SetEulerAngles(euler);
    Camera& camera = object.AddComponent<Camera>();
    camera.SetOrthographicSize(size);
    camera.SetBackgroundColor(kBackground);
    camera.SetTargetSize(kWindowSize);
    return camera;
  }

  MeshRenderer& AddCube(const glm::vec3& position, const glm::vec4& color,
                        std::string name = "Cube") {
    GameObject& object = world().CreateObject(std::move(name));
    object.transform().SetPosition(position);
    return object.AddComponent<MeshRenderer>(cube, color);
  }

  Image Draw(const Camera& camera) {
    auto target = RenderTarget::Create(kWindowSize, world().log());
    EXPECT_NE(target, nullptr);
    renderer().Render(world(), camera, *target);
    return target->ReadPixels();
  }

  static Rgb At(const Image& image, int column, int row) {
    const std::uint8_t* p = image.Pixel(column, row);
    return {p[0], p[1], p[2]};
  }

  // The pixel where the camera shows a world point.
  static Rgb Seen(const Image& image, const Camera& camera, const glm::vec3& point) {
    const glm::vec3 screen = camera.WorldToScreenPoint(point);
    return At(image, static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
  }

  static bool AllBackground(const Image& image) {
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (At(image, x, y) != kBackgroundRgb) {
          return false;
        }
      }
    }
    return true;
  }

  static void ExpectColor(const Rgb& actual, const Rgb& expected) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(actual[i], expected[i], 3) << "channel " << i;
    }
  }

  std::unique_ptr<World> world_;
  std::shared_ptr<const Mesh> cube = std::make_shared<const Mesh>(Mesh::Cube());
};

TEST_F(RendererTest, EmptyStageShowsTheBackground) {
  const Image image = Draw(FrontCamera(5));
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 64);
  EXPECT_TRUE(AllBackground(image));
}

// Nothing has to prepare a renderer: its first draw builds the shaders and draws as a prepared
// one does, so a start can show a frame with no stage before any shader builds.
TEST_F(RendererTest, AnUnpreparedRendererBuildsItsShadersAtItsFirstDraw) {
  AddCube({0, 0, 0}, kRed);
  const Camera& camera = IsometricCamera({0, 0.5f, 0}, 1.2f);
  Renderer fresh;
  const Image image = fresh.Capture(camera, kWindowSize);
  ASSERT_FALSE(image.empty());
  EXPECT_NE(Seen(image, camera, {0, 1, 0}), kBackgroundRgb);
  EXPECT_EQ(image.rgba, Draw(camera).rgba);
}

TEST_F(RendererTest, FacesAreLitByTheSunAndTheThreeAmbientColours) {
  AddCube({0, 0, 0}, {1, 0.5f, 1, 1});
  const Camera& camera = IsometricCamera({0, 0.5f, 0}, 1.2f);
  const Image image = Draw(camera);
  // Lambert with the light towards (0, 1, -1)/sqrt 2 at 0.5: the top gets sky 0.4 + 0.354, the
  // -z face equator 0.2 + 0.354, the -x face the equator alone. Green is halved by the material.
  ExpectColor(Seen(image, camera, {0, 1, 0}), {192, 96, 192});
  ExpectColor(Seen(image, camera, {0, 0.5f, -0.5f}), {141, 71, 141});
  ExpectColor(Seen(image, camera, {-0.5f, 0.5f, 0}), {51, 26, 51});
  EXPECT_EQ(At(image, 1, 1), kBackgroundRgb);
}

TEST_F(RendererTest, LinesAreGlowingRibbonsFacingTheCamera) {
  GameObject& beam = world().CreateObject("Beam");
  LineRenderer& line = beam.AddComponent<LineRenderer>(3, kRed);
  line.SetPosition(0, {-2, 0, 0});
  line.SetPosition(1, {0, 0, 0});
  line.SetPosition(2, {0, 2, 0});
  line.SetWidths(0.4f, 0.4f);
  const Camera& camera = FrontCamera(2);
  const Image image = Draw(camera);
  // Unlit: the core shows the line's own colour, whatever the sun does.
  ExpectColor(Seen(image, camera, {-1, 0, 0}), {255, 0, 0});
  ExpectColor(Seen(image, camera, {0, 1, 0}), {255, 0, 0});
  // The glow fades into the background towards the edges.
  const Rgb halo = Seen(image, camera, {-1, 0.15f, 0});
  EXPECT_GT(halo.x, kBackgroundRgb.x);
  EXPECT_LT(halo.x, 255);
  EXPECT_EQ(Seen(image, camera, {-1, 1, 0}), kBackgroundRgb);
  beam.SetActive(false);
  EXPECT_TRUE(AllBackground(Draw(camera)));
}

TEST_F(RendererTest, VertexColoursMultiplyTheMaterial) {
  Mesh tinted = Mesh::Cube();
  tinted.SetColor({0.5f, 1, 1, 1});
  GameObject& object = world().CreateObject("Tinted");
  object.AddComponent<MeshRenderer>(std::make_shared<const Mesh>(std::move(tinted)),
                                    glm::vec4(1, 1, 0.5f, 1));
  const Camera& camera = IsometricCamera({0, 0.5f, 0}, 1.2f);
  ExpectColor(Seen(Draw(camera), camera, {0, 1, 0}), {96, 192, 96});
}

TEST_F(RendererTest, HiddenRenderersAreNotDrawn) {
  struct Case {
    const char* label;
    std::function<void(MeshRenderer&, Camera&)> hide;
  };
  const Case cases[] = {
      {"layer outside the mask",
       [](MeshRenderer& r, Camera& c) {
         r.gameObject().SetLayer(Layers::kUI);
         c.SetCullingMask(Layers::kAll & ~Layers::Bit(Layers::kUI));
       }},
      {"renderer switched off", [](MeshRenderer& r, Camera&) { r.SetEnabled(false); }},
      {"object inactive", [](MeshRenderer& r, Camera&) { r.gameObject().SetActive(false); }},
      {"no mesh", [](MeshRenderer& r, Camera&) { r.SetMesh(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    MeshRenderer& renderer = AddCube({0, 0, 0}, kRed);
    Camera& camera = FrontCamera(2);
    EXPECT_FALSE(AllBackground(Draw(camera)));  // drawn before it is hidden
    c.hide(renderer, camera);
    EXPECT_TRUE(AllBackground(Draw(camera)));
  }
}

TEST_F(RendererTest, NearerCubesHideFartherOnesWhateverTheOrder) {
  for (const bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near cube created first" : "far cube created first");
    NewWorld();
    if (nearFirst) {
      AddCube({0, 0, 0}, kRed);
      AddCube({0, 0, 3}, kGreen);
    } else {
      AddCube({0, 0, 3}, kGreen);
      AddCube({0, 0, 0}, kRed);
    }
    const Image image = Draw(FrontCamera(2));
    const Rgb centre = At(image, 32, 20);
    EXPECT_GT(centre.x, 0);
    EXPECT_EQ(centre.y, 0);
  }
}

TEST_F(RendererTest, ReadBackRowsRunFromTheTop) {
  // Size 2 shows x and y in [-2, 2]: this cube fills part of the upper-left quarter.
  AddCube({-1, 0.5f, 0}, kRed);
  const Image image = Draw(FrontCamera(2));
  EXPECT_GT(At(image, 16, 16).x, 0);
  EXPECT_EQ(At(image, 16, 16).y, 0);
  EXPECT_EQ(At(image, 48, 16), kBackgroundRgb);
  EXPECT_EQ(At(image, 16, 48), kBackgroundRgb);
  EXPECT_EQ(At(image, 48, 48), kBackgroundRgb);
}

TEST_F(RendererTest, MeshesUploadOnceAndAreForgottenWhenFreed) {
  const Camera& camera = FrontCamera(4);
  Draw(camera);  // forgets the meshes of earlier stages
  const std::size_t before = renderer().cachedMeshCount();
  AddCube({0, 0, 0}, kRed);
  AddCube({2, 0, 0}, kGreen);
  MeshRenderer& ramp = AddCube({-2, 0, 0}, kGreen, "Ramp");
  ramp.SetMesh(std::make_shared<const Mesh>(Mesh::Ramp()));
  Draw(camera);
  EXPECT_EQ(renderer().cachedMeshCount(), before + 2);

  cube.reset();
  for (GameObject* object : world().AllObjects()) {
    if (object != &camera.gameObject()) {
      world().DestroyImmediate(*object);
    }
  }
  EXPECT_TRUE(AllBackground(Draw(camera)));
  EXPECT_EQ(renderer().cachedMeshCount(), before);
}

TEST_F(RendererTest, BrokenMeshIsSkippedWithAnError) {
  Mesh broken = Mesh::Cube();
  broken.indices.push_back(999);
  broken.indices.push_back(0);
  broken.indices.push_back(1);
  AddCube({0, 0, 0}, kRed).SetMesh(std::make_shared<const Mesh>(std::move(broken)));
  AddCube({0, 0, 3}, kGreen);
  const Image image = Draw(FrontCamera(2));
  EXPECT_TRUE(world().log().Contains(LogLevel::Error,
                                     "Mesh skipped: its attributes or indices do not match"));
  EXPECT_GT(At(image, 32, 20).y, 0);  // the cube behind still shows
}

TEST_F(RendererTest, TargetsTakeThumbnailSizesAndRefuseEmptyOnes) {
  auto thumbnail = RenderTarget::Create({256, 256}, world().log());
  ASSERT_NE(thumbnail, nullptr);
  Camera& camera = FrontCamera(2);
  camera.SetTargetSize(glm::ivec2(256, 256));
  renderer().Render(world(), camera, *thumbnail);
  const Image image = thumbnail->ReadPixels();
  EXPECT_EQ(image.width, 256);
  EXPECT_EQ(image.rgba.size(), 256u * 256u * 4u);
  EXPECT_EQ(At(image, 255, 255), kBackgroundRgb);

  // The one-call form thumbnails use draws the same picture.
  AddCube({0, 0, 0}, kRed);
  const Image captured = renderer().Capture(camera, {256, 256});
  ASSERT_EQ(captured.width, 256);
  EXPECT_EQ(At(captured, 0, 0), kBackgroundRgb);
  EXPECT_GT(At(captured, 128, 128).x, 0);
  EXPECT_TRUE(renderer().Capture(camera, {0, 0}).empty());

  EXPECT_EQ(RenderTarget::Create({0, 64}, world().log()), nullptr);
  EXPECT_TRUE(world().log().Contains(LogLevel::Error, "Render target size not supported: 0x64"));
}

// A stage of 300 blocks, as the largest levels have, drawn in a handful of calls: equal meshes
// share one instanced call whatever their colours and places.
TEST_F(RendererTest, ThreeHundredBlockStageTakesAFewDozenCalls) {
  const auto ramp = std::make_shared<const Mesh>(Mesh::Ramp());
  for (int i = 0; i < 300; ++i) {
    const glm::vec3 cell{i % 20, i / 100, (i / 20) % 5};
    MeshRenderer& block = AddCube(cell, i % 3 == 0 ? kRed : kGreen);
    if (i % 10 == 0) {
      block.SetMesh(ramp);
    }
  }
  const Camera& camera = IsometricCamera({10, 1, 2}, 12);
  const Image image = Draw(camera);
  const RenderStats& stats = renderer().lastFrameStats();
  EXPECT_LE(stats.drawCalls, 36);
  EXPECT_GE(stats.drawCalls, 2);
  const std::size_t cubeTriangles = Mesh::Cube().indices.size() / 3;
  const std::size_t rampTriangles = Mesh::Ramp().indices.size() / 3;
  EXPECT_EQ(stats.triangles, 270 * cubeTriangles + 30 * rampTriangles);
  // Both colours made it through the shared call.
  bool red = false;
  bool green = false;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb c = At(image, x, y);
      red |= c.x > 60 && c.y == 0;
      green |= c.y > 60 && c.x == 0;
    }
  }
  EXPECT_TRUE(red);
  EXPECT_TRUE(green);
}

// Blocks with meshes of their own (ground cells with their own snow) are merged once they have
// settled; the merge follows a block that moves.
TEST_F(RendererTest, BlocksWithMeshesOfTheirOwnShareOneBatch) {
  std::vector<MeshRenderer*> blocks;
  for (int i = 0; i < 300; ++i) {
    const glm::vec3 cell{i % 20, -1 - i / 100, (i / 20) % 5};
    blocks.push_back(&AddCube(cell, kGreen));
    blocks.back()->SetMesh(std::make_shared<const Mesh>(Mesh::Cube()));
  }
  const Camera& camera = IsometricCamera({10, 0, 2}, 12);
  for (int frame = 0; frame < 10; ++frame) {
    Draw(camera);
  }
  EXPECT_LE(renderer().lastFrameStats().drawCalls, 2);
  EXPECT_EQ(renderer().lastFrameStats().triangles, 300 * Mesh::Cube().indices.size() / 3);
  const glm::vec3 above{10, 0.5f, 2};
  EXPECT_EQ(Seen(Draw(camera), camera, above).x, 0);
  blocks.front()->SetColor(kRed);
  blocks.front()->transform().SetPosition({10, 0, 2});
  EXPECT_GT(Seen(Draw(camera), camera, above).x, 60);
}

// See-through things (ice, particles) blend with what lies behind them, and particles show in
// front of the stage without hiding it.
TEST_F(RendererTest, AlphaBlendedThingsShowTheStageThroughThem) {
  // Flat white light: a face shows its own colour.
  RenderSettings& settings = world().context().Get<RenderSettings>();
  settings.ambientEquator = glm::vec3(1.0f);
  settings.lightIntensity = 0.0f;
  AddCube({0, 0, 0}, kRed);
  const Camera& camera = FrontCamera(2);
  const Rgb solid = Seen(Draw(camera), camera, {0, 0.5f, -0.5f});

  ParticleSettings s;
  s.looping = false;
  s.burst = 1;
  s.radius = 0.0f;
  s.speed = 0.0f;
  s.startSize = 1.0f;
  s.endSize = 1.0f;
  s.startColor = s.endColor = {0, 0, 1, 0.5f};
  GameObject& sparkle = world().CreateObject("Sparkle");
  sparkle.transform().SetPosition({0, 0.5f, -1.0f});
  sparkle.AddComponent<ParticleSystem>(false, s).Play();
  const Rgb blended = Seen(Draw(camera), camera, {0, 0.5f, -0.5f});
  EXPECT_NEAR(blended.z, 128, 4);
  EXPECT_NEAR(blended.x, solid.x / 2, 4);
  EXPECT_EQ(solid.x, 255);

  // A glassy block in front: the red block still shows through its two walls, a half each.
  sparkle.SetActive(false);
  AddCube({0, 0, -2}, {0, 1, 0, 0.5f}, "Glass");
  const Rgb glass = Seen(Draw(camera), camera, {0, 0.5f, -0.5f});
  EXPECT_NEAR(glass.x, 64, 4);
  EXPECT_NEAR(glass.y, 191, 4);
}

TEST_F(RendererTest, ASilhouettedObjectShowsThroughWhatHidesItOnceAndOnlyThere) {
  // The view looks along +z: a green wall hides half of a red cube behind it; another red cube
  // stands in plain sight.
  const Camera& camera = FrontCamera(2);
  AddCube({0, 0, 0}, kGreen, "Wall");
  MeshRenderer& hidden = AddCube({0.6f, 0, 3}, kRed, "Player");
  AddCube({-1.5f, 0, 3}, kRed, "Other");
  const glm::vec3 overlap{0.3f, 0.5f, -0.5f};
  const glm::vec3 wallOnly{-0.3f, 0.5f, -0.5f};
  const glm::vec3 inSight{-1.5f, 0.5f, 2.5f};
  const Image plain = Draw(camera);
  const Rgb wall = Seen(plain, camera, overlap);

  Silhouette& silhouette = hidden.gameObject().AddComponent<Silhouette>();
  const Image seen = Draw(camera);
  const Rgb through = Seen(seen, camera, overlap);
  {
    SCOPED_TRACE("red shows through the green wall, which still tints it");
    EXPECT_GT(through.x, wall.x + 100);
    EXPECT_GT(through.y, 0);
    EXPECT_LT(through.y, wall.y);
  }
  {
    SCOPED_TRACE("the wall away from it and the cube in sight are as they were");
    ExpectColor(Seen(seen, camera, wallOnly), Seen(plain, camera, wallOnly));
    ExpectColor(Seen(seen, camera, inSight), Seen(plain, camera, inSight));
  }
  {
    // The cube's front and back faces lie over each other; one face alone looks the same.
    SCOPED_TRACE("one layer, however many faces lie behind the wall");
    Mesh face;
    face.AddFace({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 1, -0.5f}, {-0.5f, 1, -0.5f}},
                 {0, 0, -1}, glm::vec4(1.0f));
    hidden.SetMesh(std::make_shared<const Mesh>(face));
    ExpectColor(Seen(Draw(camera), camera, overlap), through);
  }
  silhouette.SetEnabled(false);
  ExpectColor(Seen(Draw(camera), camera, overlap), wall);
}

TEST_F(RendererTest, SkyGradientRunsFromTopToBottom) {
  RenderSettings& settings = world().context().Get<RenderSettings>();
  settings.skyGradient = true;
  settings.skyTop = kRed;
  settings.skyBottom = kGreen;
  const Image image = Draw(FrontCamera(5));
  const Rgb top = At(image, 32, 0);
  const Rgb bottom = At(image, 32, 63);
  EXPECT_GT(top.x, 240);
  EXPECT_LT(top.y, 15);
  EXPECT_GT(bottom.y, 240);
  EXPECT_LT(bottom.x, 15);
}

}  // namespace
}  // namespace jelly
