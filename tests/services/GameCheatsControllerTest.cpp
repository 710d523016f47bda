/*
 * Checks the cheats that unlock levels, reset progress and add energy, and the panel that offers
 * them. The first fixture builds the controller in an energy test world, loads the campaign, and
 * lets tests compare live state with what was stored. The second opens scenes and reads the level
 * buttons, to see whether an open screen follows a changed campaign. In both, the controller is
 * built before the constructor body loads or starts the campaign.
 */
#include <gtest/gtest.h>

#include "core/InputManager.h"
#include "energy/EnergyTestFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "services/GameCheatsController.h"
#include "support/BaseSceneTest.h"
#include "support/FrameStep.h"
#include "ui/levelselect/WorldSelectionScreen.h"

namespace jelly {
namespace {

using progress::UpdateWorldSaveProgres;

class GameCheatsControllerTest : public test::EnergyTest {
 protected:
  GameCheatsControllerTest() : cheats_(GameCheatsController::Build(world().CreateObject("Base"))) {
    UpdateWorldSaveProgres::LoadCampaignProgress(world());
  }
  // Sets the key's pressed flag directly, then steps two frames for the controller to react. The
  // tests count on one call switching the panel once, not once per frame.
  void PressF12() {
    InputManager::Connect(world()).keys.pressed[static_cast<std::size_t>(Key::F12)] = true;
    world().Step(test::kFrameStep);
    world().Step(test::kFrameStep);
  }

  GameCheatsController& cheats_;
};

TEST_F(GameCheatsControllerTest, UnlockAllRaisesTheCountBy143AndTheFileHoldsTheOneBefore) {
  auto& campaign = UpdateWorldSaveProgres::campaignProgress(world());
  // Copied before the cheat runs, because campaign refers to the live progress that the cheat
  // changes.
  const int before = campaign.lastLevelUnlocked;
  cheats_.UnlockAllLevels();
  EXPECT_EQ(campaign.lastLevelUnlocked, before + 143);
  // Three stars on each of 24 levels in six worlds: 6 * 24 * 3 = 432.
  EXPECT_EQ(campaign.GetAllStars(), 6 * 24 * 3);
  for (const auto& w : campaign.worldsList) {
    EXPECT_EQ(w.lastLevel, 24);
  }
  const auto stored = UpdateWorldSaveProgres::ReadCampaignProgress(world());
  // The stored count is expected to be one above the live one: from a count of 1, memory would
  // hold 144 and the file 145.
  EXPECT_EQ(stored.lastLevelUnlocked, before + 144);
  EXPECT_EQ(stored.GetAllStars(), 6 * 24 * 3);
}

TEST_F(GameCheatsControllerTest, ResetStartsTheCampaignAfreshOnDiskToo) {
  // Unlocking first gives the reset something to undo, in memory and on disk.
  cheats_.UnlockAllLevels();
  cheats_.ResetProgressCheat();
  // A default-constructed campaign supplies the expected count, so the test follows whatever the
  // default is.
  const progress::CampaignProgress fresh;
  EXPECT_EQ(UpdateWorldSaveProgres::campaignProgress(world()).GetAllStars(), 0);
  const auto stored = UpdateWorldSaveProgres::ReadCampaignProgress(world());
  EXPECT_EQ(stored.lastLevelUnlocked, fresh.lastLevelUnlocked);
  // Index 1 is the second world, whose last level the unlock had raised to 24.
  EXPECT_EQ(stored.worldsList[1].lastLevel, 0);
}

struct EnergyCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* what;
  std::int32_t before;
  std::int32_t after;
};

class AddEnergyCheatTest : public GameCheatsControllerTest,
                           public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(AddEnergyCheatTest, AddsOneUpToTheMaximum) {
  Stored(GetParam().before, MinutesFromNow(3));
  cheats_.AddEnergyCheat();
  // Live and stored quantities are both checked, so a cheat that changed memory without saving
  // would fail.
  EXPECT_EQ(EnergyFileManager::Live(world()).quantity, GetParam().after);
  EXPECT_EQ(StoredNow().quantity, GetParam().after);
}

// Nine is the full store, so adding there changes nothing, while 5 becomes 6.
INSTANTIATE_TEST_SUITE_P(Energy, AddEnergyCheatTest,
                         ::testing::Values(EnergyCase{"full_store_stays_full", 9, 9},
                                           EnergyCase{"five_gives_six", 5, 6}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(GameCheatsControllerTest, F12OpensThePanelOnlyOnceTheHolderIsShown) {
  world().Step(test::kFrameStep);
  EXPECT_FALSE(cheats_.cheatsHolder->activeSelf());
  PressF12();
  EXPECT_FALSE(cheats_.cheatsPanelOpen);
  EXPECT_FALSE(cheats_.Panel().has_value());

  // The same key press that did nothing a moment ago must open the panel once the holder is
  // active.
  cheats_.ShowHolder();
  PressF12();
  ASSERT_TRUE(cheats_.cheatsPanelOpen);
  for (GameObject* button : cheats_.cheatsButtons) {
    EXPECT_TRUE(button->activeSelf());
  }
  const auto panel = cheats_.Panel();
  ASSERT_TRUE(panel.has_value());
  ASSERT_EQ(panel->actions.size(), 3u);
  EXPECT_EQ(panel->actions[1].label, "+1 energy");
  // Energy is set to 4 just before the action runs, so the 5 read back can only come from the
  // panel's own entry having changed the store.
  Stored(4, MinutesFromNow(3));
  panel->actions[1].run();
  EXPECT_EQ(StoredNow().quantity, 5);

  // Twice more leaves the buttons as they were.
  cheats_.SwitchCheatsPanel();
  cheats_.SwitchCheatsPanel();
  EXPECT_TRUE(cheats_.cheatsPanelOpen);
  for (GameObject* button : cheats_.cheatsButtons) {
    EXPECT_TRUE(button->activeSelf());
  }
  // The panel is open after an even number of extra switches, so this one closes it.
  PressF12();
  EXPECT_FALSE(cheats_.Panel().has_value());
}

// The cheats on an open world screen: it opens again on the changed campaign, so its locks and
// stars are those of the campaign at once. A level in play is left as it is.
class CheatsOnScreensTest : public test::BaseSceneTest {
 protected:
  CheatsOnScreensTest() : cheats_(GameCheatsController::Build(world().CreateObject("Cheats"))) {
    WorldSelectionScreen::Register(registry());
    // An empty build is enough: the test needs only an open scene with a level's name.
    registry().Register("forestlevels_4", [](GameObject&) {});
    UpdateWorldSaveProgres::StartNewCampaignProgress(world());
  }
  void Open(const std::string& scene) {
    SceneControl::Instance(world()).LoadAsyncAdditiveWithFade(scene, SceneControl::kFadeDuration);
    Shows();
  }
  // Past the fade, and a level's opening played out.
  void Shows() {
    Settle();
    Frames(120);
  }
  // Whether the level's button takes presses, and its first star's picture.
  std::pair<bool, std::string> Shown(const std::string& level) {
    // Looked up by name on each call, since a screen that opens again has new objects. A missing
    // button records a failure and gives false with an empty string, rather than going on through
    // a null pointer.
    GameObject* button = world().Find(level);
    EXPECT_NE(button, nullptr) << level;
    if (button == nullptr) {
      return {};
    }
    return {
        button->GetComponent<ui::Button>()->interactable,
        button->transform().Find("Unlock/Gem01")->gameObject().GetComponent<ui::Image>()->sprite};
  }

  GameCheatsController& cheats_;
};

TEST_F(CheatsOnScreensTest, AnOpenWorldScreenShowsTheUnlockAndTheResetAtOnce) {
  Open("WorldSelectionForest");
  EXPECT_EQ(Shown("forestlevels_24"), std::make_pair(false, std::string("star_empty")));
  cheats_.UnlockAllLevels();
  Shows();
  EXPECT_EQ(Shown("forestlevels_24"), std::make_pair(true, std::string("star_gold")));
  cheats_.ResetProgressCheat();
  Shows();
  EXPECT_EQ(Shown("forestlevels_24"), std::make_pair(false, std::string("star_empty")));
  // The reset locks level 24 again but must leave the first level open, or the campaign could not
  // be started.
  EXPECT_EQ(Shown("forestlevels_1"), std::make_pair(true, std::string("star_empty")));
}

TEST_F(CheatsOnScreensTest, ALevelInPlayIsNotOpenedAgain) {
  Open("forestlevels_4");
  cheats_.UnlockAllLevels();
  cheats_.ResetProgressCheat();
  // Read with no frame stepped since the cheats, so a fade begun by either of them would still be
  // under way.
  EXPECT_FALSE(SceneControl::Instance(world()).isFading);
}

}  // namespace
}  // namespace jelly
