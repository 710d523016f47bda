/*
 * Plays a small level from its text form to its end and checks which stars CheckStarsLevel awards,
 * stores in the campaign and shows on the completion panel. The fixture prepares the services and
 * fakes; Play then builds the level, attaches the challenges, swipes once and waits for the run to
 * finish. The last two tests skip Play: one covers a level without challenges, the other the
 * challenge texts and the components that read them.
 */
#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "challenges/CheckStarsLevel.h"
#include "challenges/GetLogros.h"
#include "challenges/LevelInfoLogros.h"
#include "core/LevelManagerFakes.h"
#include "core/LevelServices.h"
#include "editor/EditorTemplates.h"
#include "engine/GameObject.h"
#include "levelfiles/LevelDataManager.h"
#include "localisation/DisplayedText.h"
#include "localisation/LanguageManager.h"
#include "objects/ObjectTemplates.h"
#include "objects/SandCube.h"
#include "objects/StalactiteCube.h"
#include "support/LevelManagerStage.h"

namespace jelly::test {
namespace {

using Type = LevelLogros::LogrosType;

constexpr glm::vec2 kRight{100.0f, 100.0f};  // a swipe that moves along +x

// A row of ground with a sand cube in it; the player's slide to the goal crosses the sand and
// passes under a stalactite.
constexpr const char* kLevel =
    "Prefabs/Editor/Ground_Forest%TRANSLATE,0,0,0/ROTATION,0,0,0/PARENT,GroundContainer$"
    "Prefabs/Editor/Ground_Forest%TRANSLATE,1,0,0/ROTATION,0,0,0/PARENT,GroundContainer$"
    "Prefabs/Editor/SandCube%TRANSLATE,2,0,0/ROTATION,0,0,0$"
    "Prefabs/Editor/Ground_Forest%TRANSLATE,3,0,0/ROTATION,0,0,0/PARENT,GroundContainer$"
    "Prefabs/Editor/Ground_Forest%TRANSLATE,4,0,0/ROTATION,0,0,0/PARENT,GroundContainer$"
    "Prefabs/Editor/StalactiteCube%TRANSLATE,3,1,0/ROTATION,0,0,0$"
    "Prefabs/Editor/PlayerContainer%TRANSLATE,0,1,0/$"
    "Prefabs/Editor/GoalCube%TRANSLATE,4,1,0/ROTATION,0,0,0";

class StarsInPlayTest : public testing::Test, public LevelStage {
 protected:
  StarsInPlayTest() : LevelStage({2.0f, 1.0f, 0.0f}) {
    Templates& t = world.templates();
    RegisterObjectTemplates(t);
    RegisterEditorTemplates(t);
    LevelServices& services = world.context().Get<LevelServices>();
    // The number in the scene name picks the campaign entry, counted from zero: level 3 is
    // stars[2] in the tests below.
    services.sceneName = "forestlevels_3";
    services.campaign = &campaign;
    campaign.lastLevel = 5;
    panel = &world.CreateObject("LevelComplete").AddComponent<FakeCompletePanel>();
  }

  // Builds the level for play and gives the controller these challenges.
  void Play(const LevelLogros& logros) {
    // The ground entries in kLevel name GroundContainer as their parent, so the containers are
    // made before the load.
    LevelDataManager::CreateContainers(world);
    const LevelDataManager::BuildResult built =
        LevelDataManager::LoadDataLevel(world, kLevel, true);
    // A failed ASSERT leaves only Play, not the test that called it, so later failures in that
    // test may just follow from this one.
    ASSERT_TRUE(built.ok()) << *built.error;
    // The challenges go on before the swipe, so the whole run is played with them in place.
    level->gameObject().AddComponent<CheckStarsLevel>(logros);
    Frames(2);
    Swipe(kRight);
    // One swipe carries the player to the goal; the wait leaves time for the slide, the falls and
    // the end of the level.
    Wait(3.0f);
  }

  FakeCampaign campaign;
  FakeCompletePanel* panel = nullptr;
};

TEST_F(StarsInPlayTest, APlayedLevelEarnsTheStarsOfTheChallengesItMet) {
  // An earlier run already earned the third star; it stays.
  campaign.stars[2] = {false, false, true};
  // Targets are upper limits: one sand fall against 1 meets the challenge, one stalactite against
  // 0 breaks it.
  Play({Type::SAND, 1, Type::STALACTITE, 0});
  EXPECT_EQ(level->PlayerEndCalls(), 1);
  EXPECT_EQ(Info().SandFallCount(), 1);
  EXPECT_EQ(Info().GetStalactite(), 1);
  EXPECT_TRUE(world.log().Contains("Estrelles Aconseguides :1 / 1 / 0"));
  // The campaign merges this run with the stored stars, while the panel shows this run alone. That
  // is why the third star is true here and false on the panel.
  EXPECT_EQ(campaign.stars[2], (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(panel->earned, (std::array<bool, 3>{true, true, false}));
  // The panel puts the count first and the target second.
  EXPECT_EQ(panel->first, "1 / 1");
  EXPECT_EQ(panel->second, "1 / 0");

  // The play conversion made them fall: the sand left the row, the stalactite came down.
  const SandCube* sand = world.FindObjectOfType<SandCube>();
  ASSERT_NE(sand, nullptr);
  // The sand was placed at y 0, so a negative height means it dropped out of the row.
  EXPECT_LT(sand->transform().position().y, 0.0f);
  const StalactiteCube* stalactite = world.FindObjectOfType<StalactiteCube>();
  ASSERT_NE(stalactite, nullptr);
  // This is the position the stalactite was given in kLevel.
  EXPECT_EQ(stalactite->EndPosition(), glm::vec3(3, 1, 0));
  EXPECT_NE(world.Find("Stalactite_Shadow"), nullptr);
}

TEST_F(StarsInPlayTest, ArrowChallengesLogTheirTargetAndCount) {
  Play({Type::DIRECTIONALS, 2, Type::NULL_LOGRO, 0});
  // The log puts the target first, then the count: two arrow presses allowed, none used.
  EXPECT_TRUE(world.log().Contains("2 / 0"));
  EXPECT_TRUE(world.log().Contains("Estrelles Aconseguides :1 / 1 / 0"));
}

TEST_F(StarsInPlayTest, WithoutChallengesTheLevelRecordsNoStars) {
  level->gameObject().AddComponent<CheckStarsLevel>(std::nullopt);
  EXPECT_TRUE(
      world.log().Contains(LogLevel::Warning, "No hi ha asignats Logros per aquest nivell"));
  // Without challenges the component warns and removes itself, so ending the level afterwards
  // finds nothing to award.
  EXPECT_EQ(level->gameObject().GetComponent<CheckStarsLevel>(), nullptr);
  level->PlayerEnd("forestlevels_3");
  EXPECT_EQ(campaign.stars[2], (std::array<bool, 3>{}));
  EXPECT_TRUE(panel->levelNum.empty());
}

TEST_F(StarsInPlayTest, TheChallengeTextsComeFromTheStringTable) {
  auto& language = world.CreateObject("Language").AddComponent<LanguageManager>();
  language.langReader = std::make_unique<LanguageReader>(world.log());
  // The table is filled by hand, so the test needs no language file.
  language.langReader->XML_Strings = {{"CHALLENGE_COMPLETE_LEVEL", "Complete the level"},
                                      {"CHALLENGE_FINSIH_MOVEMENTS", "Finish in "},
                                      {"CHALLENGE_MOVEMENTS", " moves"},
                                      {"CHALLENGE_GEM", "Take the gem"}};
  const LevelLogros logros{Type::MOVEMENTS, 15, Type::GEM, 0};
  auto& stars = level->gameObject().AddComponent<CheckStarsLevel>(logros);
  // The first text is the fixed one for completing the level; the two challenges follow in the
  // order of the record.
  EXPECT_EQ(stars.GetLogros(), (std::array<std::string, 3>{"Complete the level",
                                                           "Finish in 15 moves", "Take the gem"}));
  // Nothing has been played yet, so the count is 0 against the target of 15.
  EXPECT_EQ(stars.getResultFirstLogro(), "0 / 15");
  EXPECT_EQ(stars.getResultSecondLogro(), "");

  // A pause panel with two labels shows the first two texts.
  DisplayedText complete;
  DisplayedText first;
  // The panel gets plain pointers to labels the test owns, and reads its texts from the stars
  // component. With two labels the third text has no place to go.
  world.CreateObject("PausePanel")
      .AddComponent<GetLogros>(std::vector<DisplayedText*>{&complete, &first}, &stars);
  EXPECT_EQ(complete.value(), "Complete the level");
  EXPECT_EQ(first.value(), "Finish in 15 moves");

  // Level select reads the same record from its button.
  const auto& button = world.CreateObject("Level15").AddComponent<LevelInfoLogros>(logros);
  EXPECT_EQ(button.LevelInfo(), stars.Logros());
}

}  // namespace
}  // namespace jelly::test
