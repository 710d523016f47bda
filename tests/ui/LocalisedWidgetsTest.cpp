/*
 * Checks that translated texts, dropdown options and the message panel follow the chosen language
 * and react to real input. Each test adds a LanguageManager, lets frames pass so that its table
 * loads, then changes the language or feeds touches and keys through the InputManager. Widgets are
 * read again only after a further frame, since they pick up a change as the world steps.
 */
#include <gtest/gtest.h>

#include "core/InputManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "localisation/LocalisationFixture.h"
#include "localisation/Message.h"
#include "ui/LocalisedWidgets.h"

namespace jelly {
namespace {

class LocalisedWidgetsTest : public test::LocalisationTest {
 protected:
  LocalisedWidgetsTest() {
    // The tap positions below are pixels of this screen size, with y growing upwards.
    world.SetScreenSize({1280, 720});
    device.SetLanguage("en");
    canvas = &ui::Widgets::RectOf(ui::Widgets::CreateCanvas(world, "Canvas").gameObject());
  }
  void Frame(InputFrame input = {}) {
    // The whole input is replaced before each step, so a call without arguments also lets go of
    // earlier keys and touches.
    InputManager::Connect(world) = std::move(input);
    world.Step(kFrame);
  }
  void Tap(glm::vec2 at) {
    // Press and release go in separate frames under the same touch id, as a finger would deliver
    // them.
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
      InputFrame input;
      input.touches = {{0, phase, at, {}}};
      Frame(std::move(input));
    }
  }

  ui::RectTransform* canvas = nullptr;
};

TEST_F(LocalisedWidgetsTest, TextsFollowTheLanguageAndFlagsChooseIt) {
  LanguageManager& manager = AddManager();
  ui::Text& text = LocalisedWidgets::CreateTranslatedText(*canvas, "Greeting", "HELLO", "Hi", 22.0f,
                                                          {1, 1, 1, 1});
  EXPECT_EQ(text.text, "Hi") << "the authored text until a table is loaded";
  Frame();
  Frame();
  EXPECT_EQ(text.text, "Hello");
  ui::Button& flag = LocalisedWidgets::CreateFlagButton(*canvas, "Catala");
  // Pinned to the bottom left corner so that the tap at (40, 30) lands on the flag.
  ui::Widgets::RectOf(flag.gameObject()).SetAnchor({0, 0}).SetPivot({0, 0});
  Frame();
  Tap({40, 30});
  Frame();
  EXPECT_EQ(manager.CurrentLanguage, "Catala");
  EXPECT_EQ(text.text, "Bon dia");
  EXPECT_EQ(settings.GetString("Language"), "Catala");
}

TEST_F(LocalisedWidgetsTest, DropDownOptionsFollowTheLanguage) {
  LanguageManager& manager = AddManager();
  ui::Dropdown& dropdown =
      ui::Widgets::CreateDropdown(*canvas, "Greetings", "", {1, 1, 1, 1}, {}, {0, 0, 0, 1});
  LocalisedWidgets::TranslateOptions(dropdown, {"HELLO", "BYE"});
  Frame();
  Frame();
  EXPECT_EQ(dropdown.options(), (std::vector<std::string>{"Hello", "Bye"}));
  // Choosing the second entry first shows that replacing the options keeps the index: the caption
  // goes from Bye to Adiós.
  dropdown.SetValue(1);
  manager.OpenLocalXML("Espanol");
  Frame();
  EXPECT_EQ(dropdown.options(), (std::vector<std::string>{"Buenos días", "Adiós"}));
  EXPECT_EQ(dropdown.captionText->text, "Adiós") << "the choice stays";
}

TEST_F(LocalisedWidgetsTest, TheMessagePanelClosesByItsButtonOrByEnter) {
  AddManager();
  Frame();
  Message& message = LocalisedWidgets::CreateMessagePanel(*canvas);
  message.ChangeMultiLanguageMessage("BYE");
  Frame();
  const ui::Text& text = *message.transform().Find("Text")->gameObject().GetComponent<ui::Text>();
  EXPECT_TRUE(message.gameObject().activeSelf());
  EXPECT_EQ(text.text, "Bye");
  InputFrame enter;
  enter.keys.pressed[static_cast<std::size_t>(Key::Enter)] = true;
  Frame(enter);
  EXPECT_FALSE(message.gameObject().activeSelf());

  // The same panel must open again after being closed. Its lower edge is at 360 - 150 = 210, so
  // the tap lands at height 278.
  message.ChangeMultiLanguageMessage("HELLO");
  Frame();
  // The close button sits at the bottom middle of the centred 560 x 300 panel.
  Tap({640, 360 - 150 + 24 + 44});
  EXPECT_FALSE(message.gameObject().activeSelf());
}

}  // namespace
}  // namespace jelly
