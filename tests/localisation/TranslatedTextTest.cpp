/*
 * Checks how on-screen texts follow the language manager. The fixture adds a manager before each
 * test body runs; a test then loads a language table, steps the world and reads the text back, so
 * the refresh reaches texts, dropdowns and the message panel through the manager's update flag or
 * when an object is enabled. Order matters: a table has to be opened before the steps that are
 * expected to show it.
 */
#include <string>
#include <vector>

#include "LocalisationFixture.h"
#include "core/InputManager.h"
#include "localisation/Message.h"
#include "localisation/TranslatedDropdownOption.h"
#include "localisation/TranslatedText.h"

namespace jelly {
namespace {

class TranslatedTextTest : public test::LocalisationTest {
 protected:
  TranslatedText& AddText(std::string key, std::string authored = "authored") {
    // Set up inactive, as a scene is, so the fields are in place when it is enabled.
    GameObject& object = world.CreateObject("Text");
    object.SetActive(false);
    auto& text = object.AddComponent<TranslatedText>();
    text.param = std::move(key);
    text.text = DisplayedText(std::move(authored));
    object.SetActive(true);
    return text;
  }

  // Built with the fixture, so the manager is already in the world when a test body adds its first
  // text.
  LanguageManager& manager = AddManager();
};

TEST_F(TranslatedTextTest, KeepsTheAuthoredTextWhileNoTableIsLoaded) {
  device.SetLanguage("fr");
  TranslatedText& text = AddText("HELLO");
  Steps(3);
  EXPECT_EQ(text.text.value(), "authored");
}

TEST_F(TranslatedTextTest, FollowsEveryLanguageChange) {
  device.SetLanguage("ca");
  TranslatedText& text = AddText("HELLO");
  std::vector<std::string> shown;
  text.text.SetListener([&](const std::string& value) { shown.push_back(value); });
  Steps(1);
  EXPECT_EQ(text.text.value(), "Bon dia");

  Steps(5);
  manager.OpenLocalXML("Espanol");
  Steps(1);
  EXPECT_EQ(text.text.value(), "Buenos días");
  // The listener is set while the text still holds its authored value, and that value comes first.
  // The five idle steps add no entry, so an unchanged text is not reported again.
  EXPECT_EQ(shown, (std::vector<std::string>{"authored", "Bon dia", "Buenos días"}));
}

TEST_F(TranslatedTextTest, TranslatesItselfWhenEnabledAfterTheRefresh) {
  manager.OpenLocalXML("English");
  Steps(3);
  // The refresh has to be over here; with the flag still up, the next check could not tell a
  // translation on enabling from one by the refresh.
  ASSERT_FALSE(manager.langReader->update);

  TranslatedText& text = AddText("BYE");
  EXPECT_EQ(text.text.value(), "Bye");

  text.gameObject().SetActive(false);
  manager.OpenLocalXML("Catala");
  Steps(3);
  // A disabled text misses the refresh and keeps its old language until it is enabled again.
  EXPECT_EQ(text.text.value(), "Bye");
  text.gameObject().SetActive(true);
  EXPECT_EQ(text.text.value(), "Adéu");
}

TEST_F(TranslatedTextTest, DropdownRebuildsItsOptionsOnEachRefreshFrame) {
  auto& dropdown = world.CreateObject("Dropdown").AddComponent<TranslatedDropdownOption>();
  dropdown.OptionsKeys = {"HELLO", "BYE"};
  int rebuilds = 0;
  dropdown.SetListener([&](const std::vector<std::string>&) { ++rebuilds; });
  manager.OpenLocalXML("Espanol");
  Steps(1);
  EXPECT_EQ(dropdown.TranslatedKeys, (std::vector<std::string>{"Buenos días", "Adiós"}));

  Steps(5);
  // Taken once the refresh window has passed, as the number of rebuilds inside it depends on the
  // frame time.
  const int settled = rebuilds;
  Steps(3);
  EXPECT_EQ(rebuilds, settled);

  // The flag stays up for 0.01 s: with 2 ms frames the options are rebuilt on each of them.
  manager.OpenLocalXML("English");
  // Three frames of 2 ms end at 6 ms, still inside the 10 ms window, hence exactly three more
  // rebuilds below.
  world.Step(0.002f);
  world.Step(0.002f);
  world.Step(0.002f);
  EXPECT_EQ(dropdown.TranslatedKeys, (std::vector<std::string>{"Hello", "Bye"}));
  EXPECT_EQ(rebuilds, settled + 3);
}

TEST_F(TranslatedTextTest, MessagePanelShowsTranslationsUntilClosedByEnter) {
  manager.OpenLocalXML("Catala");
  auto& message = world.CreateObject("Message").AddComponent<Message>();
  message.gameObject().SetActive(false);

  message.ChangeMultiLanguageMessage("BYE");
  EXPECT_TRUE(message.gameObject().activeSelf());
  EXPECT_EQ(message.text.value(), "Adéu");
  message.ChangeMessage("plain words");
  EXPECT_EQ(message.text.value(), "plain words");

  InputFrame& feed = InputManager::Connect(world);
  Steps(2);
  EXPECT_TRUE(message.gameObject().activeSelf());
  feed.keys.pressed[static_cast<std::size_t>(Key::Enter)] = true;
  Steps(1);
  EXPECT_FALSE(message.gameObject().activeSelf());

  message.ChangeMultiLanguageMessage("NOPE");
  // A missing key replaces the earlier words with an empty text and logs the key.
  EXPECT_EQ(message.text.value(), "");
  EXPECT_TRUE(WorldLogged("This string is not present in the XML file where you're reading: NOPE"));
  message.CloseButton();
  EXPECT_FALSE(message.gameObject().activeSelf());
}

}  // namespace
}  // namespace jelly
