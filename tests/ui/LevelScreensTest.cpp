/*
 * Runs the level's interface pieces frame by frame in a small world and compares what they show
 * with expected texts, stages and times. The formatter and the tip picker are called directly; the
 * other tests build objects by hand or through a builder, then let Steps advance the world at 60
 * frames a second. Expected durations are therefore frame counts, with a little slack for the
 * frame a change lands on. The world belongs to the fixture and outlives the locals of a test
 * body.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/PlayServices.h"
#include "core/SfxPlayer.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "localisation/LocalisationFixture.h"
#include "ui/IngameInfo.h"
#include "ui/LevelComplete.h"
#include "ui/LevelScreens.h"
#include "ui/PopUpStartsInfo.h"
#include "ui/StarReward.h"
#include "ui/StarsEnabled.h"
#include "ui/StartPanel.h"
#include "ui/TipList.h"

namespace jelly {
namespace {

using ui::Widgets;

struct TimeCase {
  float seconds;
  const char* shown;
};

class TimerFormatTest : public testing::TestWithParam<TimeCase> {};

// Seconds and hundredths, not minutes: a minute reads 60:00.
TEST_P(TimerFormatTest, ShowsSecondsAndHundredths) {
  EXPECT_EQ(IngameInfo::FormatTimer(GetParam().seconds), GetParam().shown);
}

// 3.1f and 125.07f are stored slightly below their decimal values, so cutting off their exact
// hundredths would show 3:09 and 125:06. Hundredths under ten keep their zero, as in 0:05.
INSTANTIATE_TEST_SUITE_P(Cases, TimerFormatTest,
                         testing::Values(TimeCase{0.0f, "0:00"}, TimeCase{0.05f, "0:05"},
                                         TimeCase{7.0f, "7:00"}, TimeCase{12.5f, "12:50"},
                                         TimeCase{12.35f, "12:35"}, TimeCase{60.0f, "60:00"},
                                         TimeCase{3.1f, "3:10"}, TimeCase{125.07f, "125:07"}));

// A translation that shows it was asked for.
std::string Bracketed(std::string_view key) {
  std::string text(key);
  text.append("!");
  return text;
}

TEST(TipListTest, PadsTheFlagsAndFallsBackOnTheDefaultText) {
  TipList tips;
  tips.tipList = {{"TIP_A"}, {"TIP_B"}, {"TIP_C"}};
  // The fixed seed repeats the same draws on every run.
  std::mt19937 random(7);
  EXPECT_EQ(tips.GetTip(nullptr, Bracketed, random), TipList::kDefaultTip);
  std::vector<bool> none;
  EXPECT_EQ(tips.GetTip(&none, Bracketed, random), TipList::kDefaultTip) << "untranslated";
  // One flag for three tips: the missing two count as off, so TIP_A is the sole candidate whatever
  // the generator draws.
  std::vector<bool> first{true};
  EXPECT_EQ(tips.GetTip(&first, Bracketed, random), "TIP_A!");
  EXPECT_EQ(first, (std::vector<bool>{true, false, false})) << "the caller's list is padded";
  std::vector<bool> off{false, false, false};
  EXPECT_EQ(tips.GetTip(&off, Bracketed, random), TipList::kDefaultTip);
  std::vector<bool> two{false, true, true};
  std::set<std::string> seen;
  // If both candidates are equally likely, 64 draws miss one of them with a chance of 2 in 2^64.
  // TIP_A, switched off, must not turn up at all.
  for (int i = 0; i < 64; ++i) {
    seen.insert(tips.GetTip(&two, Bracketed, random));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"TIP_B!", "TIP_C!"}));
}

// A StartPanel with its circle, tip holder and skip button wired by hand. The circle starts at
// scale zero, so what Scale reports later is growth made by the panel.
class IntroTest : public test::LocalisationTest {
 protected:
  IntroTest() {
    GameObject& root = world.CreateObject("StartPanel");
    ui::RectTransform& screen = Widgets::RectOf(root);
    circle = &Widgets::CreateElement(screen, "Circle");
    circle->transform().SetLocalScale(glm::vec3(0.0f));
    tipHolder = &Widgets::CreateElement(screen, "TipHolder").gameObject();
    skip = &Widgets::CreateButton(screen, "Skip", "frame_pill", glm::vec4(1.0f));
    panel = &root.AddComponent<StartPanel>();
    panel->circle = circle;
    panel->tipHolder = tipHolder;
    panel->buttonSkipAnimation = skip;
  }
  float Scale() const { return circle->transform().localScale().x; }
  // Frames until the panel reaches `stage`, at most `limit`.
  int FramesUntil(StartPanel::Stage stage, int limit = 1000) {
    for (int i = 0; i < limit; ++i) {
      // Tested before stepping, so 0 means the stage was already reached. Running out returns the
      // limit, far enough from the expected counts to fail the caller's check.
      if (panel->stage == stage) {
        return i;
      }
      Steps(1);
    }
    return limit;
  }

  ui::RectTransform* circle = nullptr;
  GameObject* tipHolder = nullptr;
  ui::Button* skip = nullptr;
  StartPanel* panel = nullptr;
};

TEST_F(IntroTest, WaitsFourSecondsThenOpensTheCircleAndGoesAway) {
  Steps(1);
  EXPECT_EQ(panel->stage, StartPanel::Stage::ZERO);
  // Four seconds are 240 frames; the slack covers the step already taken and the frame in which
  // the change lands.
  EXPECT_NEAR(FramesUntil(StartPanel::Stage::FIRST), 4 * 60, 2);
  EXPECT_FALSE(tipHolder->activeSelf());
  EXPECT_FALSE(skip->gameObject().activeSelf());
  EXPECT_FALSE(panel->AtSecondStage());
  // Half open after half a second, then at least a second in FIRST before SECOND.
  EXPECT_NEAR(FramesUntil(StartPanel::Stage::SECOND), 60, 2);
  // Half open, and the first growth of SECOND in the frame it began.
  EXPECT_NEAR(Scale(), StartPanel::kHalfOpen + 5.0f / 60.0f, 0.02f);
  EXPECT_TRUE(panel->AtSecondStage());
  // Growing 5 a second, it passes 10 within two seconds and the panel is gone.
  Steps(125);
  // The world is asked because the panel pointer may refer to a destroyed component by now.
  EXPECT_EQ(world.FindObjectOfType<StartPanel>(), nullptr);
}

TEST_F(IntroTest, SkipGoesStraightToTheOpeningCircle) {
  // Half a second is far short of the four-second wait, so reaching FIRST must come from the skip.
  // The checks follow without a step because SkipAnimation has to act within the call.
  Steps(30);
  panel->SkipAnimation();
  EXPECT_EQ(panel->stage, StartPanel::Stage::FIRST);
  EXPECT_FALSE(tipHolder->activeSelf());
  EXPECT_FALSE(skip->gameObject().activeSelf());
  EXPECT_FALSE(skip->interactable);
  // Skipping shortens the wait alone: FIRST still takes its full second, counted from the skip.
  EXPECT_NEAR(FramesUntil(StartPanel::Stage::SECOND), 60, 2);
}

// Notes each event with the world time of the call, so that the gaps between sounds can be
// measured. It holds a reference to the world, which must outlive it.
class CountingSfx : public SfxPlayer {
 public:
  explicit CountingSfx(World& world) : world_(world) {}
  void PlaySFX(std::string_view audioEvent) override {
    // The view is copied because its characters may be gone once the call returns.
    played.push_back({std::string(audioEvent), world_.time()});
  }
  struct Played {
    std::string event;
    double time;
  };
  std::vector<Played> played;

 private:
  World& world_;
};

GameObject& TestStar(ui::RectTransform& parent) {
  ui::RectTransform& rect = Widgets::CreateElement(parent, "Flying");
  rect.gameObject().AddComponent<StarReward>();
  return rect.gameObject();
}

// Stars [1, 1, 0] of which only the second is new: two stars show, two chimes 0.2 s apart,
// and one star flies from the second after 0.4 s.
using LevelCompleteTest = test::LocalisationTest;

TEST_F(LevelCompleteTest, StarSequenceOfOneNewStar) {
  CountingSfx sfx(world);
  world.context().Get<PlayServices>().sfxPlayer = &sfx;
  GameObject& root = world.CreateObject("WinCanvas");
  ui::RectTransform& screen = Widgets::RectOf(root);
  StarsEnabled& stars = root.AddComponent<StarsEnabled>();
  for (int i = 0; i < 3; ++i) {
    stars.stars[i] = &Widgets::CreateElement(screen, "Star" + std::to_string(i + 1));
  }
  stars.parentStarsReward = &Widgets::CreateElement(screen, "Flights");
  stars.arrival = &Widgets::CreateElement(screen, "Counter");
  stars.starsRewardGO = &TestStar;
  Steps(1);
  const double start = world.time();
  // The first list says which stars are held, the second which of them are new.
  stars.UpdateStarsMenu({true, true, false}, {false, true, false});
  EXPECT_TRUE(stars.stars[0]->gameObject().activeSelf());
  EXPECT_TRUE(stars.stars[1]->gameObject().activeSelf());
  EXPECT_FALSE(stars.stars[2]->gameObject().activeSelf());
  // 23 frames are 0.383 s, just short of the delay; the three after the check make 0.433 s, just
  // past it.
  Steps(23);
  EXPECT_TRUE(stars.starsOnScreen.empty()) << "no star flies before 0.4 s";
  Steps(3);
  ASSERT_EQ(stars.starsOnScreen.size(), 1u);
  // Another second leaves room for a surplus chime or star to appear before the counts are
  // checked.
  Steps(60);
  ASSERT_EQ(sfx.played.size(), 2u);
  for (const CountingSfx::Played& played : sfx.played) {
    EXPECT_EQ(played.event, "AudioEvents/GemsCollect");
  }
  EXPECT_NEAR(sfx.played[0].time - start, 0.0, 0.02);
  EXPECT_NEAR(sfx.played[1].time - sfx.played[0].time, 0.2, 0.02);
  EXPECT_EQ(stars.starsOnScreen.size(), 1u) << "still one star, however long it flies";
  stars.ClearStars();
  EXPECT_TRUE(stars.starsOnScreen.empty());
  // The player is a local and dies with this body while the world lives on, so the pointer to it
  // is taken back.
  world.context().Get<PlayServices>().sfxPlayer = nullptr;
}

// The two challenge stars share one label: each tap shows that star's own result, whichever
// result the screen was given last, and a later tap keeps the label for its own time, also when
// the two results read the same.
TEST_F(LevelCompleteTest, EachStarShowsItsOwnResult) {
  const struct {
    const char* first;
    const char* second;
  } results[] = {{"5 / 6", "0 / 0"}, {"1 / 1", "1 / 1"}};
  for (const auto& r : results) {
    SCOPED_TRACE(testing::Message() << r.first << " and " << r.second);
    GameObject& root = world.CreateObject("Level");
    const LevelScreens::Built built = LevelScreens::Build(root, nullptr, nullptr, false);
    ASSERT_NE(built.levelComplete, nullptr);
    LevelComplete* complete = built.levelComplete->GetComponentInChildren<LevelComplete>(true);
    ASSERT_NE(complete, nullptr);
    complete->gameObject().SetActive(true);
    // Both results are given before the first tap, so the first star must show its own although
    // the second came later.
    complete->SetFirstLogroResult(r.first);
    complete->SetSecondLogroResult(r.second);
    ui::Text& label = *complete->firstStartInfo->starInfo;
    ASSERT_EQ(&label, complete->secondStartInfo->starInfo);
    Steps(1);
    // Going first, second, first changes the label's text in both directions.
    const struct {
      PopUpStartsInfo* star;
      const char* shown;
    } taps[] = {{complete->firstStartInfo, r.first},
                {complete->secondStartInfo, r.second},
                {complete->firstStartInfo, r.first}};
    for (const auto& tap : taps) {
      tap.star->ShowInfo();
      EXPECT_TRUE(label.gameObject().activeSelf());
      EXPECT_EQ(label.text, tap.shown);
      // 150 frames are 2.5 s, less than the label's time of about 5 s, so the next tap lands while
      // the previous countdown would still be running.
      Steps(150);
    }
    // With the 150 frames since the last tap, 120 more make 4.5 s. The tap before it is then 7 s
    // old, so its countdown, if left running, would already have hidden the label.
    Steps(120);
    EXPECT_TRUE(label.gameObject().activeSelf()) << "shown 4.5 s after the last tap";
    Steps(60);
    EXPECT_FALSE(label.gameObject().activeSelf()) << "hidden 5.5 s after the last tap";
    world.Destroy(root);
    Steps(1);
  }
}

}  // namespace
}  // namespace jelly
