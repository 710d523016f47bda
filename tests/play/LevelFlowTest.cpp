#include <gtest/gtest.h>

#include <string>

#include "challenges/CheckStarsLevel.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/SceneManager.h"
#include "play/HeadlessRun.h"
#include "play/HeadlessScript.h"
#include "ui/InGamePauseLogros.h"
#include "ui/ShowButtons.h"
#include "ui/StarsEnabled.h"
#include "ui/StartPanel.h"

namespace jelly {
namespace {

class LevelFlowTest : public testing::Test {
 protected:
  void Play(const std::string& lines) {
    std::string error;
    const std::optional<HeadlessScript> script = HeadlessScript::Parse(lines, error);
    ASSERT_TRUE(script) << error;
    run.Run(*script);
  }
  World& world() { return run.world(); }
  LevelManager* level() { return world().FindObjectOfType<LevelManager>(); }

  HeadlessRun run;
};

// The first level as a player meets it: the intro holds swipes back, the pause panel lists the
// challenges, the level-complete screen shows the stars the evaluator gave, and "next level"
// opens the second level.
TEST_F(LevelFlowTest, IntroPausePlayCompleteNext) {
  std::string error;
  ASSERT_TRUE(run.StartScene("forestlevels_1", std::nullopt, error)) << error;
  ASSERT_NE(level(), nullptr);
  ASSERT_NE(world().FindObjectOfType<StartPanel>(), nullptr);

  Play("swipe R\n");
  EXPECT_EQ(level()->CurrentInfo().movementsCount, 0) << "no move before the view opens";

  Play("back\nwait 0.5\n");
  ShowButtons* menu = world().FindObjectOfType<ShowButtons>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->enable);
  InGamePauseLogros* pause = world().FindObjectOfType<InGamePauseLogros>();
  ASSERT_NE(pause, nullptr);
  const std::array<std::string, 3> logros =
      world().FindObjectOfType<CheckStarsLevel>()->GetLogros();
  for (std::size_t i = 0; i < logros.size(); ++i) {
    EXPECT_FALSE(logros[i].empty());
    EXPECT_EQ(pause->LogrosTextUI[i]->text, logros[i]);
  }
  Play("back\nwait 4\nswipe R\nwait 1\n");
  EXPECT_FALSE(menu->enable);
  ASSERT_EQ(LevelManager::levelState(world()), LevelManager::State::END);
  EXPECT_EQ(level()->CurrentInfo().movementsCount, 1);

  // One move and no turn: both challenges are met, and every star is new.
  const StarsEnabled* stars = world().FindObjectOfType<StarsEnabled>();
  ASSERT_NE(stars, nullptr);
  for (const ui::RectTransform* star : stars->stars) {
    EXPECT_TRUE(star->gameObject().activeSelf());
  }

  Play("tap-ui forestlevels_1/WinCanvas/Safe/Panel/Buttons/nextlevel\nwait 1.5\n");
  EXPECT_EQ(SceneManager::Of(world()).activeScene(), "forestlevels_2");
}

// Keys and a gamepad play the real level: Pause (Start) opens the menu, whose buttons the arrows
// then reach; closed again, the arrows swipe.
TEST_F(LevelFlowTest, ArrowsReachTheMenuOnlyWhileItIsOpen) {
  std::string error;
  ASSERT_TRUE(run.StartScene("forestlevels_1", std::nullopt, error)) << error;
  Play("wait 4\nkey pause\nwait 0.5\n");
  ShowButtons* menu = world().FindObjectOfType<ShowButtons>();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->enable);
  Play("key right\nwait 0.5\n");
  EXPECT_EQ(level()->CurrentInfo().movementsCount, 0) << "the arrow moved the menu's focus";
  // The controls opened from the menu close with it, so no panel is left the keys cannot reach.
  Play("tap-ui forestlevels_1/Canvas/Safe/OptionsMenu/Buttons/help\nwait 0.5\n");
  GameObject* help = menu->subPanels.front();
  EXPECT_TRUE(help->activeSelf());
  Play("key pause\nwait 0.5\nkey right\n");
  EXPECT_FALSE(menu->enable);
  EXPECT_FALSE(help->activeSelf());
  EXPECT_EQ(level()->CurrentInfo().movementsCount, 1);
}

// Scripted swipes in the game's own level screen start clear of its display's corners: one
// that started on the turn button turned the view, one on the options took no move, so the
// solver's route of desert 15 did not win there.
TEST_F(LevelFlowTest, SwipesInTheLevelScreenMoveThePlayerWhateverTheirDirection) {
  std::string error;
  ASSERT_TRUE(run.StartScene("desertlevels_15", std::nullopt, error)) << error;
  Play("wait 5\nswipe F\nswipe B\nswipe L\nswipe B\nswipe R\nswipe B\n");
  ASSERT_NE(level(), nullptr);
  EXPECT_TRUE(level()->Ended());
  EXPECT_EQ(level()->CurrentInfo().GetLevelMovements(), 5);
  EXPECT_EQ(level()->CurrentInfo().GetCameraMovements(), 0);
}

}  // namespace
}  // namespace jelly
