#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/InputManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/SceneControl.h"
#include "localisation/TranslatedText.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "support/BaseSceneTest.h"
#include "ui/PopUpDialogTimmer.h"
#include "ui/levelselect/HardCoopModeButtons.h"
#include "ui/levelselect/HorizontalScroll.h"
#include "ui/levelselect/LevelInfoCanvas.h"
#include "ui/levelselect/LevelPath.h"
#include "ui/levelselect/LevelPictures.h"
#include "ui/levelselect/MenuWorldSelect.h"
#include "ui/levelselect/UnlockLevels.h"
#include "ui/levelselect/WorldSelectionScreen.h"
#include "ui/levelselect/WorldsLevelsLoader.h"

namespace jelly {
namespace {

using progress::UpdateWorldSaveProgres;
constexpr float kSpacing = LevelPath::kSpacing;

// Stars on the first `levels` levels of a world: every level completed, and `each` stars in all.
void Earn(progress::World& world, int levels, int each = 1) {
  for (int l = 0; l < levels; ++l) {
    world.unlockedStars[static_cast<std::size_t>(l)] = {true, each >= 2, each >= 3};
  }
}

// The base scene with its scene control and pop-up, and the six world screens.
class LevelSelectTest : public test::BaseSceneTest {
 protected:
  LevelSelectTest() {
    WorldSelectionScreen::Register(registry());
    for (const char* level : {"forestlevels_4", "Menu"}) {
      registry().Register(level, [](GameObject&) {});
    }
    UpdateWorldSaveProgres::StartNewCampaignProgress(world());
  }

  progress::CampaignProgress& campaign() {
    return UpdateWorldSaveProgres::campaignProgress(world());
  }
  void Open(const std::string& scene) {
    Settle();  // a request during a fade would be dropped
    SceneControl::Instance(world()).LoadAsyncAdditiveWithFade(scene, SceneControl::kFadeDuration);
    // Until the screen has started, while the fade out still runs.
    for (int i = 0; i < 600 && SceneManager::Of(world()).activeScene() != scene; ++i) {
      Frames(1);
    }
    Frames(1);
  }
  GameObject& Button(const std::string& name) {
    GameObject* found = world().Find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  bool Locked(const std::string& name) {
    return Button(name).transform().Find("Void")->gameObject().activeSelf() &&
           !Button(name).GetComponent<ui::Button>()->interactable;
  }
  std::string Gem(const std::string& name, int i) {
    return Button(name)
        .transform()
        .Find("Unlock/Gem0" + std::to_string(i + 1))
        ->gameObject()
        .GetComponent<ui::Image>()
        ->sprite;
  }
  HorizontalScroll& Scroll() { return *world().FindObjectOfType<HorizontalScroll>(); }
  std::optional<std::string> PopUpKey() {
    PopUpDialogTimmer* popUp = PopUpDialogTimmer::Find(world());
    if (popUp == nullptr || !popUp->isActive()) {
      return std::nullopt;
    }
    return popUp->translatedText->param;
  }
};

TEST_F(LevelSelectTest, AFreshCampaignOpensLevelOneOnTheForestScreen) {
  Open("WorldSelectionForest");
  Frames(120);  // the first level's opening plays out
  EXPECT_FALSE(Locked("forestlevels_1"));
  for (int level = 2; level <= 24; ++level) {
    EXPECT_TRUE(Locked("forestlevels_" + std::to_string(level))) << level;
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Gem("forestlevels_1", i), "star_empty");
  }
  // Level 1 as central as the list's left end lets it be.
  EXPECT_GT(Scroll().leftLimit, 0.0f);
  EXPECT_FLOAT_EQ(Scroll().x(), -Scroll().leftLimit);
  EXPECT_EQ(PopUpKey(), std::nullopt);
}

TEST_F(LevelSelectTest, TheLevelJustOpenedShowsLockedThenAnimatesOpen) {
  campaign().worldsList[0].lastLevel = 6;
  campaign().lastLevelUnlocked = 6;
  Earn(campaign().worldsList[0], 5);
  settings_->SetString("LAST_LEVEL", "forestlevels_5");
  Open("WorldSelectionForest");
  EXPECT_TRUE(Locked("forestlevels_6"));
  EXPECT_FALSE(Locked("forestlevels_5"));
  EXPECT_FLOAT_EQ(Scroll().x(), -4.0f * kSpacing);  // level 5 in the centre
  Frames(40);
  EXPECT_TRUE(Locked("forestlevels_6"));  // still waiting
  Frames(200);
  EXPECT_FALSE(Locked("forestlevels_6"));
  EXPECT_FALSE(Button("forestlevels_6").transform().Find("Void")->gameObject().activeSelf());
  EXPECT_NEAR(Scroll().x(), -5.0f * kSpacing, 1.0f);  // and the list followed it
  EXPECT_TRUE(Locked("forestlevels_7"));
}

TEST_F(LevelSelectTest, TheWorldUnlockedPopUpFollowsTheUnlockCountAndTheStars) {
  struct Case {
    int unlocked;    // U
    int hardOpened;  // a hard world (3 to 5) at level 1, or -1
    int stars;       // S
    int L;           // the screen's world's last level
    bool shows;
  };
  const Case cases[] = {
      {25, -1, 30, 1, false},  {25, -1, 30, 24, true},  {49, -1, 60, 1, false},
      {49, -1, 60, 24, true},  {26, -1, 30, 24, false}, {73, 3, 144, 24, true},
      {73, 3, 143, 24, false}, {73, 4, 192, 12, true},  {73, 4, 191, 12, false},
      {73, 5, 240, 24, true},  {73, 5, 239, 24, false}, {73, 5, 240, 1, false},
  };
  for (const Case& c : cases) {
    progress::CampaignProgress progress;
    progress.lastLevelUnlocked = c.unlocked;
    if (c.hardOpened >= 0) {
      progress.worldsList[static_cast<std::size_t>(c.hardOpened)].lastLevel = 1;
    }
    // Stars spread over the three normal worlds.
    for (int s = 0; s < c.stars; ++s) {
      progress.worldsList[static_cast<std::size_t>(s / 72)]
          .unlockedStars[static_cast<std::size_t>(s / 3 % 24)][static_cast<std::size_t>(s % 3)] =
          true;
    }
    ASSERT_EQ(progress.GetAllStars(), c.stars);
    EXPECT_EQ(UnlockLevels::UnlockPopUpShows(progress, c.L), c.shows)
        << "U " << c.unlocked << " S " << c.stars << " L " << c.L;
  }
}

TEST_F(LevelSelectTest, JustAfterTheIceWorldOpensOnlyTheForestScreenSaysSo) {
  campaign().worldsList[0].lastLevel = 24;
  campaign().worldsList[1].lastLevel = 1;
  campaign().lastLevelUnlocked = 25;
  Earn(campaign().worldsList[0], 24);
  Open("WorldSelectionIce");
  EXPECT_EQ(PopUpKey(), std::nullopt);
  Open("WorldSelectionForest");
  EXPECT_EQ(PopUpKey(), "POPUP_UNLOCK_WORLD");
}

TEST_F(LevelSelectTest, HardWorldsOpenAtTheirStarCounts) {
  struct Case {
    int world;
    int stars;
    std::optional<std::string> refused;
  };
  const Case cases[] = {{0, 143, "POPUP_NEED_STARS_144"},
                        {0, 144, std::nullopt},
                        {1, 191, "POPUP_NEED_STARS_192"},
                        {1, 192, std::nullopt},
                        {2, 239, "POPUP_NEED_STARS_240"},
                        {2, 240, std::nullopt},
                        {3, 0, std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(HardCoopModeButtons::NeedStarsPopUp(c.world, c.stars), c.refused)
        << c.world << " " << c.stars;
  }
}

TEST_F(LevelSelectTest, TheDesertHardScreenOpensAt240StarsAndRefusesAt239) {
  for (auto& world : campaign().worldsList) {
    world.lastLevel = 24;
  }
  Earn(campaign().worldsList[0], 24, 3);
  Earn(campaign().worldsList[1], 24, 3);
  Earn(campaign().worldsList[2], 24, 3);
  Earn(campaign().worldsList[3], 24);
  for (int stars : {239, 240}) {
    campaign().worldsList[3].unlockedStars[0][0] = stars == 240;
    ASSERT_EQ(campaign().GetAllStars(), stars);
    Open("WorldSelectionDesert");
    Frames(2);
    Settle();
    world().FindObjectOfType<HardCoopModeButtons>()->GoToHard();
    Frames(90);
    const std::string active = SceneManager::Of(world()).activeScene();
    if (stars == 239) {
      EXPECT_EQ(PopUpKey(), "POPUP_NEED_STARS_240");
      EXPECT_EQ(active, "WorldSelectionDesert");
    } else {
      EXPECT_EQ(active, "WorldSelectionDesertHard");
    }
  }
}

TEST_F(LevelSelectTest, ThreeStarsShowOnTheButtonAndInThePanel) {
  campaign().worldsList[0].lastLevel = 4;
  Earn(campaign().worldsList[0], 3, 3);
  settings_->SetString("LAST_LEVEL", "forestlevels_3");
  Open("WorldSelectionForest");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Gem("forestlevels_3", i), "star_gold");
    EXPECT_EQ(Gem("forestlevels_4", i), "star_empty");
  }
  WorldsLevelsLoader& loader = *world().FindObjectOfType<WorldsLevelsLoader>();
  loader.LevelPressed(Button("forestlevels_3"));
  LevelInfoCanvas& panel = *loader.levelCanvas;
  ASSERT_TRUE(panel.shown());
  for (ui::Image* star : panel.gemsContainer) {
    EXPECT_EQ(star->sprite, "star_gold");
  }
  EXPECT_EQ(panel.LevelNumText->text, "3");
  // The campaign's third forest level asks for at most 4 moves.
  EXPECT_NE(panel.FirstLogroText->text.find('4'), std::string::npos);
  loader.LevelPressed(Button("forestlevels_4"));
  for (ui::Image* star : panel.gemsContainer) {
    EXPECT_EQ(star->sprite, "star_empty");
  }
  panel.PlayLevel();
  EXPECT_EQ(settings_->GetString("LAST_LEVEL"), "forestlevels_4");
}

// The back key closes an open panel first, then leaves for the main menu.
TEST_F(LevelSelectTest, TheBackKeyClosesThePanelThenLeavesTheScreen) {
  Open("WorldSelectionForest");
  Settle();  // a request during the fade would be dropped
  WorldsLevelsLoader& loader = *world().FindObjectOfType<WorldsLevelsLoader>();
  loader.LevelPressed(Button("forestlevels_1"));
  const auto back = [this] {
    InputManager::Connect(world()).keys.pressed[static_cast<std::size_t>(Key::Escape)] = true;
    Frames(1);
  };
  back();
  EXPECT_FALSE(loader.levelCanvas->shown());
  EXPECT_EQ(SceneManager::Of(world()).activeScene(), "WorldSelectionForest");
  back();
  for (int i = 0; i < 600 && SceneManager::Of(world()).activeScene() != "Menu"; ++i) {
    Frames(1);
  }
  EXPECT_EQ(SceneManager::Of(world()).activeScene(), "Menu");
}

// The panel shows what the game's pictures have for the level, and its placeholder otherwise.
TEST_F(LevelSelectTest, ThePanelShowsTheLevelsPictureOrItsPlaceholder) {
  struct OnePicture final : LevelPictures {
    std::shared_ptr<const Image> picture =
        std::make_shared<const Image>(Image{2, 2, std::vector<std::uint8_t>(16, 255)});
    std::shared_ptr<const Image> Picture(std::string_view scene) override {
      return scene == "forestlevels_1" ? picture : nullptr;
    }
  } pictures;
  LevelPictures::Install(world(), &pictures);
  campaign().worldsList[0].lastLevel = 2;
  Open("WorldSelectionForest");
  WorldsLevelsLoader& loader = *world().FindObjectOfType<WorldsLevelsLoader>();
  ui::RawImage& image = *loader.levelCanvas->LevelImage;
  loader.LevelPressed(Button("forestlevels_1"));
  EXPECT_TRUE(image.gameObject().activeSelf());
  EXPECT_EQ(image.texture, pictures.picture);
  loader.LevelPressed(Button("forestlevels_2"));
  EXPECT_FALSE(image.gameObject().activeSelf());
  EXPECT_EQ(image.texture, nullptr);
  LevelPictures::Install(world(), nullptr);
}

// On a phone held upright the levels snake down and up columns that fill the height; turning
// the phone lays them again around the same part of the world.
TEST_F(LevelSelectTest, ATallScreenStacksTheLevelsAndATurnKeepsTheView) {
  campaign().worldsList[0].lastLevel = 24;
  settings_->SetString("LAST_LEVEL", "forestlevels_14");
  world().SetScreenSize({720, 1280});
  Open("WorldSelectionForest");
  const auto place = [this](int level) {
    return Button("forestlevels_" + std::to_string(level))
        .GetComponent<ui::RectTransform>()
        ->anchoredPosition();
  };
  float lowest = 0.0f;
  float highest = 0.0f;
  for (int level = 2; level <= 24; ++level) {
    const glm::vec2 step = glm::abs(place(level) - place(level - 1));
    // One step straight down, up or across.
    EXPECT_TRUE((step.x == 0.0f) != (step.y == 0.0f)) << level;
    lowest = std::min(lowest, place(level).y);
    highest = std::max(highest, place(level).y);
  }
  EXPECT_GT(highest - lowest, 500.0f);
  EXPECT_FLOAT_EQ(Scroll().x(), -place(14).x);

  world().SetScreenSize({1280, 720});
  Frames(1);
  EXPECT_FLOAT_EQ(place(14).y, -LevelPath::kWave);
  EXPECT_NEAR(Scroll().x(), -place(14).x, LevelPath::kSpacing);
  EXPECT_FLOAT_EQ(Scroll().rightLimit - Scroll().leftLimit,
                  23.0f * kSpacing - 2.0f * Scroll().leftLimit);
}

// A scroller on its own: a list 24 levels long, its first level in the centre.
class ScrollTest : public ::testing::Test {
 protected:
  ScrollTest() : scroll(world.CreateObject("Viewport").AddComponent<HorizontalScroll>()) {
    scroll.screenWidth = 1280.0f;
    scroll.rightLimit = 23.0f * kSpacing;
  }
  // A finger from `from` to `to` (pixels) over `frames` frames, still down.
  void Drag(float from, float to, int frames) {
    scroll.Scroll({true, true, from});
    for (int i = 1; i <= frames; ++i) {
      scroll.Scroll({false, true, from + (to - from) * static_cast<float>(i) / frames});
    }
  }
  // Frames with no finger down; the first is the lift.
  void Release(int frames) {
    for (int i = 0; i < frames; ++i) {
      scroll.Scroll({});
    }
  }

  World world;
  HorizontalScroll& scroll;
};

TEST_F(ScrollTest, TheListFollowsTheFingerAndDriftsAfterAFlick) {
  scroll.CentreOn(5.0f * kSpacing);
  Drag(900.0f, 600.0f, 10);  // the finger moves left: later levels come in
  const float afterDrag = scroll.x();
  EXPECT_LT(afterDrag, -5.0f * kSpacing - 100.0f);
  EXPECT_TRUE(scroll.dragged());  // lifting it now is no tap on a level
  Release(200);
  EXPECT_FALSE(scroll.dragged());
  EXPECT_LT(scroll.x(), afterDrag);  // it drifted on the same way
  EXPECT_EQ(scroll.velocity, 0.0f);  // and came to rest
  EXPECT_FLOAT_EQ(scroll.targetPos, scroll.x());
}

TEST_F(ScrollTest, BothEndsSpringBackToTheCentre) {
  // Past the start: the first level pulled right of the centre.
  Drag(200.0f, 1100.0f, 8);
  EXPECT_GT(scroll.x(), 50.0f);
  Release(300);
  EXPECT_NEAR(scroll.x(), 0.0f, 1.0f);
  // Past the end.
  scroll.CentreOn(23.0f * kSpacing);
  Drag(1100.0f, 200.0f, 8);
  EXPECT_LT(scroll.x(), -23.0f * kSpacing - 50.0f);
  Release(300);
  EXPECT_NEAR(scroll.x(), -23.0f * kSpacing, 1.0f);
}

TEST_F(ScrollTest, AGlideReachesItsTargetFromEitherSide) {
  for (float start : {60.0f, -4000.0f, -300.0f}) {
    scroll.SetX(start);
    scroll.targetPos = start;
    scroll.SetNewTarget(2.0f * kSpacing);  // level 3, wherever the list is
    Release(120);
    EXPECT_NEAR(scroll.x(), -2.0f * kSpacing, 1.0f) << start;
  }
  // The wheel moves by whole levels and never past an end.
  scroll.Nudge(-5000.0f);
  Release(120);
  EXPECT_NEAR(scroll.x(), 0.0f, 1.0f);
}

// The older world map: a column from 0 to 3000 units, the camera's half height 640.
class WorldMapTest : public ::testing::Test {
 protected:
  WorldMapTest() : map(world.CreateObject("Map").AddComponent<MenuWorldSelect>()) {}
  void Drag(float from, float to, int frames) {
    map.Scroll({true, true, from});
    for (int i = 1; i <= frames; ++i) {
      map.Scroll({false, true, from + (to - from) * static_cast<float>(i) / frames});
    }
  }
  void Release(int frames) {
    for (int i = 0; i < frames; ++i) {
      map.Scroll({});
    }
  }

  World world;
  MenuWorldSelect& map;
};

TEST_F(WorldMapTest, OpensOnTheLastLevelInsideItsEnds) {
  map.Place(3000.0f, 0.0f, 1800.0f, 640.0f);
  EXPECT_FLOAT_EQ(map.minPosition, 140.0f);
  EXPECT_FLOAT_EQ(map.maxPosition, 2960.0f);
  EXPECT_FLOAT_EQ(map.y(), 1660.0f);  // up by the last level's height less the lower end
  map.Place(3000.0f, 0.0f, 5000.0f, 640.0f);
  EXPECT_FLOAT_EQ(map.y(), 2960.0f);  // no further than the top
}

TEST_F(WorldMapTest, AFingerDragsTheMapWhichGlidesAndSpringsBackInside) {
  map.Place(3000.0f, 0.0f, 1000.0f, 640.0f);
  const float start = map.y();
  Drag(300.0f, 700.0f, 10);  // the finger goes up: the camera comes down
  EXPECT_LT(map.y(), start - 50.0f);
  const float lifted = map.y();
  Release(200);
  EXPECT_LT(map.y(), lifted);  // the glide goes on the same way
  EXPECT_EQ(map.velocity, 0.0f);
  // Far past the lower end, the drag is resisted and the map springs back.
  for (int i = 0; i < 20; ++i) {
    Drag(100.0f, 1200.0f, 10);
    map.Scroll({});
  }
  EXPECT_LT(map.y(), map.minPosition);
  Release(60);
  EXPECT_NEAR(map.y(), map.minPosition, 1.0f);
}

}  // namespace
}  // namespace jelly
