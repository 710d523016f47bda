#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InputManager.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Widgets.h"
#include "flow/SceneManager.h"
#include "play/HeadlessRun.h"
#include "play/HeadlessScript.h"
#include "ui/ShowButtons.h"

namespace jelly {
namespace {

constexpr const char* kScene = "icelevels_1";

struct Screen {
  glm::ivec2 size;
};

class LevelDragTest : public testing::TestWithParam<Screen> {
 protected:
  LevelDragTest() : run(GetParam().size) {}

  void StartLevel() {
    std::string error;
    ASSERT_TRUE(run.StartScene(kScene, std::nullopt, error)) << error;
    // Past the intro, when the level takes swipes.
    const std::optional<HeadlessScript> wait = HeadlessScript::Parse("wait 5\n", error);
    ASSERT_TRUE(wait) << error;
    run.Run(*wait);
    menu = world().FindObjectOfType<ShowButtons>();
    ASSERT_NE(menu, nullptr);
  }
  World& world() { return run.world(); }
  void Frame(std::vector<Touch> touches) {
    InputManager::Connect(world()).touches = std::move(touches);
    world().Step(HeadlessRun::kFrameTime);
    withheld = withheld || InputManager::Of(world()).withheldFromStage();
  }
  // A mouse swipe as a window delivers it: down, a few moves, up, then time for what it set off.
  void Drag(glm::vec2 from, glm::vec2 by) {
    constexpr int kSteps = 4;
    withheld = false;
    Frame({{0, TouchPhase::Began, from, glm::vec2(0.0f)}});
    for (int i = 1; i <= kSteps; ++i) {
      Frame({{0, TouchPhase::Moved, from + by * (static_cast<float>(i) / kSteps), by / 4.0f}});
    }
    Frame({{0, TouchPhase::Ended, from + by, glm::vec2(0.0f)}});
    for (int i = 0; i < 40; ++i) {
      Frame({});
    }
  }
  // On a button the player can see: a press there is meant for it.
  bool OnVisibleButton(glm::vec2 point) {
    for (const char* name : {"OptionsButton", "TurnButton"}) {
      for (GameObject* object : world().AllObjects()) {
        if (object->name() == name && object->activeInHierarchy() &&
            ui::Widgets::RectOf(*object).hitRect().Contains(point)) {
          return true;
        }
      }
    }
    return false;
  }

  HeadlessRun run;
  ShowButtons* menu = nullptr;
  // The interface kept the last drag from the stage.
  bool withheld = false;
};

// Presses anywhere on the level but its visible buttons, dragged short (a tap that wobbles) or
// long (a swipe) in each direction, only ever play: no hidden or faded element takes them from
// the stage, the menu stays shut and the player stays in the level.
TEST_P(LevelDragTest, DragsOverTheLevelNeverReachTheMenus) {
  ASSERT_NO_FATAL_FAILURE(StartLevel());
  const glm::vec2 size(GetParam().size);
  const std::vector<glm::vec2> drags{{0.0f, 30.0f},   {30.0f, 0.0f},  {0.0f, -30.0f},
                                     {-30.0f, 0.0f},  {0.0f, 160.0f}, {160.0f, 0.0f},
                                     {0.0f, -160.0f}, {-160.0f, 0.0f}};
  std::size_t next = 0;
  for (float y = 0.05f; y < 1.0f; y += 0.1f) {
    for (float x = 0.05f; x < 1.0f; x += 0.1f) {
      const glm::vec2 from = glm::vec2(x, y) * size;
      if (OnVisibleButton(from)) {
        continue;
      }
      const glm::vec2 by = drags[next++ % drags.size()];
      Drag(from, by);
      const std::string where = "a drag from " + std::to_string(from.x) + "," +
                                std::to_string(from.y) + " by " + std::to_string(by.x) + "," +
                                std::to_string(by.y);
      ASSERT_EQ(SceneManager::Of(world()).activeScene(), kScene) << where;
      ASSERT_FALSE(menu->enable) << where;
      ASSERT_FALSE(withheld) << where;
      if (LevelManager::levelState(world()) == LevelManager::State::END) {
        ASSERT_NO_FATAL_FAILURE(StartLevel());
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelDragTest,
                         testing::Values(Screen{{1280, 720}}, Screen{{720, 1280}}));

}  // namespace
}  // namespace jelly
