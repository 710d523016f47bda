/*
 * Checks that the energy displays agree with one shared EnergyTimer state. Show writes that state
 * by hand, attaches each display component to its own widget and steps the world, so every test is
 * one call to Show followed by reads of the widgets. The time comes from a fixed clock, which
 * keeps the countdown texts exact.
 */
#include <gtest/gtest.h>

#include "energy/EnergyTimer.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "localisation/LocalisationFixture.h"
#include "platform/FixedWallClock.h"
#include "ui/CheckEnegyFull.h"
#include "ui/EnergyBarAnim.h"
#include "ui/EnergyTimerUI.h"
#include "ui/HideImage.h"
#include "ui/NumberEnergyText.h"
#include "ui/TimerText.h"

namespace jelly {
namespace {

using ui::Widgets;

// The energy displays over one live record: count, countdown, minutes and seconds, recovery
// button, bar and the level-complete pictures.
class EnergyDisplaysTest : public test::LocalisationTest {
 protected:
  void Show(int quantity, std::int64_t secondsToNext) {
    // The clock goes in first, because the record and its next energy time are both built from the
    // current time below.
    world.context().Get<PlatformServices>().clock = &clock;
    EnergyTimer::State& state = EnergyTimer::state(world);
    state.loaded = true;
    state.actualEnergy = Energy(JsonDateTime::Now(world), quantity);
    // Replaces whatever time the record was built with, so the countdown is exactly secondsToNext
    // away. Seconds are scaled to ticks, the unit of the stored value.
    state.actualEnergy.nextEnergyTime =
        JsonDateTime::Now(world).value + secondsToNext * JsonDateTime::kTicksPerSecond;
    // The text is filled in here as part of the state. Nine or more counts as full and gets the
    // fixed text; with 4 and 185 seconds it is the formatted countdown, "0:03:05".
    state.timerText =
        quantity >= 9 ? std::string(EnergyTimer::kFullText)
                      : EnergyTimer::FormatCountdown(secondsToNext * JsonDateTime::kTicksPerSecond);
    GameObject& root = world.CreateObject("Energy");
    ui::RectTransform& screen = Widgets::RectOf(root);
    count = &Widgets::CreateText(screen, "Count", "", 20.0f, glm::vec4(1.0f));
    count->gameObject().AddComponent<NumberEnergyText>().text = count;
    timer = &Widgets::CreateText(screen, "Timer", "", 20.0f, glm::vec4(1.0f));
    timer->gameObject().AddComponent<TimerText>().text = timer;
    minutes = &Widgets::CreateText(screen, "Minutes", "", 20.0f, glm::vec4(1.0f));
    minutes->gameObject().AddComponent<EnergyTimerUI>().timerTextComponent = minutes;
    button = &Widgets::CreateButton(screen, "Recover", "frame_circle", glm::vec4(1.0f));
    button->gameObject().AddComponent<CheckEnegyFull>().button = button;
    bar = &Widgets::CreateImage(screen, "Bar", "frame_bar", glm::vec4(1.0f));
    bar->gameObject().AddComponent<EnergyBarAnim>().bar = bar;
    next = &Widgets::CreateImage(screen, "Next", "icon_next", glm::vec4(1.0f));
    HideImage& hide = next->gameObject().AddComponent<HideImage>();
    hide.nextLevelButton = next;
    // The displays change their widgets as the world steps, so the tests may read them only after
    // this.
    Steps(2);
  }

  // PlatformServices keeps a pointer to this clock, so it is a member and not a local of Show.
  FixedWallClock clock;
  // These are null until Show has run, so a test must call it before reading any of them.
  ui::Text* count = nullptr;
  ui::Text* timer = nullptr;
  ui::Text* minutes = nullptr;
  ui::Button* button = nullptr;
  ui::Image* bar = nullptr;
  ui::Image* next = nullptr;
};

// At 9 of 9 the bar is completely filled, the minutes text is switched off and recovery cannot be
// pressed, while the timer shows the full text.
TEST_F(EnergyDisplaysTest, Full) {
  Show(9, 0);
  EXPECT_EQ(count->text, "x9");
  EXPECT_EQ(timer->text, "Full energy!");
  EXPECT_FALSE(minutes->enabled());
  EXPECT_FALSE(button->interactable);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
}

// 185 seconds are 3 x 60 + 5. The timer shows them with hours and the minutes text without, and
// the bar stands at 4/9, about 0.44.
TEST_F(EnergyDisplaysTest, FourOfNineWithThreeMinutesFiveSecondsToGo) {
  Show(4, 185);
  EXPECT_EQ(count->text, "x4");
  EXPECT_EQ(timer->text, "0:03:05");
  EXPECT_TRUE(minutes->enabled());
  EXPECT_EQ(minutes->text, "03:05");
  EXPECT_TRUE(button->interactable);
  EXPECT_FLOAT_EQ(bar->fillAmount, 4.0f / 9.0f);
}

// The count's whole object is deactivated here, unlike the minutes text in the full case, where
// only the component is disabled. The picture keeps the sprite it was created with.
TEST_F(EnergyDisplaysTest, SwitchedOffHidesTheCountAndKeepsThePictures) {
  Show(Energy::kSwitchedOff, 0);
  EXPECT_FALSE(count->gameObject().activeSelf());
  EXPECT_EQ(next->sprite, "icon_next");
}

}  // namespace
}  // namespace jelly
