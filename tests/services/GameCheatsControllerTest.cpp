#include <gtest/gtest.h>

#include "core/InputManager.h"
#include "energy/EnergyTestFixture.h"
#include "engine/GameObject.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "services/GameCheatsController.h"

namespace jelly {
namespace {

using progress::UpdateWorldSaveProgres;

constexpr float kFrame = 1.0f / 60.0f;

class GameCheatsControllerTest : public test::EnergyTest {
 protected:
  GameCheatsControllerTest() : cheats_(GameCheatsController::Build(world().CreateObject("Base"))) {
    UpdateWorldSaveProgres::LoadCampaignProgress(world());
  }
  void PressF12() {
    InputManager::Connect(world()).keys.pressed[static_cast<std::size_t>(Key::F12)] = true;
    world().Step(kFrame);
    world().Step(kFrame);
  }

  GameCheatsController& cheats_;
};

TEST_F(GameCheatsControllerTest, UnlockAllRaisesTheCountBy143AndTheFileHoldsTheOneBefore) {
  auto& campaign = UpdateWorldSaveProgres::campaignProgress(world());
  const int before = campaign.lastLevelUnlocked;
  cheats_.UnlockAllLevels();
  EXPECT_EQ(campaign.lastLevelUnlocked, before + 143);
  EXPECT_EQ(campaign.GetAllStars(), 6 * 24 * 3);
  for (const auto& w : campaign.worldsList) {
    EXPECT_EQ(w.lastLevel, 24);
  }
  const auto stored = UpdateWorldSaveProgres::ReadCampaignProgress(world());
  EXPECT_EQ(stored.lastLevelUnlocked, before + 144);
  EXPECT_EQ(stored.GetAllStars(), 6 * 24 * 3);
}

TEST_F(GameCheatsControllerTest, ResetStartsTheCampaignAfreshOnDiskToo) {
  cheats_.UnlockAllLevels();
  cheats_.ResetProgressCheat();
  const progress::CampaignProgress fresh;
  EXPECT_EQ(UpdateWorldSaveProgres::campaignProgress(world()).GetAllStars(), 0);
  const auto stored = UpdateWorldSaveProgres::ReadCampaignProgress(world());
  EXPECT_EQ(stored.lastLevelUnlocked, fresh.lastLevelUnlocked);
  EXPECT_EQ(stored.worldsList[1].lastLevel, 0);
}

struct EnergyCase {
  const char* what;
  std::int32_t before;
  std::int32_t after;
};

class AddEnergyCheatTest : public GameCheatsControllerTest,
                           public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(AddEnergyCheatTest, AddsOneUpToTheMaximum) {
  Stored(GetParam().before, MinutesFromNow(3));
  cheats_.AddEnergyCheat();
  EXPECT_EQ(EnergyFileManager::Live(world()).quantity, GetParam().after);
  EXPECT_EQ(StoredNow().quantity, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Energy, AddEnergyCheatTest,
                         ::testing::Values(EnergyCase{"full_store_stays_full", 9, 9},
                                           EnergyCase{"five_gives_six", 5, 6}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(GameCheatsControllerTest, F12OpensThePanelOnlyOnceTheHolderIsShown) {
  world().Step(kFrame);
  EXPECT_FALSE(cheats_.cheatsHolder->activeSelf());
  PressF12();
  EXPECT_FALSE(cheats_.cheatsPanelOpen);
  EXPECT_FALSE(cheats_.Panel().has_value());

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
  PressF12();
  EXPECT_FALSE(cheats_.Panel().has_value());
}

}  // namespace
}  // namespace jelly
