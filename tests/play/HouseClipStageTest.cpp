/*
 * Plays the stored clips one after another in simulated frames and checks that each reaches the
 * end of its level before the clip's time runs out.
 */
#include <gtest/gtest.h>

#include "core/LevelManager.h"
#include "engine/World.h"
#include "localisation/Resources.h"
#include "play/HouseClipStage.h"
#include "services/HouseClipScreen.h"

namespace jelly {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Every stored clip wins its level, live, within the time the clip screen gives it.
TEST(HouseClipStageTest, EveryClipWinsItsLevelWithinTheClip) {
  World game;
  game.log().SetEcho(false);
  HouseClipStage stage(game, Resources::Game());
  ASSERT_GE(stage.clips().size(), 2u);
  for (std::size_t i = 0; i < stage.clips().size(); ++i) {
    SCOPED_TRACE(stage.clips()[i].filename().string());
    // Load takes no index, so the name in the trace holds only while the stage plays its clips in
    // the order of clips().
    ASSERT_TRUE(stage.Load());
    World& world = *stage.stageWorld();
    ASSERT_NE(stage.camera(), nullptr);
    while (world.time() < HouseClipScreen::kClipSeconds &&
           LevelManager::levelState(world) != LevelManager::State::END) {
      stage.Step(kFrame, {1280, 720});
    }
    // The win must also have used up the clip's swipes.
    EXPECT_EQ(stage.swipesLeft(), 0u);
    EXPECT_EQ(LevelManager::levelState(world), LevelManager::State::END);
  }
  stage.Unload();
  EXPECT_EQ(stage.stageWorld(), nullptr);
}

}  // namespace
}  // namespace jelly
