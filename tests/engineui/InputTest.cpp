#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/AlphaGroup.h"

namespace jelly::ui {
namespace {

TEST(UiInput, AReleaseOnTheButtonClicksWithItsName) {
  UiFixture f;
  f.AddButton("Play", {200, 200});
  f.Tap({210, 190});
  EXPECT_EQ(f.clicks, std::vector<std::string>{"Play"});
  // Near its top edge: the squash of the press does not pull the button from under the finger.
  f.Tap({200, 229});
  EXPECT_EQ(f.clicks.size(), 2u);
  f.clicks.pop_back();
  // Pressed on it, let go elsewhere: no click.
  f.Touch(TouchPhase::Began, {200, 200});
  f.Touch(TouchPhase::Moved, {600, 600});
  f.Touch(TouchPhase::Ended, {600, 600});
  EXPECT_EQ(f.clicks.size(), 1u);
  // Pressed elsewhere, let go on it: no click either.
  f.Touch(TouchPhase::Began, {600, 600});
  f.Touch(TouchPhase::Ended, {200, 200});
  EXPECT_EQ(f.clicks.size(), 1u);
}

TEST(UiInput, TheTopmostElementTakesTheTouch) {
  UiFixture f;
  f.AddButton("Below", {200, 200});
  f.AddButton("Above", {230, 200});
  f.Tap({220, 200});
  f.Tap({160, 200});
  EXPECT_EQ(f.clicks, (std::vector<std::string>{"Above", "Below"}));

  // A later canvas with a higher order is on top, whatever the creation order.
  RectTransform& low = Widgets::RectOf(Widgets::CreateCanvas(f.world, "Low", -5).gameObject());
  Button& under = Widgets::CreateButton(low, "Under", "", glm::vec4(1.0f));
  f.Place(Widgets::RectOf(under.gameObject()), {600, 400}, {100, 100});
  under.AddListener([&f](const std::string& s) { f.clicks.push_back(s); });
  f.AddButton("Over", {600, 400});
  f.Tap({600, 400});
  EXPECT_EQ(f.clicks.back(), "Over");
}

TEST(UiInput, GroupsAndDisabledButtonsBlockOrLetThrough) {
  UiFixture f;
  f.AddButton("Below", {200, 200});
  Button& above = f.AddButton("Above", {200, 200});
  AlphaGroup& group = above.gameObject().AddComponent<AlphaGroup>();

  // A group that does not block lets touches through to what is behind.
  group.blocksRaycasts = false;
  f.Tap({200, 200});
  // A group that forbids interaction still catches the touch: nothing clicks.
  group.blocksRaycasts = true;
  group.interactable = false;
  f.Tap({200, 200});
  // So does a disabled button.
  group.interactable = true;
  above.interactable = false;
  f.Tap({200, 200});
  EXPECT_EQ(f.clicks, std::vector<std::string>{"Below"});
  EXPECT_FALSE(above.IsInteractable());
}

TEST(UiInput, ATouchThatStartsOnAButtonIsWithheldUntilItEnds) {
  UiFixture f;
  f.AddButton("Play", {200, 200});
  EventSystem& events = f.ui().events();
  f.Touch(TouchPhase::Began, {200, 200});
  EXPECT_TRUE(events.touchWithheld());
  f.Touch(TouchPhase::Moved, {700, 500});
  EXPECT_TRUE(events.touchWithheld());
  f.Touch(TouchPhase::Ended, {700, 500});
  EXPECT_TRUE(events.touchWithheld()) << "the frame it ends in belongs to the button too";
  f.Frame();
  EXPECT_FALSE(events.touchWithheld());
  // A swipe that starts on empty screen and crosses the button stays the stage's.
  f.Touch(TouchPhase::Began, {700, 500});
  f.Touch(TouchPhase::Moved, {200, 200});
  EXPECT_FALSE(events.touchWithheld());
  f.Touch(TouchPhase::Ended, {200, 200});
  EXPECT_TRUE(f.clicks.empty());
}

TEST(UiInput, APressSquashesAndSpringsBack) {
  UiFixture f;
  Button& b = f.AddButton("Play", {200, 200});
  RectTransform& rect = Widgets::RectOf(b.gameObject());
  f.Touch(TouchPhase::Began, {200, 200});
  EXPECT_TRUE(b.pressed());
  EXPECT_EQ(rect.pressScale, Button::kSquash);
  f.Touch(TouchPhase::Ended, {200, 200});
  float widest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    f.Frame();
    widest = std::max(widest, rect.pressScale.y);
  }
  EXPECT_GT(widest, 1.0f) << "the spring overshoots a little, like jelly";
  EXPECT_NEAR(rect.pressScale.x, 1.0f, 1e-3f);
  EXPECT_NEAR(rect.pressScale.y, 1.0f, 1e-3f);
}

TEST(UiInput, AButtonRemovedByItsOwnClickIsForgotten) {
  UiFixture f;
  Button& b = f.AddButton("Close", {200, 200});
  b.AddListener([&f, &b](const std::string&) { f.world.Destroy(b.gameObject()); });
  f.Tap({200, 200});
  f.Tap({200, 200});
  EXPECT_EQ(f.clicks, std::vector<std::string>{"Close"});
  EXPECT_EQ(f.ui().events().pressed(), nullptr);
}

}  // namespace
}  // namespace jelly::ui
