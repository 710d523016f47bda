#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "PlayerFilesFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "levelfiles/LevelDataManager.h"
#include "levelfiles/LoadTextureToSpirte.h"
#include "levelfiles/MySerialize.h"
#include "levelfiles/ScreenShootSave.h"

namespace jelly {
namespace {

constexpr glm::ivec2 kThumb{256, 256};

// Left half red, right half blue.
Image TwoColours(glm::ivec2 size) {
  // The vector starts zeroed, so green stays 0 without being written.
  Image image{size.x, size.y,
              std::vector<std::uint8_t>(static_cast<std::size_t>(size.x * size.y) * 4)};
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y * size.x + x)) * 4;
      // Integer division sets the border: a width of 2 gives one red and one blue column, and in a
      // width of 3 the middle column is blue.
      p[0] = x < size.x / 2 ? 255 : 0;
      p[2] = x < size.x / 2 ? 0 : 255;
      p[3] = 255;
    }
  }
  return image;
}

// A red pixel and a blue one.
const std::string kTinyPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00"
    "\x01\x08\x06\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf"
    "\xc0\x00\x42\xff\x01\x0f\xf9\x03\xfd\x85\x11\x99\x76\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42"
    "\x60\x82",
    71);
// Claims 100000 x 100000 pixels.
const std::string kHugePng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x01\x86\xa0\x00\x01\x86"
    "\xa0\x08\x06\x00\x00\x00\xa8\x52\x0b\xc8\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x80"
    "\x01\x00\x00\x0a\x00\x01\x7f\x80\x74\x5e\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    68);

class ThumbnailTest : public test::PlayerFilesTest {
 protected:
  // A copy of what the camera looked like during the shot, since reading the camera afterwards
  // shows only the restored values.
  struct Seen {
    std::uint32_t mask = 0;
    float orthographicSize = 0;
    std::optional<glm::ivec2> cameraTarget;
    glm::ivec2 size{0};
  };

  ThumbnailTest() {
    camera_ = &world().CreateObject("Main Camera").AddComponent<Camera>();
    camera_->SetOrthographicSize(6.0f);
  }
  // A renderer that remembers how the camera was set up when it drew.
  void UseRenderer() {
    // The callback stays installed in the world until another SetRenderer call replaces it, and it
    // writes to this fixture's members.
    ScreenShootSave::SetRenderer(world(), [this](const Camera& camera, glm::ivec2 size) {
      seen_ = Seen{camera.cullingMask(), camera.orthographicSize(), camera.targetSize(), size};
      ++shots_;
      return TwoColours(size);
    });
  }

  // Not owned: the world's object holds the camera, and the pointer is dead once that object is
  // destroyed.
  Camera* camera_;
  Seen seen_;
  int shots_ = 0;
};

TEST_F(ThumbnailTest, SavingTakesAZoomedShotWithoutTheInterface) {
  UseRenderer();
  // One layer is already switched off, so the test can tell removing the interface from the
  // current mask apart from setting a fixed mask.
  const std::uint32_t mask = Layers::kAll & ~Layers::Bit(Layers::kPlayGround);
  camera_->SetCullingMask(mask);
  ASSERT_TRUE(LevelDataManager::SaveScene(world(), "Castle", "Ground|0|0|0"));

  EXPECT_EQ(shots_, 1);
  EXPECT_EQ(seen_.mask, mask & ~Layers::Bit(Layers::kUI));
  // The shot divides the view size by 1.5: 6 / 1.5 = 4.
  EXPECT_FLOAT_EQ(seen_.orthographicSize, 4.0f);
  EXPECT_EQ(seen_.cameraTarget, kThumb);
  EXPECT_EQ(seen_.size, kThumb);
  // The camera is as it was, and the shot's behaviour is gone.
  EXPECT_EQ(camera_->cullingMask(), mask);
  EXPECT_FLOAT_EQ(camera_->orthographicSize(), 6.0f);
  EXPECT_EQ(camera_->targetSize(), std::nullopt);
  // The behaviour is added to the camera's object for the shot, and leaving it there would pile up
  // one per save.
  EXPECT_EQ(camera_->gameObject().GetComponent<ScreenShootSave>(), nullptr);
}

TEST_F(ThumbnailTest, PictureIsJpegUnderAPngNameAndReadsBack) {
  UseRenderer();
  ASSERT_TRUE(LevelDataManager::SaveScene(world(), "Castle", "Ground|0|0|0"));
  const auto bytes = Bytes("levelsEditorImg/Castle.png");
  ASSERT_GT(bytes.size(), 3u);
  EXPECT_EQ(bytes[0], 0xFF);  // JPEG start of image
  EXPECT_EQ(bytes[1], 0xD8);

  const auto picture = LevelDataManager::GetLevelImage(world(), "Castle");
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->width, 256);
  ASSERT_EQ(picture->height, 256);
  // JPEG is lossy, so each channel may be off by up to 23. The samples at x = 40 and x = 215 also
  // keep well away from the border at 128, where the colours bleed into each other.
  const auto near = [](const std::uint8_t* p, int r, int g, int b) {
    return std::abs(p[0] - r) < 24 && std::abs(p[1] - g) < 24 && std::abs(p[2] - b) < 24;
  };
  EXPECT_TRUE(near(picture->Pixel(40, 128), 255, 0, 0));
  EXPECT_TRUE(near(picture->Pixel(215, 128), 0, 0, 255));

  Image shown;
  EXPECT_TRUE(LoadTextureToSpirte::Load(world(), shown, "Castle"));
  // Exact equality is fair here, because both images are decoded from the same file.
  EXPECT_EQ(shown.rgba, picture->rgba);
}

TEST_F(ThumbnailTest, SavingAgainReplacesThePicture) {
  UseRenderer();
  ASSERT_TRUE(LevelDataManager::SaveScene(world(), "Castle", "first"));
  // A different size marks the second shot, so the width alone shows which picture is on disk.
  ScreenShootSave::SetRenderer(world(), [](const Camera&, glm::ivec2) {
    return TwoColours({64, 32});
  });
  ASSERT_TRUE(LevelDataManager::SaveScene(world(), "Castle", "second"));
  EXPECT_EQ(LevelDataManager::GetLevelImage(world(), "Castle")->width, 64);
  EXPECT_EQ(MySerialize::LoadXML(world(), "Castle"), "second");
}

TEST_F(ThumbnailTest, WithoutARendererTheLevelIsSavedWithoutAPicture) {
  // No renderer was installed in this test. The missing picture costs a warning, but the save
  // still succeeds.
  ASSERT_TRUE(LevelDataManager::SaveScene(world(), "Castle", "Ground|0|0|0"));
  EXPECT_TRUE(LoggedAt(LogLevel::Warning));
  EXPECT_FALSE(Exists("levelsEditorImg/Castle.png"));
  EXPECT_FALSE(LevelDataManager::GetLevelImage(world(), "Castle").has_value());
  EXPECT_EQ(LevelDataManager::GetExistingFiles(world()), std::vector<std::string>{"Castle"});
  EXPECT_EQ(camera_->gameObject().GetComponent<ScreenShootSave>(), nullptr);
}

TEST_F(ThumbnailTest, WithoutACameraTheLevelIsSavedWithoutAPicture) {
  UseRenderer();
  // From here on camera_ dangles and must not be used.
  world().DestroyImmediate(camera_->gameObject());
  ASSERT_TRUE(LevelDataManager::SaveScene(world(), "Castle", "Ground|0|0|0"));
  EXPECT_EQ(shots_, 0);
  EXPECT_TRUE(LoggedAt(LogLevel::Warning));
  EXPECT_TRUE(MySerialize::LevelExist(world(), "Castle"));
}

TEST_F(ThumbnailTest, ALevelIsNeverLeftBesideAPictureOfAnotherStage) {
  // In the second row, for example, "old" is saved with its picture, the picture folder is swapped
  // for a file, and saving "new" then fails, so loading must still give "old".
  const struct {
    const char* what;
    bool renderer;     // a picture is wanted
    bool blockFolder;  // and cannot be written (a file where its folder goes)
    const char* levelBefore;
    bool saved;
    const char* levelAfter;  // null: no level file
    bool pictureAfter;
  } cases[] = {
      {"a failed picture takes a new level back", true, true, nullptr, false, nullptr, false},
      {"a failed picture keeps the level as it was", true, true, "old", false, "old", false},
      {"no renderer: the old picture goes", false, false, "old", true, "new", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both folders go before each row, as the rows share one data folder and the previous one may
    // have left a plain file in place of the picture folder.
    std::filesystem::remove_all(folder_ / "levelsEditorData");
    std::filesystem::remove_all(folder_ / "levelsEditorImg");
    if (c.levelBefore != nullptr) {
      // The earlier level always gets a real picture, even in the row that saves without a
      // renderer afterwards; that picture is the one that has to disappear.
      UseRenderer();
      ASSERT_TRUE(LevelDataManager::SaveScene(world(), "Castle", c.levelBefore));
      ASSERT_TRUE(Exists("levelsEditorImg/Castle.png"));
    }
    if (c.blockFolder) {
      std::filesystem::remove_all(folder_ / "levelsEditorImg");
      // With a plain file under this name the folder cannot be created, which makes writing the
      // picture fail.
      Put("levelsEditorImg", "in the way");
    }
    if (c.renderer) {
      UseRenderer();
    } else {
      // Needed because the setup above has installed a renderer that would otherwise still be
      // there.
      ScreenShootSave::SetRenderer(world(), nullptr);
    }
    log().ClearCaptured();
    EXPECT_EQ(LevelDataManager::SaveScene(world(), "Castle", "new"), c.saved);
    // An error goes with a failed save only; a save that merely lacks a renderer succeeds and must
    // not log one.
    EXPECT_EQ(LoggedAt(LogLevel::Error), !c.saved);
    if (c.levelAfter != nullptr) {
      EXPECT_EQ(MySerialize::LoadXML(world(), "Castle"), c.levelAfter);
    } else {
      EXPECT_FALSE(MySerialize::LevelExist(world(), "Castle"));
    }
    // With a plain file in place of the folder no picture can exist below it, so the check is left
    // out.
    if (!c.blockFolder) {
      EXPECT_EQ(Exists("levelsEditorImg/Castle.png"), c.pictureAfter);
    }
  }
}

TEST_F(ThumbnailTest, PicturesAreDecodedByContentWhateverTheirName) {
  // Saved thumbnails hold JPEG data under the same extension, so a real PNG here shows that the
  // decoder looks at the bytes.
  Put("levelsEditorImg/Tiny.png", kTinyPng);
  const auto tiny = LevelDataManager::GetLevelImage(world(), "Tiny");
  ASSERT_TRUE(tiny.has_value());
  EXPECT_EQ(tiny->width, 2);
  EXPECT_EQ(tiny->height, 1);
  EXPECT_EQ(tiny->Pixel(0, 0)[0], 255);
  EXPECT_EQ(tiny->Pixel(1, 0)[2], 255);
}

TEST_F(ThumbnailTest, MissingOrDamagedPicturesGiveNone) {
  EXPECT_FALSE(LevelDataManager::GetLevelImage(world(), "Nowhere").has_value());
  // Absence is normal and stays quiet, unlike the unreadable files below.
  EXPECT_FALSE(LoggedAt(LogLevel::Warning));
  UseRenderer();
  ASSERT_TRUE(LevelDataManager::SaveScene(world(), "Castle", "x"));
  // A real thumbnail is the source for the truncated case, so its first 40 bytes start out as a
  // proper JPEG.
  const auto jpeg = Bytes("levelsEditorImg/Castle.png");
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "not a picture"},
      {"truncated jpeg", std::string(jpeg.begin(), jpeg.begin() + 40)},
      {"truncated png", kTinyPng.substr(0, 30)},
      {"too big", kHugePng},
  };
  // The "too big" row would need 100000 * 100000 * 4 = 40 billion bytes as RGBA, so it has to be
  // turned down, not decoded.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log().ClearCaptured();
    Put("levelsEditorImg/Bad.png", c.bytes);
    EXPECT_FALSE(LevelDataManager::GetLevelImage(world(), "Bad").has_value());
    EXPECT_TRUE(LoggedAt(LogLevel::Warning));
    // A failed load must leave the caller's image alone; the width of 2 would change if it were
    // cleared or overwritten by an empty one.
    Image untouched = TwoColours({2, 2});
    EXPECT_FALSE(LoadTextureToSpirte::Load(world(), untouched, "Bad"));
    EXPECT_EQ(untouched.width, 2);
  }
}

}  // namespace
}  // namespace jelly
