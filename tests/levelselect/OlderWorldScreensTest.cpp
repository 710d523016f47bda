/*
 * Checks how the older world-select screens turn stored per-world progress into open levels,
 * unlock windows and a scroll limit. A test first writes a world's progress file, then adds
 * components or loads the map scene, and lets them run before it reads their state. Unlocking
 * writes to the same store, so later reads and newly added windows see the change. The last test
 * ties the presence of these scenes and their entry to one reachability constant, so it holds for
 * either value.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "flow/SceneManager.h"
#include "flow/SceneRegistry.h"
#include "levelfiles/PlayerFilesFixture.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "savefiles/SceneDataFile.h"
#include "ui/levelselect/LevelTracker.h"
#include "ui/levelselect/Limiter.h"
#include "ui/levelselect/MenuWorldSelect.h"
#include "ui/levelselect/OlderWorldScreens.h"
#include "ui/levelselect/UnlockIce.h"
#include "ui/levelselect/WorldSelectionScreen.h"

namespace jelly {
namespace {

using progress::UpdateWorldSaveProgres;

// The per-world store that old versions left behind, read by the older world screens.
class OlderWorldScreensTest : public test::PlayerFilesTest {
 protected:
  // Returns void because the ASSERT macros need it; a failed one leaves only this helper, and the
  // calling test goes on.
  void StoreWorld(int id, int lastLevel, int stars) {
    // Some tests store a world twice, so this must also succeed when the folder is already there.
    ASSERT_TRUE(files_.CreateFolder(UpdateWorldSaveProgres::folderPath, log()));
    ASSERT_TRUE(SceneDataFile::Write(files_, UpdateWorldSaveProgres::WorldProgressFile(id),
                                     progress::World(id, lastLevel, stars).ToJson(),
                                     SceneDataFile::Scramble::Yes, log()));
  }
  // Each call makes a new Screen object, so two groups never share a parent.
  ui::RectTransform& Group(const std::string& name) {
    return ui::Widgets::CreateElement(world().CreateObject("Screen"), name);
  }
  static ui::Button& NewButton(ui::RectTransform& parent, const std::string& name) {
    return ui::Widgets::CreateButton(parent, name, "frame_circle", glm::vec4(1.0f));
  }
  void Step() { world().Step(1.0f / 60.0f); }
};

TEST_F(OlderWorldScreensTest, TheIceWindowOpensAtThirtyForestStarsAndUnlocksTheIce) {
  // The order matters: the round with 30 stars opens the ice in the store, so running it first
  // would leave 29 stars tested against an open world.
  for (int stars : {29, 30}) {
    StoreWorld(0, 24, stars);
    GameObject& window = world().CreateObject("Unlock_ice");
    UnlockIce& unlock = window.AddComponent<UnlockIce>();
    // The window is the component's own object, so hiding it also deactivates the object that
    // carries UnlockIce.
    unlock.window = &window;
    unlock.button = &NewButton(Group("Window"), "UnlockButton");
    unlock.firstButton = &NewButton(Group("icelevels"), "icelevels_1");
    // Starts locked, so finding it enabled later proves that Unlock opened it.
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
  // The buttons are left unassigned, so the path for an already open world must hide the window
  // without them.
  again.AddComponent<UnlockIce>().window = &again;
  Step();
  EXPECT_FALSE(again.activeSelf());
}

TEST_F(OlderWorldScreensTest, TrackerAndLimiterFollowTheStoredWorlds) {
  // A last level of 2 opens levels 1 and 2 and leaves 3 locked.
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

  // An empty builder under the map's name makes it the loaded scene without its real content, so
  // the test places its own markers.
  SceneRegistry::Of(world()).Register(Limiter::kNormalWorlds, [](GameObject&) {});
  SceneManager::Of(world()).LoadScene(world(), Limiter::kNormalWorlds, LoadSceneMode::Single);
  Limiter& limiter = world().CreateObject("Limiter").AddComponent<Limiter>();
  // The list index is the world id: worlds 0, 1 and 2 sit at 100, 200 and 300, so world 1 gives
  // 200.
  for (float y : {100.0f, 200.0f, 300.0f}) {
    GameObject& marker = world().CreateObject("Marker");
    marker.transform().SetPosition({0.0f, y, 0.0f});
    limiter.lastLevelsList.push_back(&marker.transform());
  }
  limiter.UpdateLimiter();
  EXPECT_EQ(limiter.worldId, 1);  // the ice is open, the desert is not
  EXPECT_FLOAT_EQ(limiter.transform().position().y, 200.0f);
}

// The older map as a player of an old version finds it: the forest played to level 10 with 30
// stars, the ice not opened yet.
TEST_F(OlderWorldScreensTest, TheOlderMapOpensWhatTheStoredWorldsHold) {
  StoreWorld(0, 10, 30);
  OlderWorldScreens::Register(SceneRegistry::Of(world()));
  ASSERT_TRUE(
      SceneManager::Of(world()).LoadScene(world(), Limiter::kNormalWorlds, LoadSceneMode::Single));
  Step();
  Step();
  // Uses EXPECT because ASSERT cannot be used where a value is returned.
  const auto button = [this](const std::string& name) {
    GameObject* found = world().Find(name);
    EXPECT_NE(found, nullptr) << name;
    return found != nullptr ? found->GetComponent<ui::Button>() : nullptr;
  };
  EXPECT_TRUE(button("forestlevels_10")->interactable);
  EXPECT_FALSE(button("forestlevels_11")->interactable);
  // Thirty stars only enable the window's button; the level stays locked until Unlock runs.
  EXPECT_FALSE(button("icelevels_1")->interactable);
  UnlockIce* ice = world().Find("Unlock_ice")->GetComponent<UnlockIce>();
  UnlockIce* desert = world().Find("Unlock_desert")->GetComponent<UnlockIce>();
  EXPECT_TRUE(ice->button->interactable);
  EXPECT_FALSE(desert->button->interactable);

  // The map's top is the forest's, and it opens inside its ends, its content following.
  Limiter& limiter = *world().FindObjectOfType<Limiter>();
  EXPECT_EQ(limiter.worldId, 0);
  EXPECT_FLOAT_EQ(limiter.transform().position().y, OlderWorldScreens::kWorldHeight);
  MenuWorldSelect& map = *world().FindObjectOfType<MenuWorldSelect>();
  EXPECT_GE(map.y(), map.minPosition);
  EXPECT_LE(map.y(), map.maxPosition);
  // The content moves against the map's position: at y 300 it is anchored at -300.
  EXPECT_FLOAT_EQ(map.content->anchoredPosition().y, -map.y());

  ice->Unlock();
  // No step runs in between, so Unlock itself must enable the level button.
  EXPECT_TRUE(button("icelevels_1")->interactable);
  EXPECT_FALSE(ice->window->activeSelf());
  EXPECT_EQ(UpdateWorldSaveProgres::ReadProgresion(world(), 1).lastLevel, 1);
}

// Players never reach the older maps; a developer build does, from the world screens.
TEST_F(OlderWorldScreensTest, OnlyADeveloperBuildReachesTheOlderMaps) {
  SceneRegistry& registry = SceneRegistry::Of(world());
  WorldSelectionScreen::Register(registry);
  EXPECT_EQ(registry.Has(Limiter::kNormalWorlds), OlderWorldScreens::kReachable);
  EXPECT_EQ(registry.Has(Limiter::kHardWorlds), OlderWorldScreens::kReachable);
  WorldSelectionScreen::Build(world().CreateObject("WorldSelectionIceHard"), 4);
  EXPECT_EQ(world().Find(std::string(OlderWorldScreens::kEntry)) != nullptr,
            OlderWorldScreens::kReachable);
  // The choice of scene by world id does not depend on reachability.
  EXPECT_EQ(OlderWorldScreens::SceneFor(4), Limiter::kHardWorlds);
  EXPECT_EQ(OlderWorldScreens::SceneFor(1), Limiter::kNormalWorlds);
}

}  // namespace
}  // namespace jelly
