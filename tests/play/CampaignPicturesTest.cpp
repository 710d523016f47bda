/*
 * Checks the pictures of campaign levels, which are drawn on demand and kept as files. Picture
 * looks for a kept file whose name contains the scene and a key made from the level's two source
 * files, and draws the level if there is none that it can read. The tests tell drawing from
 * reading by the renderer's shot count. They change the sources, leave out the renderer or damage
 * the kept file to see which of the two happens.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "levelfiles/PlayerFilesFixture.h"
#include "levelfiles/ScreenShootSave.h"
#include "play/CampaignPictures.h"

namespace jelly {
namespace {

// The game's first forest level in a content folder of the test's own, so the test can change
// it; the renderer is a stand-in that counts its shots.
class CampaignPicturesTest : public test::PlayerFilesTest {
 protected:
  CampaignPicturesTest() : content_(folder_ / "content") {
    std::filesystem::create_directories(content_ / "campaign/forest");
    for (const char* file : {"01.lvl", "01.json"}) {
      std::filesystem::copy_file(std::filesystem::path(JELLY_DATA_DIR) / "campaign/forest" / file,
                                 content_ / "campaign/forest" / file);
    }
  }
  // The renderer is registered for world(), so a test that calls Restart installs it again. It
  // returns a plain image of the requested size with four bytes per pixel.
  void InstallRenderer() {
    ScreenShootSave::SetRenderer(world(), [this](const Camera&, glm::ivec2 size) {
      ++shots_;
      return Image{size.x, size.y,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(size.x * size.y) * 4, 200)};
    });
  }
  void Append(const char* file, const std::string& text) {
    std::ofstream(content_ / "campaign/forest" / file, std::ios::app) << text;
  }
  // Gives the name of the one kept file, or a count such as "2 files", which makes any name check
  // fail with a useful message.
  std::string Kept() {
    const auto names = files_.ListFolder(CampaignPictures::kFolder, log());
    return names.size() == 1 ? names.front() : std::to_string(names.size()) + " files";
  }

  std::filesystem::path content_;
  int shots_ = 0;
};

TEST_F(CampaignPicturesTest, ALevelIsDrawnOnceKeptAndDrawnAgainWhenItsFilesChange) {
  InstallRenderer();
  {
    CampaignPictures pictures(world(), Resources(content_));
    const auto picture = pictures.Picture("forestlevels_1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, ScreenShootSave::kSize.x);
    EXPECT_EQ(pictures.Picture("forestlevels_1"), picture) << "asked again, the same picture";
  }
  // Two requests, one shot: the second was answered with the same picture.
  EXPECT_EQ(shots_, 1);
  const std::string first = Kept();
  EXPECT_TRUE(first.starts_with("forestlevels_1-")) << first;

  // Started again: the kept copy is read, not drawn.
  Restart();
  InstallRenderer();
  CampaignPictures again(world(), Resources(content_));
  ASSERT_NE(again.Picture("forestlevels_1"), nullptr);
  EXPECT_EQ(shots_, 1);

  // A change to either file makes a new picture in place of the old one.
  for (const char* file : {"01.json", "01.lvl"}) {
    // An added line break leaves the level usable but changes its key, and so the file name. The
    // same CampaignPictures object has to notice this without a restart. Kept also shows that the
    // old file is gone, as two files would not give a name.
    const std::string before = Kept();
    Append(file, "\n");
    ASSERT_NE(again.Picture("forestlevels_1"), nullptr) << file;
    EXPECT_NE(Kept(), before) << file;
    EXPECT_TRUE(Kept().starts_with("forestlevels_1-")) << Kept();
  }
  // One shot at the start and one for each of the two changed files; the restart added none.
  EXPECT_EQ(shots_, 3);
}

TEST_F(CampaignPicturesTest, WithoutARendererThereIsNoPictureAndTheLogSaysSoOnce) {
  CampaignPictures pictures(world(), Resources(content_));
  EXPECT_EQ(pictures.Picture("forestlevels_1"), nullptr);
  EXPECT_EQ(pictures.Picture("forestlevels_1"), nullptr);
  // Levels not made yet, and names of no level, have none either, quietly.
  for (const char* scene : {"forestlevels_2", "icelevels_30", "Menu"}) {
    EXPECT_EQ(pictures.Picture(scene), nullptr) << scene;
  }
  int told = 0;
  for (const auto& line : log().Captured()) {
    told += line.text.find("No renderer") != std::string::npos ? 1 : 0;
  }
  // Five requests, one message. It is logged below warning level, and no empty folder is left
  // behind.
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(LoggedAt(LogLevel::Warning) || LoggedAt(LogLevel::Error));
  EXPECT_FALSE(Exists(CampaignPictures::kFolder));
}

TEST_F(CampaignPicturesTest, ADamagedKeptPictureIsDrawnAgain) {
  InstallRenderer();
  const std::string level = std::filesystem::path(content_ / "campaign/forest/01.lvl").string();
  std::ifstream lvl(level);
  const std::string text((std::istreambuf_iterator<char>(lvl)), {});
  std::ifstream json(content_ / "campaign/forest/01.json");
  const std::string data((std::istreambuf_iterator<char>(json)), {});
  // The name is built from the same two texts that Picture will read, so it finds this file rather
  // than a missing one. The contents are no image, which must lead to a warning and a new shot.
  Put(CampaignPictures::FileOf("forestlevels_1", CampaignPictures::KeyOf(text, data)), "not jpeg");
  CampaignPictures pictures(world(), Resources(content_));
  ASSERT_NE(pictures.Picture("forestlevels_1"), nullptr);
  EXPECT_EQ(shots_, 1);
  EXPECT_TRUE(LoggedAt(LogLevel::Warning));
}

}  // namespace
}  // namespace jelly
