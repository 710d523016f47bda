/*
 * Checks which analytics events the level and progress code cause, and with which parameters, by
 * installing a recorder in place of a real service. Events reach it through the LevelAnalytics
 * interface, static calls on AnalyticsController, or progress changes that unlock worlds.
 */
#include <gtest/gtest.h>

#include "core/LevelAnalytics.h"
#include "core/LevelServices.h"
#include "levelfiles/PlayerFilesFixture.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "services/AnalyticsController.h"
#include "services/FakeServices.h"

namespace jelly {
namespace {

using progress::UpdateWorldSaveProgres;

class AnalyticsControllerTest : public test::PlayerFilesTest {
 protected:
  AnalyticsControllerTest() { AnalyticsController::Install(world(), &analytics_); }
  // Dereferences the installed service, so it must not be called once a test has installed null.
  LevelAnalytics& level() { return *world().context().Get<LevelServices>().analytics; }

  test::RecordingAnalytics analytics_;
};

TEST_F(AnalyticsControllerTest, LevelEventsNameTheGlobalIndex) {
  level().SendPlayNewLevelEvent(1, 5);
  level().SendCompleteLastLevelEvent(1, 5, 2, 3, 41.5f);
  ASSERT_EQ(analytics_.events.size(), 2u);
  EXPECT_EQ(analytics_.events[0].kind, "level_start");
  // Worlds count from 0 and levels from 1, with 24 levels to a world: 1 * 24 + 5 = 29.
  EXPECT_EQ(analytics_.events[0].level, 29);
  const auto& complete = analytics_.events[1];
  EXPECT_EQ(complete.kind, "level_complete");
  EXPECT_EQ(complete.level, 29);
  const AnalyticsParameters expected{
      {"unlocked_stars", 2}, {"times_reset", 3}, {"time_elapsed", 41.5f}};
  EXPECT_EQ(complete.parameters, expected);
  EXPECT_EQ(AnalyticsController::LevelIndex(0, 1), 1);
  EXPECT_EQ(AnalyticsController::LevelIndex(5, 24), 144);
}

TEST_F(AnalyticsControllerTest, AQuitCountsTheTimeSinceTheLevelSceneCameUp) {
  // These two seconds pass before the level scene loads and must not be counted. Only 0.5 + 0.25 =
  // 0.75 remains, which floats hold exactly, so comparing for equality works.
  world().Step(2.0f);
  AnalyticsController::LevelSceneLoaded(world());
  world().Step(0.5f);
  world().Step(0.25f);
  level().SendQuitLevelEvent(2, 3, 4);
  ASSERT_EQ(analytics_.events.size(), 1u);
  EXPECT_EQ(analytics_.events[0].kind, "level_quit");
  EXPECT_EQ(analytics_.events[0].level, 51);
  const AnalyticsParameters expected{{"times_reset", 4}, {"time_elapsed", 0.75f}};
  EXPECT_EQ(analytics_.events[0].parameters, expected);
}

TEST_F(AnalyticsControllerTest, FinishingTheDesertUnlocksTheThreeHardWorldsWithAnEventEach) {
  auto& campaign = UpdateWorldSaveProgres::campaignProgress(world());
  auto& desert = campaign.worldsList[2];
  // World 2 is put in its finished state, with the last level reached and a star earned on it,
  // before the unlock is asked for.
  desert.lastLevel = 24;
  desert.unlockedStars.back()[0] = true;
  UpdateWorldSaveProgres::UnlockNextLevel(world(), 2);
  const auto unlocked = analytics_.Named("custom", "unlock_world");
  ASSERT_EQ(unlocked.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The events must come in world order, with ids 3, 4 and 5.
    const AnalyticsParameters expected{{"wolrd_id", 3 + i}};
    EXPECT_EQ(unlocked[static_cast<std::size_t>(i)].parameters, expected);
  }
}

TEST_F(AnalyticsControllerTest, WithTheServiceRemovedNothingIsSent) {
  // Installing null replaces the recorder set up by the fixture. Both calls below must then run
  // without a service and leave the old recorder empty.
  AnalyticsController::Install(world(), nullptr);
  EXPECT_EQ(world().context().Get<LevelServices>().analytics, nullptr);
  AnalyticsController::SendClickBannerAdEvent(world());
  UpdateWorldSaveProgres::UnlockWorld(world(), 1);
  EXPECT_TRUE(analytics_.events.empty());
}

}  // namespace
}  // namespace jelly
