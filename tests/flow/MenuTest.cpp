/*
 * Walks through the main menu, the world selection and the level-complete buttons, and checks
 * which panels show, which scene ends up active and whether the pop-up or the banner reacted.
 * Panel changes can be read straight after the call that makes them, while scene changes go
 * through a fade and need Settle() first. Campaign progress and the level services live in the
 * world, where the tests set them directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BannerAds.h"
#include "core/InputManager.h"
#include "core/LevelServices.h"
#include "engine/GameObject.h"
#include "flow/Menu_NextLvl.h"
#include "flow/MenusManager.h"
#include "flow/SceneControl.h"
#include "flow/WorldChange.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "support/BaseSceneTest.h"
#include "ui/PopUpDialogTimmer.h"

namespace jelly {
namespace {

// The main menu's panels and back button as plain objects, over a base scene with the scene
// control and the pop-up, and every screen the menu leads to registered empty.
class MenuTest : public test::BaseSceneTest {
 protected:
  MenuTest() {
    for (const char* name : {"Menu", "WorldSelectionForest", "WorldSelectionIce",
                             "WorldSelectionDesert", "mainmenu_credits"}) {
      // An empty builder is enough: the tests ask which scene became active, not what is in it.
      registry().Register(name, [](GameObject&) {});
    }
    progress::UpdateWorldSaveProgres::LoadCampaignProgress(world());
    GameObject& menu = world().CreateObject("Menu");
    manager_ = &menu.AddComponent<MenusManager>();
    // Panels are filled in by index from the name table, so the names that ShownPanels() reports
    // match the entries the manager switches between.
    for (std::size_t i = 0; i < manager_->menus.size(); ++i) {
      manager_->menus[i] = &world().CreateObject(std::string(kMenuNames[i]), &menu.transform());
    }
    manager_->Back_button = &world().CreateObject("Back", &menu.transform());
    // One frame lets the manager start and show its first panel, which the tests take as given.
    Frames(1);
  }

  std::vector<std::string> Shown() const { return manager_->ShownPanels(); }
  bool BackButtonOn() const { return manager_->Back_button->activeSelf(); }

  MenusManager* manager_ = nullptr;
};

TEST_F(MenuTest, TheBackKeyOnTheMainPanelAsksBeforeLeaving) {
  EXPECT_EQ(Shown(), (std::vector<std::string>{"MAINMENU"}));
  EXPECT_FALSE(BackButtonOn());
  // The key is set directly in the input state, and the frame that follows lets the menu react to
  // it.
  InputManager::Connect(world()).keys.pressed[static_cast<std::size_t>(Key::Escape)] = true;
  Frames(1);
  // The question lies over the main panel instead of replacing it: both show, the loaded menu
  // stays the same and nothing joins the history.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"CHECKOUT", "MAINMENU"}));
  EXPECT_EQ(manager_->loadedMenu, EnumMenus::MAINMENU);
  EXPECT_TRUE(manager_->listLastMenus.empty());
  manager_->HideCheckout();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"MAINMENU"}));
}

// Each panel left behind goes on a history list and each step back takes one off. Home, worlds,
// store, worlds, home therefore ends with the list empty and the back button hidden.
TEST_F(MenuTest, WorldsThenStoreThenBackTwiceLeadsHome) {
  manager_->ClickButton("worlds");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"FORESTLEVELS"}));
  EXPECT_TRUE(BackButtonOn());
  manager_->ClickButton("store");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"STORE"}));
  manager_->ClickButton("back");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"FORESTLEVELS"}));
  EXPECT_TRUE(BackButtonOn());
  manager_->BackMenu();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"MAINMENU"}));
  EXPECT_EQ(manager_->loadedMenu, EnumMenus::MAINMENU);
  EXPECT_FALSE(BackButtonOn());
  EXPECT_TRUE(manager_->listLastMenus.empty());
}

TEST_F(MenuTest, AnyOtherButtonOpensTheSubScreenOfThePanel) {
  manager_->ClickButton("credits");
  Settle();
  EXPECT_EQ(SceneManager::Of(world()).activeScene(), "mainmenu_credits");
}

// Tries each limit from both sides: 24 levels keep the second world shut and 25 open it, 48 and 49
// do the same for the third, and the first is open from level 1.
TEST_F(MenuTest, WorldsOpenAtTheirUnlockCounts) {
  struct Case {
    int unlocked;
    void (WorldChange::*go)();
    bool opens;
    const char* scene;
  };
  const Case cases[] = {{24, &WorldChange::GoWordl2, false, "WorldSelectionIce"},
                        {25, &WorldChange::GoWordl2, true, "WorldSelectionIce"},
                        {48, &WorldChange::GoWorld3, false, "WorldSelectionDesert"},
                        {49, &WorldChange::GoWorld3, true, "WorldSelectionDesert"},
                        {1, &WorldChange::GoWorld1, true, "WorldSelectionForest"}};
  WorldChange& worlds = manager_->gameObject().AddComponent<WorldChange>();
  PopUpDialogTimmer& popUp = *PopUpDialogTimmer::Find(world());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    // Back to the menu before each case, so a world opened by an earlier one cannot pass for this
    // one's result.
    SceneControl::Instance(world()).LoadAsyncAdditiveWithFade("Menu", SceneControl::kFadeDuration);
    Settle();
    // A refusal in the previous case leaves the pop-up showing, which would spoil the check for a
    // world that opens.
    popUp.ClosePopUp();
    progress::UpdateWorldSaveProgres::campaignProgress(world()).lastLevelUnlocked = c.unlocked;
    (worlds.*c.go)();
    // The refusal shows at once, so it is read before settling; the scene is read after.
    EXPECT_EQ(popUp.isActive(), !c.opens);
    Settle();
    EXPECT_EQ(SceneManager::Of(world()).activeScene() == c.scene, c.opens);
  }
}

// Stands in for the banner service and counts removals; showing does nothing.
class CountingBanner : public BannerAds {
 public:
  void ShowBanner() override {}
  void RemoveBanner() override { ++removed; }
  int removed = 0;
};

TEST_F(MenuTest, EveryLevelCompleteButtonRemovesTheBanner) {
  CountingBanner banner;
  world().context().Get<LevelServices>().banner = &banner;
  Menu_NextLvl& next = world().CreateObject("LevelComplete").AddComponent<Menu_NextLvl>();
  const std::vector<std::string> buttons{"menu",    "mainMenu", "next",    "worlds",
                                         "restart", "repeat",   "nothing", ""};
  for (const std::string& button : buttons) {
    next.ClickButton(button);
    // Lets any scene change from this button finish before the next click.
    Settle();
  }
  // Eight clicks must give eight removals, whichever button was named.
  EXPECT_EQ(banner.removed, static_cast<int>(buttons.size()));
  // The world outlives the local banner, so the pointer is cleared before the banner goes.
  world().context().Get<LevelServices>().banner = nullptr;
}

}  // namespace
}  // namespace jelly
