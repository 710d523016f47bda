#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widgets.h"
#include "flow/SceneManager.h"
#include "flow/SceneRegistry.h"
#include "levelfiles/PlayerFilesFixture.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "savefiles/SceneDataFile.h"
#include "ui/levelselect/LevelTracker.h"
#include "ui/levelselect/Limiter.h"
#include "ui/levelselect/UnlockIce.h"

namespace jelly {
namespace {

using progress::UpdateWorldSaveProgres;

// The per-world store that old versions left behind, read by the older world screens.
class OlderWorldScreensTest : public test::PlayerFilesTest {
 protected:
  void StoreWorld(int id, int lastLevel, int stars) {
    ASSERT_TRUE(files_.CreateFolder(UpdateWorldSaveProgres::folderPath, log()));
    ASSERT_TRUE(SceneDataFile::Write(files_, UpdateWorldSaveProgres::WorldProgressFile(id),
                                     progress::World(id, lastLevel, stars).ToJson(),
                                     SceneDataFile::Scramble::Yes, log()));
  }
  ui::RectTransform& Group(const std::string& name) {
    return ui::Widgets::CreateElement(world().CreateObject("Screen"), name);
  }
  static ui::Button& NewButton(ui::RectTransform& parent, const std::string& name) {
    return ui::Widgets::CreateButton(parent, name, "frame_circle", glm::vec4(1.0f));
  }
  void Step() { world().Step(1.0f / 60.0f); }
};

TEST_F(OlderWorldScreensTest, TheIceWindowOpensAtThirtyForestStarsAndUnlocksTheIce) {
  for (int stars : {29, 30}) {
    StoreWorld(0, 24, stars);
    GameObject& window = world().CreateObject("Unlock_ice");
    UnlockIce& unlock = window.AddComponent<UnlockIce>();
    unlock.window = &window;
    unlock.button = &NewButton(Group("Window"), "UnlockButton");
    unlock.firstButton = &NewButton(Group("icelevels"), "icelevels_1");
    unlock.firstButton->interactable = false;
    Step();
    EXPECT_EQ(unlock.button->interactable, stars == 30) << stars;
    if (stars == 30) {
      unlock.Unlock();
      EXPECT_FALSE(window.activeSelf());
      EXPECT_TRUE(unlock.firstButton->interactable);
      EXPECT_EQ(UpdateWorldSaveProgres::ReadProgresion(world(), 1).lastLevel, 1);
    }
  }
  // Once the ice is open the window no longer shows.
  GameObject& again = world().CreateObject("Unlock_ice");
  again.AddComponent<UnlockIce>().window = &again;
  Step();
  EXPECT_FALSE(again.activeSelf());
}

TEST_F(OlderWorldScreensTest, TrackerAndLimiterFollowTheStoredWorlds) {
  StoreWorld(1, 2, 0);
  ui::RectTransform& group = Group("icelevels");
  std::vector<ui::Button*> buttons;
  for (int level = 1; level <= 3; ++level) {
    buttons.push_back(&NewButton(group, "icelevels_" + std::to_string(level)));
    buttons.back()->interactable = false;
  }
  world().CreateObject("Tracker").AddComponent<LevelTracker>().LevelsContainers = {
      &group.gameObject()};
  Step();
  EXPECT_TRUE(buttons[0]->interactable);
  EXPECT_TRUE(buttons[1]->interactable);
  EXPECT_FALSE(buttons[2]->interactable);

  SceneRegistry::Of(world()).Register(Limiter::kNormalWorlds, [](GameObject&) {});
  SceneManager::Of(world()).LoadScene(world(), Limiter::kNormalWorlds, LoadSceneMode::Single);
  Limiter& limiter = world().CreateObject("Limiter").AddComponent<Limiter>();
  for (float y : {100.0f, 200.0f, 300.0f}) {
    GameObject& marker = world().CreateObject("Marker");
    marker.transform().SetPosition({0.0f, y, 0.0f});
    limiter.lastLevelsList.push_back(&marker.transform());
  }
  limiter.UpdateLimiter();
  EXPECT_EQ(limiter.worldId, 1);  // the ice is open, the desert is not
  EXPECT_FLOAT_EQ(limiter.transform().position().y, 200.0f);
}

}  // namespace
}  // namespace jelly
