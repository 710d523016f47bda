/*
 * Drives scene changes frame by frame in a test world and checks which scenes are loaded, which
 * one is active, how dark the fade is and what was logged. The first fixture registers small
 * scenes of its own and counts their builds; the second runs the game's registered scenes from the
 * splash to the menu. A request to the scene control only starts a change, so the tests have to
 * step the world before the result can be seen. Some checks are made straight after the request on
 * purpose, to pin down what happens before the first frame.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "energy/EnergyTimer.h"
#include "engine/GameObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "flow/CurrentWorldInterface.h"
#include "flow/GameManager.h"
#include "flow/GameScenes.h"
#include "flow/SceneControl.h"
#include "flow/SceneRegistry.h"
#include "flow/SplashScreen.h"
#include "flow/WorldScenes.h"
#include "levelfiles/PlayerFilesFixture.h"
#include "localisation/LanguageManager.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "ui/PopUpDialogTimmer.h"

namespace jelly {
namespace {

// A fixed step turns frame counts into time: 15 frames are 0.25 s and 240 frames are 4 s.
constexpr float kFrame = 1.0f / 60.0f;

// A world with a base scene holding the scene control, and a few content scenes that count
// how often they were built.
class SceneFlowTest : public test::PlayerFilesTest {
 protected:
  // Leaves each test with the base scene loaded and no content scene yet.
  SceneFlowTest() {
    SceneRegistry& registry = SceneRegistry::Of(world());
    registry.Register("Base", [](GameObject& root) {
      // With loadSceneOnStart off, the first content scene is the one the test opens itself.
      world_of(root)
          .CreateObject("SceneControl", &root.transform())
          .AddComponent<SceneControl>()
          .loadSceneOnStart = false;
    });
    for (const char* name : {"Menu", "WorldSelectionIce", "icelevels_24", "icelevels_25"}) {
      // The builder runs long after this loop, so name is captured by value; the literal it points
      // to lives as long as the program.
      registry.Register(name, [this, name](GameObject& root) {
        // The entry is made on the first build, so a scene that was never built has no entry at
        // all.
        ++builds_[name];
        // No parent is passed here, yet the content is expected to go when its scene is unloaded.
        world_of(root).CreateObject(std::string(name) + " content");
      });
    }
    // Has to come after the registrations, because the scene is found by its registered name.
    SceneManager::Of(world()).LoadScene(world(), "Base", LoadSceneMode::Single);
  }

  static World& world_of(GameObject& object) { return object.world(); }
  // Instance makes a control when the world has none, so a call to this helper does not prove that
  // one was there before.
  SceneControl& control() { return SceneControl::Instance(world()); }
  SceneManager& scenes() { return SceneManager::Of(world()); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      world().Step(kFrame);
    }
  }
  // Runs until no fade is left, and a frame more.
  void Settle() {
    // The limit of 600 frames, ten seconds, ends the wait if a fade never finishes, so the test
    // fails in its checks instead of hanging.
    for (int i = 0; i < 600 && control().isFading; ++i) {
      Frames(1);
    }
    Frames(1);
  }
  // Waits out the whole change but does not check that it worked; a test that depends on the scene
  // has to assert it.
  void Open(const std::string& scene) {
    control().LoadAsyncAdditiveWithFade(scene, SceneControl::kFadeDuration);
    Settle();
  }

  std::map<std::string, int> builds_;
};

TEST_F(SceneFlowTest, AScreenChangeUnloadsTheContentSceneBehindAFade) {
  Open("Menu");
  EXPECT_EQ(scenes().LoadedScenes(), (std::vector<std::string>{"Base", "Menu"}));
  EXPECT_EQ(scenes().activeScene(), "Menu");
  control().LoadAsyncAdditiveWithFade("WorldSelectionIce", SceneControl::kFadeDuration);
  // No frame has run yet: the request itself sets the fading state and blocks input.
  EXPECT_TRUE(control().isFading);
  EXPECT_TRUE(control().blocksInput());
  // Halfway into the fade out the old screen is still there, half hidden.
  Frames(15);
  // Half the alpha after 15 frames means a fade out of about 30 frames. One frame moves the alpha
  // by about 0.033, so the tolerance of 0.05 allows for one frame of drift.
  EXPECT_NEAR(control().fadeAlpha(), 0.5f, 0.05f);
  EXPECT_TRUE(scenes().IsLoaded("Menu"));
  Settle();
  EXPECT_EQ(scenes().LoadedScenes(), (std::vector<std::string>{"Base", "WorldSelectionIce"}));
  EXPECT_EQ(scenes().activeScene(), "WorldSelectionIce");
  // The list of loaded scenes would not show objects left behind, so the content is looked up by
  // name as well.
  EXPECT_EQ(world().Find("Menu content"), nullptr);
  EXPECT_NE(world().Find("WorldSelectionIce content"), nullptr);
  EXPECT_FLOAT_EQ(control().fadeAlpha(), 0.0f);
  EXPECT_FALSE(control().blocksInput());
  // The services stayed at the top, in no scene.
  EXPECT_EQ(control().transform().parent(), nullptr);
}

TEST_F(SceneFlowTest, ASecondRequestDuringAFadeIsDropped) {
  Open("Menu");
  control().LoadAsyncAdditiveWithFade("WorldSelectionIce", SceneControl::kFadeDuration);
  // The rival scene is asked for before the first frame, again during the fade out, and again at
  // full black. Each request must be dropped, not kept for later.
  control().LoadAsyncAdditiveWithFade("icelevels_24", SceneControl::kFadeDuration);
  Frames(10);
  control().LoadAsyncAdditiveWithFade("icelevels_24", SceneControl::kFadeDuration);
  // Black, between the unload and the load.
  Frames(21);
  // 10 + 21 = 31 frames, one more than the fade out takes, so the alpha has reached one while the
  // change is still under way.
  EXPECT_FLOAT_EQ(control().fadeAlpha(), 1.0f);
  control().LoadAsyncAdditiveWithFade("icelevels_24", SceneControl::kFadeDuration);
  Settle();
  EXPECT_EQ(scenes().activeScene(), "WorldSelectionIce");
  // One build shows that the dropped requests did not make the running change load its scene
  // again.
  EXPECT_EQ(builds_["WorldSelectionIce"], 1);
  // Asked with count, since reading through the index operator would itself add an entry of zero.
  EXPECT_EQ(builds_.count("icelevels_24"), 0u);
}

TEST_F(SceneFlowTest, AnUnknownSceneIsLoggedAndTheScreenStays) {
  Open("Menu");
  // Kept to compare by address afterwards: a screen torn down and built anew would pass the checks
  // on names too.
  GameObject* content = world().Find("Menu content");
  control().LoadAsyncAdditiveWithFade("NoSuchScene", SceneControl::kFadeDuration);
  Settle();
  EXPECT_TRUE(log().Contains(LogLevel::Error, "No scene named \"NoSuchScene\" to load"));
  EXPECT_EQ(scenes().LoadedScenes(), (std::vector<std::string>{"Base", "Menu"}));
  EXPECT_EQ(scenes().activeScene(), "Menu");
  EXPECT_EQ(world().Find("Menu content"), content);
  EXPECT_FLOAT_EQ(control().fadeAlpha(), 0.0f);
  EXPECT_FALSE(control().isFading);
}

TEST_F(SceneFlowTest, AScreenChangeClosesAShowingPopUp) {
  // Built under the base scene's root, so it does not belong to the content scene that gets
  // unloaded.
  PopUpDialogTimmer& popUp = PopUpDialogTimmer::Build(*scenes().Root("Base"));
  Open("Menu");
  popUp.SetPopUpDialog("POPUP_UNLOCK_WORLDS", 3.0f, 0.6f, 0.0f);
  ASSERT_TRUE(popUp.isActive());
  control().LoadAsyncAdditiveWithFade("WorldSelectionIce", SceneControl::kFadeDuration);
  // Checked before any frame runs, so it is the request that closes the pop-up, not the unload
  // behind the fade.
  EXPECT_FALSE(popUp.isActive());
  Settle();
  EXPECT_EQ(scenes().activeScene(), "WorldSelectionIce");
}

TEST_F(SceneFlowTest, LoadNextLevelFollowsTheNumberOfTheActiveScene) {
  struct Case {
    const char* active;
    const char* expected;  // the active scene afterwards
    bool parseError;
  };
  // The next number is asked for whether or not such a scene exists.
  const Case cases[] = {{"icelevels_24", "icelevels_25", false},
                        {"icelevels_25", "icelevels_25", false},
                        {"Menu", "Menu", true},
                        {"WorldSelectionIce", "WorldSelectionIce", true}};
  // The rows share one world, so each row first opens the scene it starts from.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    Open(c.active);
    ASSERT_EQ(scenes().activeScene(), c.active);
    // Without this, the missing scene logged by the icelevels_25 row would still be found in the
    // Menu row.
    log().ClearCaptured();
    // From icelevels_24 the number becomes 25 and that scene opens. From icelevels_25 it becomes
    // 26, which is not registered, so the screen stays and the missing scene is logged. Names
    // without a number log the parse error instead.
    control().LoadNextLevel();
    // Where no fade was started this is just one frame.
    Settle();
    EXPECT_EQ(scenes().activeScene(), c.expected);
    EXPECT_EQ(log().Contains(LogLevel::Error, "Error parser lvl!"), c.parseError);
    EXPECT_EQ(log().Contains(LogLevel::Error, "No scene named \"icelevels_26\" to load"),
              std::string(c.active) == "icelevels_25");
  }
}

TEST_F(SceneFlowTest, ADuplicateServiceRemovesItselfAndAMissingOneIsMade) {
  SceneControl* first = &control();
  // "Base" again, added: its scene control is the duplicate.
  scenes().LoadScene(world(), "Base", LoadSceneMode::Additive);
  // The count below is taken a frame later, when the duplicate has had the chance to go.
  Frames(1);
  // The control that was there first has to be the one that stays, not the newcomer.
  EXPECT_EQ(&control(), first);
  EXPECT_EQ(world().FindObjectsOfType<SceneControl>().size(), 1u);

  // The second half needs a world without a scene control, so that Instance has to make one.
  test::PlayerFilesTest::Restart();
  SceneControl& made = SceneControl::Instance(world());
  EXPECT_EQ(made.gameObject().name(), "SceneControl");
  // The second call must find the control just made rather than make another.
  EXPECT_EQ(&SceneControl::Instance(world()), &made);
  // The overlay, above every screen.
  ASSERT_NE(made.faderCanvasGroup, nullptr);
  GameObject& image = made.faderCanvasGroup->gameObject();
  EXPECT_EQ(image.name(), "FadeImage");
  ASSERT_NE(image.transform().parent(), nullptr);
  GameObject& canvas = image.transform().parent()->gameObject();
  EXPECT_EQ(canvas.name(), "Persistance Canvas");
  ASSERT_NE(canvas.GetComponent<ui::Canvas>(), nullptr);
  EXPECT_EQ(canvas.GetComponent<ui::Canvas>()->sortingOrder, 1000);
}

TEST_F(SceneFlowTest, WorldSelectionNamesFollowTheLastLevel) {
  // Asked before this test has set any last level, which gives the forest. A last level saved as
  // empty text is a different case and gives the credits, as the table shows.
  EXPECT_EQ(CurrentWorldInterface::GetWorldSceneName(world()), "WorldSelectionForest");
  const std::map<std::string, std::string> lastWorld{
      {"forestlevels_3", "WorldSelectionForest"}, {"foresthard_1", "WorldSelectionForestHard"},
      {"icelevels_24", "WorldSelectionIce"},      {"icehard_2", "WorldSelectionIceHard"},
      {"desertlevels_9", "WorldSelectionDesert"}, {"deserthard_5", "WorldSelectionDesertHard"},
      {"junglelevels_4", "mainmenu_credits"},     {"", "mainmenu_credits"}};
  // The part before the number picks the screen; a prefix that belongs to no world, such as
  // junglelevels, leads to the credits.
  for (const auto& [last, expected] : lastWorld) {
    settings_->SetString("LAST_LEVEL", last);
    EXPECT_EQ(CurrentWorldInterface::GetWorldSceneName(world()), expected) << last;
  }
  // Ids 0 to 2 are the three hard worlds, and id 3 gives the forest again.
  const std::vector<std::string> hard{"WorldSelectionForestHard", "WorldSelectionIceHard",
                                      "WorldSelectionDesertHard", "WorldSelectionForestHard"};
  // Indexed by id - 2, as the loop asks for ids 2 to 5: both 2 and 3 lead back to the forest, 4 to
  // the ice and 5 to the desert.
  const std::vector<std::string> back{"WorldSelectionForest", "WorldSelectionForest",
                                      "WorldSelectionIce", "WorldSelectionDesert"};
  for (int id = 0; id < 4; ++id) {
    EXPECT_EQ(CurrentWorldInterface::GetWorldHardName(id), hard[id]) << id;
    EXPECT_EQ(CurrentWorldInterface::GetWorldBack(id + 2), back[id]) << id + 2;
  }
}

// The game's own scenes: the splash hands over to the base scene, whose services come up and
// open the menu.
class GameStartTest : public test::PlayerFilesTest {};

TEST_F(GameStartTest, TheSplashLeadsThroughTheBaseSceneToTheMenu) {
  GameScenes::Register(SceneRegistry::Of(world()), {});
  SceneManager& scenes = SceneManager::Of(world());
  ASSERT_TRUE(scenes.LoadScene(world(), WorldScenes::kSplash, LoadSceneMode::Single));
  // Four seconds for the splash, the hand-over and the fade together; only the end state is
  // checked.
  for (int i = 0; i < 240; ++i) {
    world().Step(kFrame);
  }
  EXPECT_EQ(scenes.LoadedScenes(), (std::vector<std::string>{"Base", "Menu"}));
  EXPECT_EQ(scenes.activeScene(), "Menu");
  EXPECT_EQ(world().Find("Splash"), nullptr);
  EXPECT_NE(EnergyTimer::sharedInstance(world()), nullptr);
  EXPECT_NE(LanguageManager::Find(world()), nullptr);
  // The progress file has to be there after the start alone, with nothing played.
  EXPECT_TRUE(Exists("saveProgress/campaingProgress.sav"));
  // Every campaign level is a scene of its own.
  const SceneRegistry& registry = SceneRegistry::Of(world());
  for (const char* name : {"forestlevels_1", "icehard_24", "deserthard_12", "EditorSelectorLevels",
                           "Editor", "mainmenu_credits", "WorldSelectionDesertHard"}) {
    EXPECT_TRUE(registry.Has(name)) << name;
  }
  // Just outside the range at both ends: numbering starts at 1, and there is no forest level 25.
  EXPECT_FALSE(registry.Has("forestlevels_25"));
  EXPECT_FALSE(registry.Has("forestlevels_0"));
}

// The splash's first frame is the screen's clear alone, so a start shows it before anything of
// the interface has to be drawn; the logo then rises to full within its fade-in and stays up.
TEST_F(GameStartTest, TheSplashLogoRisesOutOfAnEmptyFirstFrame) {
  GameScenes::Register(SceneRegistry::Of(world()), {});
  ASSERT_TRUE(
      SceneManager::Of(world()).LoadScene(world(), WorldScenes::kSplash, LoadSceneMode::Single));
  world().SetScreenSize({1280, 720});
  ui::UiSystem& interface = ui::UiSystem::Of(world());
  world().Step(kFrame);
  EXPECT_TRUE(interface.BuildDrawList().batches.empty());
  GameObject* logo = world().Find("Logo");
  ASSERT_NE(logo, nullptr);
  // This reference holds only while the splash is loaded, so the loop below must end before the
  // hand-over; the last check confirms that it did.
  const ui::AlphaGroup& fade = *logo->GetComponent<ui::AlphaGroup>();
  float last = fade.alpha;
  // Starts at one frame because one has already been stepped. The total comes to the fade-in time
  // plus one frame.
  for (float shown = kFrame; shown < SplashScreen::kFadeInSeconds + kFrame; shown += kFrame) {
    world().Step(kFrame);
    // An equal value is accepted, as the alpha may stand still for a frame but must not drop.
    EXPECT_GE(fade.alpha, last) << shown;
    last = fade.alpha;
  }
  // Compared exactly: the rise has to stop at one, not merely near it.
  EXPECT_EQ(fade.alpha, 1.0f);
  EXPECT_FALSE(interface.BuildDrawList().batches.empty());
  EXPECT_NE(world().Find("Splash"), nullptr);
}

// The hand-over to the menu is one fade: the logo stays up while the screen fades to black and
// the splash goes only once it is black, not at the moment the base scene comes.
TEST_F(GameStartTest, TheSplashLogoLeavesUnderTheFadeToBlack) {
  GameScenes::Register(SceneRegistry::Of(world()), {});
  ASSERT_TRUE(
      SceneManager::Of(world()).LoadScene(world(), WorldScenes::kSplash, LoadSceneMode::Single));
  // Overwritten before each step, so after the loop it holds the screen's alpha from the last
  // frame that still had the logo.
  float blackUnderLogo = 0.0f;
  for (int i = 0; i < 240 && world().Find("Logo") != nullptr; ++i) {
    // Existing returns null where Instance would make a control, which would disturb the time when
    // only the splash is up.
    const SceneControl* control = SceneControl::Existing(world());
    blackUnderLogo = control != nullptr ? control->fadeAlpha() : 0.0f;
    if (blackUnderLogo > 0.0f) {
      EXPECT_EQ(world().Find("Logo")->GetComponent<ui::AlphaGroup>()->alpha, 1.0f) << i;
    }
    world().Step(kFrame);
  }
  EXPECT_EQ(world().Find("Splash"), nullptr);
  // Exactly one means that the screen was fully black before the logo went.
  EXPECT_EQ(blackUnderLogo, 1.0f);
}

}  // namespace
}  // namespace jelly
