// A campaign level's picture drawn by the real renderer on an offscreen GLES context.
#ifdef JELLY_TESTS_HAVE_RENDERER

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/Camera.h"
#include "engine/World.h"
#include "levelfiles/ScreenShootSave.h"
#include "platform/FileSystem.h"
#include "platform/PlatformServices.h"
#include "play/CampaignPictures.h"
#include "render/GlContext.h"

namespace jelly {
namespace {

class CampaignPictureRenderTest : public GlContextTest {
 protected:
  void SetUp() override {
    GlContextTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "jelly-campaign-XXXXXX");
    folder_ = ::mkdtemp(pattern.data());
    files_ = std::make_unique<FileSystem>(folder_);
    world_.log().SetEcho(false);
    world_.context().Get<PlatformServices>().files = files_.get();
    ScreenShootSave::SetRenderer(world_, [](const Camera& camera, glm::ivec2 size) {
      return renderer().Capture(camera, size);
    });
  }
  void TearDown() override {
    if (!folder_.empty()) {
      std::filesystem::remove_all(folder_);
    }
  }

  World world_;
  std::filesystem::path folder_;
  std::unique_ptr<FileSystem> files_;
};

// The first forest level: its grass in the middle of the picture under the sky, and the
// picture kept in the data folder.
TEST_F(CampaignPictureRenderTest, TheLevelIsDrawnWithItsStageInTheMiddle) {
  CampaignPictures pictures(world_, Resources(std::filesystem::path(JELLY_DATA_DIR)));
  const auto picture = pictures.Picture("forestlevels_1");
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->width, ScreenShootSave::kSize.x);
  const std::uint8_t* sky = picture->Pixel(4, 4);
  EXPECT_GT(sky[2], sky[0]) << "blue sky in the corner";
  int grass = 0;
  for (int y = 64; y < 192; ++y) {
    for (int x = 64; x < 192; ++x) {
      const std::uint8_t* p = picture->Pixel(x, y);
      grass += p[1] > p[0] + 20 && p[1] > p[2] + 20 ? 1 : 0;
    }
  }
  EXPECT_GT(grass, 200);
  EXPECT_EQ(files_->ListFolder(CampaignPictures::kFolder, world_.log()).size(), 1u);
}

}  // namespace
}  // namespace jelly

#endif
