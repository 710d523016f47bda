/*
 * Drives focus, scrolling, text entry and drop-downs through whole frames of keys and touches, as
 * a player would. Each frame goes through the event system first and then steps the world; the
 * tests then read the widget's state, the recorded clicks and the keys the interface kept for
 * itself. Positions are canvas units, equal to pixels on the fixture's default screen.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollArea.h"
#include "platform/PlatformServices.h"
#include "platform/headless/HeadlessPlatform.h"

namespace jelly::ui {
namespace {

// One frame with a single key going down. The typed text travels beside the key, so a test can
// send several characters with one press.
InputFrame Press(Key key, std::string text = {}) {
  InputFrame frame;
  frame.keys.pressed[static_cast<std::size_t>(key)] = true;
  frame.text = std::move(text);
  return frame;
}

struct FocusCase {
  const char* name;
  Key key;
  const char* expected;
};

// A plus of buttons around "C", and a far one beyond "R".
TEST(UiFocus, ArrowsMoveToTheNearestElementThatWay) {
  // "R" sits 10 units off the centre's line while "FarR" is exactly level with it, so the right
  // arrow has to prefer the near one over the aligned one.
  const FocusCase cases[] = {
      {"up", Key::Up, "U"},
      {"down", Key::Down, "D"},
      {"left", Key::Left, "L"},
      {"right", Key::Right, "R"},
  };
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.name);
    UiFixture f;
    f.AddButton("U", {400, 500});
    f.AddButton("L", {250, 350});
    Button& centre = f.AddButton("C", {400, 350});
    f.AddButton("R", {560, 360});
    f.AddButton("FarR", {900, 350});
    f.AddButton("D", {420, 200});
    f.ui().events().SetFocus(&centre);
    f.Frame(Press(c.key));
    ASSERT_NE(f.ui().events().focused(), nullptr);
    EXPECT_EQ(f.ui().events().focused()->gameObject().name(), c.expected);
    EXPECT_TRUE(f.ui().events().usedKeys().Pressed(c.key)) << "the stage does not get the key";
  }
}

TEST(UiFocus, TheFirstKeyFocusesTheTopLeftAndEnterPresses) {
  UiFixture f;
  f.AddButton("Second", {400, 500});
  f.AddButton("First", {200, 500});
  f.AddButton("Below", {200, 300});
  EventSystem& events = f.ui().events();
  f.Frame(Press(Key::Enter));
  EXPECT_FALSE(events.usedKeys().Pressed(Key::Enter)) << "nothing focused: Enter is the stage's";
  // With nothing focused, an arrow does not move in its direction; it only brings the focus to the
  // top-left button.
  f.Frame(Press(Key::Down));
  EXPECT_EQ(events.focused()->gameObject().name(), "First");
  // Tab goes on to the button created after "First", not to "Second", which stands beside it on
  // the same row.
  f.Frame(Press(Key::Tab));
  EXPECT_EQ(events.focused()->gameObject().name(), "Below");
  f.Frame(Press(Key::Enter));
  EXPECT_EQ(f.clicks, std::vector<std::string>{"Below"});
  // A tap elsewhere hides the ring; a canvas that plays with the arrows leaves them alone.
  f.Tap({900, 100});
  EXPECT_EQ(events.focused(), nullptr);
  f.canvas->gameObject().GetComponent<Canvas>()->keyboardNavigation = false;
  f.Frame(Press(Key::Left));
  EXPECT_EQ(events.focused(), nullptr);
  EXPECT_FALSE(events.usedKeys().Pressed(Key::Left));
}

// The focus hook hears the keys that move the focus, once a move; not code setting it, nor a
// key that leaves it where it is.
TEST(UiFocus, EveryMoveByAKeyIsHeardOnce) {
  UiFixture f;
  Button& left = f.AddButton("Left", {200, 500});
  f.AddButton("Right", {400, 500});
  EventSystem& events = f.ui().events();
  int moves = 0;
  events.onFocusMoved = [&moves] { ++moves; };
  events.SetFocus(&left);
  // Leaves nothing focused, so the first Down below lands on "Left" and counts as move 1.
  events.SetFocus(nullptr);
  EXPECT_EQ(moves, 0);
  struct Step {
    Key key;
    const char* focused;
    int moves;
  };
  // The second Right has nowhere to go and Enter only presses, so both leave the count at 2. Tab
  // on the last button wraps round to "Left" and makes it 3.
  for (const Step& step :
       {Step{Key::Down, "Left", 1}, Step{Key::Right, "Right", 2}, Step{Key::Right, "Right", 2},
        Step{Key::Enter, "Right", 2}, Step{Key::Tab, "Left", 3}}) {
    f.Frame(Press(step.key));
    ASSERT_NE(events.focused(), nullptr);
    EXPECT_EQ(events.focused()->gameObject().name(), step.focused);
    EXPECT_EQ(moves, step.moves);
  }
}

TEST(UiScroll, ADragScrollsAndDoesNotPressTheButtonItStartedOn) {
  UiFixture f;
  ScrollArea& area = Widgets::CreateScrollArea(*f.canvas, "List");
  f.Place(Widgets::RectOf(area.gameObject()), {300, 300}, {200, 200});
  for (int i = 0; i < 10; ++i) {
    Button& row =
        Widgets::CreateButton(*area.content, "Row" + std::to_string(i), "", glm::vec4(1.0f));
    Widgets::RectOf(row.gameObject()).SetSizeDelta({200, 50});
    row.AddListener([&f](const std::string& s) { f.clicks.push_back(s); });
  }
  f.Frame();
  f.Frame();
  // 10 rows of 50 with 12 between in a 200-unit view.
  EXPECT_FLOAT_EQ(area.Limit().y, 10 * 50 + 9 * 12 - 200);
  // A small wobble is still a press.
  f.Touch(TouchPhase::Began, {300, 370});
  // The view spans 200 to 400 and the first row its top 50 units, so 370 and 378 both lie on
  // "Row0".
  f.Touch(TouchPhase::Moved, {300, 378});
  f.Touch(TouchPhase::Ended, {300, 378});
  EXPECT_EQ(f.clicks, std::vector<std::string>{"Row0"});
  // A longer drag scrolls the list by as much.
  f.Touch(TouchPhase::Began, {300, 250});
  f.Touch(TouchPhase::Moved, {300, 280});
  f.Touch(TouchPhase::Moved, {300, 330});
  EXPECT_TRUE(f.ui().events().touchWithheld());
  // The whole way from 250 to 330 counts, including the part travelled before the touch was known
  // to be a drag.
  EXPECT_NEAR(area.scroll().y, 80.0f, 1e-3f);
  f.Touch(TouchPhase::Ended, {300, 330});
  // The drag began on "Row2", which spans 226 to 276, yet its release adds no click.
  EXPECT_EQ(f.clicks.size(), 1u);
  // It glides on a little, and never past its end.
  for (int i = 0; i < 120; ++i) {
    f.Frame();
  }
  EXPECT_GT(area.scroll().y, 80.0f);
  // A target far beyond the end is held at the limit, 608 - 200 = 408.
  area.SetScroll({0.0f, 1e6f});
  EXPECT_EQ(area.scroll().y, area.Limit().y);
}

TEST(UiTextInput, TypesThroughThePlatformUpToItsLimit) {
  UiFixture f;
  HeadlessPlatform platform;
  // The field asks the platform for text input through this service, so it must be in place before
  // the tap that starts editing.
  f.world.context().Get<PlatformServices>().textInput = &platform;
  InputField& field = Widgets::CreateInputField(*f.canvas, "Name", "", glm::vec4(1.0f), "Name",
                                                glm::vec4(0, 0, 0, 1));
  f.Place(Widgets::RectOf(field.gameObject()), {300, 300}, {300, 60});
  field.characterLimit = 5;
  std::string ended;
  field.OnEndEdit([&ended](const std::string& s) { ended = s; });
  f.Tap({300, 300});
  EXPECT_TRUE(field.editing());
  EXPECT_TRUE(platform.textInputActive());
  f.Frame(Press(Key::Q, "Año"));
  EXPECT_TRUE(f.ui().events().usedKeys().Pressed(Key::Q)) << "typing is not the stage's";
  // Takes off the "o" and leaves "Añ", two characters in three bytes.
  f.Frame(Press(Key::Backspace));
  // Only "s 2" still fits: two characters are there already and the limit is five, so "026" is
  // dropped.
  f.Frame(Press(Key::Space, "s 2026"));
  EXPECT_EQ(field.text(), "Añs 2") << "five characters, not five bytes";
  EXPECT_EQ(field.textComponent->text, "Añs 2");
  f.Frame(Press(Key::Enter));
  EXPECT_FALSE(field.editing());
  EXPECT_FALSE(platform.textInputActive());
  // The listener gets the text as it stands when Enter ends the editing.
  EXPECT_EQ(ended, "Añs 2");
}

TEST(UiDropdown, OpensPicksAndClosesOnATapOutside) {
  UiFixture f;
  Dropdown& dropdown =
      Widgets::CreateDropdown(*f.canvas, "Lang", "", glm::vec4(1.0f),
                              {"English", "Català", "Español"}, glm::vec4(0, 0, 0, 1));
  f.Place(Widgets::RectOf(dropdown.gameObject()), {300, 500}, {240, 60});
  // No option has this index, so a callback that never came would show.
  int picked = -1;
  dropdown.OnValueChanged([&picked](int v) { picked = v; });
  EXPECT_EQ(dropdown.captionText->text, "English");
  f.Tap({300, 500});
  ASSERT_TRUE(dropdown.expanded());
  // The list hangs under it: items 56 high from 8 below its top edge, 4 under the drop-down.
  f.Tap({300, 470 - 4 - 8 - 56 - 28});
  EXPECT_FALSE(dropdown.expanded());
  // The drop-down's bottom edge is at 470, so the tap lands at 374, the middle of the second item,
  // whose index is 1.
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(dropdown.captionText->text, "Català");
  f.Tap({300, 500});
  f.Tap({1000, 100});
  EXPECT_FALSE(dropdown.expanded());
  // Closing by a tap outside leaves the earlier choice alone.
  EXPECT_EQ(dropdown.value(), 1);
  // New options (a language change) keep the choice.
  dropdown.SetOptions({"Anglès", "Català", "Castellà"});
  EXPECT_EQ(dropdown.captionText->text, "Català");
}

}  // namespace
}  // namespace jelly::ui
