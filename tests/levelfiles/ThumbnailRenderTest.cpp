// The thumbnail drawn by the real renderer on an offscreen GLES context (built with the game).
#ifdef JELLY_TESTS_HAVE_RENDERER

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "levelfiles/LevelDataManager.h"
#include "levelfiles/ScreenShootSave.h"
#include "platform/FileSystem.h"
#include "platform/PlatformServices.h"
#include "render/GlContext.h"
#include "render/RenderTarget.h"

namespace jelly {
namespace {

// Puts a world and a temporary data folder beside the GL context of the base class, and installs
// the real renderer for thumbnails. The tests go through SaveScene and GetLevelImage, so they
// judge pixels that were drawn, written to disk and decoded again.
class ThumbnailRenderTest : public GlContextTest {
 protected:
  void SetUp() override {
    // Comes first because the render target and renderer used by the callback need the GL context.
    GlContextTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "jelly-thumb-XXXXXX");
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable string.
    folder_ = ::mkdtemp(pattern.data());
    files_ = std::make_unique<FileSystem>(folder_);
    world_.log().SetEcho(false);
    world_.log().StartCapture();
    // The services get a plain pointer; files_ keeps the ownership.
    world_.context().Get<PlatformServices>().files = files_.get();
    ScreenShootSave::SetRenderer(world_, [this](const Camera& camera, glm::ivec2 size) {
      auto target = RenderTarget::Create(size, world_.log());
      if (!target) {
        // A target that cannot be created is reported as an image without pixels.
        return Image{};
      }
      renderer().Render(world_, camera, *target);
      return target->ReadPixels();
    });
  }
  void TearDown() override {
    // The path is still empty if SetUp ended before making the folder, and then there is nothing
    // to remove.
    if (!folder_.empty()) {
      std::filesystem::remove_all(folder_);
    }
  }

  void AddCube(const glm::vec3& position, const glm::vec4& color, int layer) {
    GameObject& object = world_.CreateObject("Cube");
    object.transform().SetPosition(position);
    object.SetLayer(layer);
    object.AddComponent<MeshRenderer>(cube_, color);
  }

  static bool Reddish(const std::uint8_t* p) {
    // Red must beat twice each other channel by more than 20, which leaves room for shading and
    // JPEG loss. (120, 40, 40) passes as 120 > 100, while black fails as 0 > 20 is false. The
    // bytes are promoted to int, so doubling cannot overflow.
    return p[0] > 2 * p[1] + 20 && p[0] > 2 * p[2] + 20;
  }

  World world_;
  std::filesystem::path folder_;
  std::unique_ptr<FileSystem> files_;
  std::shared_ptr<const Mesh> cube_ = std::make_shared<const Mesh>(Mesh::Cube());
};

// A look that makes what it draws from another part, as the ice ground's snow does.
class LateLook : public Component {
 public:
  explicit LateLook(std::shared_ptr<const Mesh> mesh) : mesh_(std::move(mesh)) {}
  bool DrawingOnly() const override { return true; }
  bool UsesFrameHooks() const override { return false; }
  // The mesh is handed over only when this hook runs, so a shot that skips the hook finds the
  // renderer with no mesh.
  void OnWillRender() override { gameObject().GetComponent<MeshRenderer>()->SetMesh(mesh_); }

 private:
  std::shared_ptr<const Mesh> mesh_;
};

// The thumbnail of a stage built a moment ago, before any frame ran, shows every block.
TEST_F(ThumbnailRenderTest, ShotRightAfterBuildingShowsLooksMadeFromOtherParts) {
  GameObject& cameraObject = world_.CreateObject("Main Camera");
  cameraObject.transform().SetPosition({0, 0, -10});
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetOrthographicSize(2.0f);
  camera.SetBackgroundColor({0, 0, 0, 1});
  GameObject& block = world_.CreateObject("Ice");
  block.transform().SetPosition({0, -0.5f, 0});
  // Starts without a mesh, and no frame runs before the save. The shot itself has to trigger
  // LateLook for anything to appear here.
  block.AddComponent<MeshRenderer>(nullptr, glm::vec4{1, 0, 0, 1});
  block.AddComponent<LateLook>(cube_);

  ASSERT_TRUE(LevelDataManager::SaveScene(world_, "Castle", "Ground|0|0|0"));
  const auto picture = LevelDataManager::GetLevelImage(world_, "Castle");
  ASSERT_TRUE(picture.has_value());
  // The background is black, so a missing block fails this check.
  EXPECT_TRUE(Reddish(picture->Pixel(128, 128)));
}

TEST_F(ThumbnailRenderTest, ShotLeavesOutTheInterfaceAndZoomsIn) {
  GameObject& cameraObject = world_.CreateObject("Main Camera");
  cameraObject.transform().SetPosition({0, 0, -10});
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetOrthographicSize(2.0f);
  camera.SetBackgroundColor({0, 0, 0, 1});
  AddCube({0, -0.5f, 0}, {1, 0, 0, 1}, Layers::kDefault);
  AddCube({0, -1.0f, -3}, {0, 1, 0, 1}, Layers::kUI);  // in front of the red one

  ASSERT_TRUE(LevelDataManager::SaveScene(world_, "Castle", "Ground|0|0|0"));
  const auto picture = LevelDataManager::GetLevelImage(world_, "Castle");
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->width, 256);
  // The green interface cube is nearer to the camera and would hide the red one here if its layer
  // were drawn.
  EXPECT_TRUE(Reddish(picture->Pixel(128, 128)));
  // The cube's half height of 0.5 over the zoomed view's 1.33 reaches 48 pixels from the
  // centre; unzoomed it would reach 32.
  EXPECT_TRUE(Reddish(picture->Pixel(128, 128 - 42)));
  // Bounds the zoom from the other side. The point 42 pixels out is red only if the view is
  // zoomed, and this one, 56 out, turns red only if the half height drops below about 1.14 (0.5 /
  // 1.14 * 128 = 56).
  EXPECT_FALSE(Reddish(picture->Pixel(128, 128 - 56)));
  // The zoom belongs to the shot alone and must be undone once the save returns.
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 2.0f);
}

}  // namespace
}  // namespace jelly

#endif
