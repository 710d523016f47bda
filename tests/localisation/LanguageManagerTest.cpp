/*
 * Exercises how a manager in a test world chooses, loads, refreshes and stores the language, with
 * tables read from a temporary resource folder. A test prepares the stored or device language,
 * adds the manager, and then either steps the world so that the start-up choice runs or calls a
 * load directly. Outcomes are read from the reader, the opened flag, the current name and the
 * looked-up texts, while failures show in the captured world log.
 */
#include "localisation/LanguageManager.h"

#include <optional>

#include "CaseName.h"
#include "LocalisationFixture.h"
#include "localisation/FlagSelectLanguage.h"

namespace jelly {
namespace {

using test::LocalisationTest;

// The greeting is what getString must return even when no table is chosen.
struct DeviceCase {
  const char* device;
  std::optional<std::string> language;  // nullopt: no table is chosen
  const char* hello;
};

class DeviceLanguageTest : public LocalisationTest,
                           public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceLanguageTest, FirstStartFollowsTheDeviceWithoutStoringIt) {
  const DeviceCase& c = GetParam();
  device.SetLanguage(c.device);
  LanguageManager& manager = AddManager();
  Steps(1);
  if (c.language) {
    ASSERT_NE(manager.langReader, nullptr);
    EXPECT_TRUE(manager.opened);
    EXPECT_EQ(manager.CurrentLanguage, *c.language);
  } else {
    // CurrentLanguage still says English although no table is installed, so the name alone does
    // not prove a load; langReader and opened do.
    EXPECT_EQ(manager.langReader, nullptr);
    EXPECT_FALSE(manager.opened);
    EXPECT_EQ(manager.CurrentLanguage, "English");
  }
  // Texts the code builds read a table either way, and no key goes missing.
  EXPECT_EQ(manager.getString("HELLO"), c.hello);
  EXPECT_FALSE(test::Mentions(world.log(), LogLevel::Error, "HELLO"));
  // A stored language beats the device, so saving this automatic choice would stop later starts
  // from following the device. The check covers both the settings in memory and the file.
  EXPECT_FALSE(settings.HasKey("Language"));
  EXPECT_FALSE(files.Exists(Settings::kFileName, log_));
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceLanguageTest,
                         ::testing::Values(DeviceCase{"es", "Espanol", "Buenos días"},
                                           DeviceCase{"ca", "Catala", "Bon dia"},
                                           DeviceCase{"en", "English", "Hello"},
                                           // A language the game lacks: the authored
                                           // texts stay, the built ones read English.
                                           DeviceCase{"fr", std::nullopt, "Hello"},
                                           // No language at all (LANG unset or "C"): the
                                           // tips and every other text still read.
                                           DeviceCase{"", "English", "Hello"}),
                         [](const auto& info) { return CaseName(info.index, info.param.device); });

TEST_F(LocalisationTest, StoredLanguageWinsOverTheDevice) {
  // Stored before the manager's first step, because that step makes the start-up choice.
  settings.SetString("Language", "Catala");
  device.SetLanguage("es");
  LanguageManager& manager = AddManager();
  Steps(1);
  EXPECT_EQ(manager.CurrentLanguage, "Catala");
  EXPECT_EQ(manager.getString("BYE"), "Adéu");
}

TEST_F(LocalisationTest, FrenchDeviceThenAFlagLoadsAndStoresTheChoice) {
  device.SetLanguage("fr");
  LanguageManager& manager = AddManager();
  // The flag is given no pointer to the manager; the two share only the world.
  auto& flag = world.CreateObject("Flag").AddComponent<FlagSelectLanguage>();
  flag.Language = "Espanol";
  Steps(1);
  // Makes sure no table is loaded beforehand, so the texts below can only come from the click.
  ASSERT_EQ(manager.langReader, nullptr);

  flag.OnClick();
  EXPECT_EQ(manager.CurrentLanguage, "Espanol");
  EXPECT_EQ(manager.getString("HELLO"), "Buenos días");
  // A new Settings object over the same files reads what was really written, not what the
  // fixture's object holds in memory.
  EXPECT_EQ(Settings(files, log_).GetString("Language"), "Espanol");
}

TEST_F(LocalisationTest, SelectingTheCurrentLanguageDoesNothing) {
  device.SetLanguage("en");
  LanguageManager& manager = AddManager();
  // Three frames last 0.05 s, well past the hundredth of a second after which the refresh flag
  // drops. A reload would raise it again, so a lowered flag together with an unchanged reader
  // shows that nothing was loaded.
  Steps(3);
  const LanguageReader* loaded = manager.langReader.get();
  ASSERT_NE(loaded, nullptr);
  ASSERT_FALSE(loaded->update);

  manager.SelectLanguage("English", true);
  EXPECT_EQ(manager.langReader.get(), loaded);
  EXPECT_FALSE(manager.langReader->update);

  manager.SelectLanguage("Catala", true);
  EXPECT_EQ(manager.getString("HELLO"), "Bon dia");
  EXPECT_TRUE(manager.langReader->update);
}

// The table falls back to English, but CurrentLanguage keeps the requested name and so can differ
// from the language of the texts.
TEST_F(LocalisationTest, UnknownNameLoadsEnglishButKeepsTheName) {
  LanguageManager& manager = AddManager();
  manager.OpenLocalXML("Francais");
  EXPECT_EQ(manager.CurrentLanguage, "Francais");
  EXPECT_EQ(manager.getString("HELLO"), "Hello");
}

TEST_F(LocalisationTest, RefreshFlagIsLoweredAfterAHundredthOfASecond) {
  LanguageManager& manager = AddManager();
  manager.OpenLocalXML("English");
  ASSERT_TRUE(manager.langReader->update);
  // The time since the load runs 0.004, 0.008, 0.012 s, so only the third step passes the 0.01 s
  // limit.
  world.Step(0.004f);
  EXPECT_TRUE(manager.langReader->update);
  world.Step(0.004f);
  world.Step(0.004f);
  EXPECT_FALSE(manager.langReader->update);
}

// Counted from the English load, the flag would drop at 0.010 s. The Catala load comes at 0.008 s,
// so after the next step 0.012 s have passed in total but only 0.004 s since that load, and the
// flag must stay up. The last step brings the second count to 0.012 s and lowers it.
TEST_F(LocalisationTest, ASecondLoadGetsItsOwnRefreshTime) {
  LanguageManager& manager = AddManager();
  manager.OpenLocalXML("English");
  world.Step(0.008f);
  manager.OpenLocalXML("Catala");
  world.Step(0.004f);
  EXPECT_TRUE(manager.langReader->update);
  world.Step(0.008f);
  EXPECT_FALSE(manager.langReader->update);
}

// The code names the table file to damage and the language is the one then requested; the name
// only labels the test.
struct UnusableCase {
  const char* name;
  const char* code;
  const char* document;  // nullptr: no file at all
  const char* language;
};

class UnusableTableTest : public LocalisationTest,
                          public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableTableTest, LeavesNoReaderEvenWhereOneWasBefore) {
  const UnusableCase& c = GetParam();
  if (c.document == nullptr) {
    std::filesystem::remove(folder_ / "resources" / "lang" / (std::string(c.code) + ".xml"));
  } else {
    WriteTable(c.code, c.document);
  }
  LanguageManager& manager = AddManager();
  // Installs a good table first, picked so that it is not the damaged one: Catala when ENG is
  // broken, English otherwise. Without it, a null reader afterwards would not show that the failed
  // load removed anything.
  manager.OpenLocalXML(std::string_view(c.code) == "ENG" ? "Catala" : "English");
  ASSERT_NE(manager.langReader, nullptr);

  manager.OpenLocalXML(c.language);
  EXPECT_EQ(manager.langReader, nullptr);
  EXPECT_FALSE(manager.opened);
  // A failed load does not fall back to the previous language: reader, flag and name are all
  // cleared.
  EXPECT_EQ(manager.CurrentLanguage, "");
  EXPECT_TRUE(test::Mentions(world.log(), LogLevel::Error, std::string("Lang/") + c.code));

  // Drops the load errors, so the line checked below comes from the lookup. After a failed load
  // the lookup gives empty text, unlike the start with an unsupported device language, where it
  // still reads English.
  world.log().ClearCaptured();
  EXPECT_EQ(manager.getString("HELLO"), "");
  EXPECT_TRUE(
      WorldLogged("This string is not present in the XML file where you're reading: HELLO"));
}

// The repeated key sits in well-formed XML, so a table can be refused for its content as well as
// its syntax.
INSTANTIATE_TEST_SUITE_P(
    Tables, UnusableTableTest,
    ::testing::Values(
        UnusableCase{"Missing", "CAT", nullptr, "Catala"},
        UnusableCase{"BrokenXml", "ESP", "<t><Espanol><s name=\"A\">x</s>", "Espanol"},
        UnusableCase{"RepeatedKey", "ENG",
                     "<t><English><s name=\"A\">1</s><s name=\"A\">2</s></English></t>",
                     "English"}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return info.param.name; });

// Well-formed XML that lacks the requested language is not treated like a broken table: the reader
// stays installed and counts as opened, but it is empty and its refresh flag stays down.
TEST_F(LocalisationTest, TableWithoutTheLanguageIsInstalledEmpty) {
  WriteTable("CAT", "<t><English><s name=\"HELLO\">Hello</s></English></t>");
  LanguageManager& manager = AddManager();
  manager.OpenLocalXML("Catala");
  ASSERT_NE(manager.langReader, nullptr);
  EXPECT_TRUE(manager.opened);
  EXPECT_FALSE(manager.langReader->update);
  EXPECT_TRUE(WorldLogged("The specified language does not exist: Catala"));
  EXPECT_EQ(manager.getString("HELLO"), "");
}

TEST_F(LocalisationTest, SaveLanguageStoresTheNameOfTheIndex) {
  LanguageManager& manager = AddManager();
  manager.SaveLanguage(static_cast<int>(Languages::Catala));
  EXPECT_EQ(Settings(files, log_).GetString("Language"), "Catala");
  // One index past the end and one below zero; both must leave the stored name as it was.
  manager.SaveLanguage(3);
  manager.SaveLanguage(-1);
  EXPECT_EQ(settings.GetString("Language"), "Catala");
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "There is no language number 3"));
}

// The first manager stays the one that Find returns as soon as the second is added, while the
// duplicate's object is checked for removal only after the world has stepped. Destroying the first
// must then leave Find with nothing, not a stale pointer.
TEST_F(LocalisationTest, ASecondManagerRemovesItself) {
  LanguageManager& first = AddManager();
  GameObject& duplicate = world.CreateObject("Again");
  duplicate.AddComponent<LanguageManager>();
  EXPECT_EQ(LanguageManager::Find(world), &first);
  EXPECT_EQ(first.gameObject().tag(), "LanguageManager");
  Steps(2);
  EXPECT_EQ(world.Find("Again"), nullptr);
  EXPECT_EQ(LanguageManager::Find(world), &first);

  world.DestroyImmediate(first.gameObject());
  EXPECT_EQ(LanguageManager::Find(world), nullptr);
}

TEST_F(LocalisationTest, WithoutServicesNothingLoadsAndNothingBreaks) {
  // A separate world whose context receives neither resources nor platform services, unlike the
  // fixture's. The start-up step, a load, a save and a lookup must each cope with that.
  World bare;
  bare.log().SetEcho(false);
  auto& manager = bare.CreateObject("LanguageManager").AddComponent<LanguageManager>();
  bare.Step(kFrame);
  EXPECT_EQ(manager.langReader, nullptr);
  manager.OpenLocalXML("English");
  EXPECT_EQ(manager.langReader, nullptr);
  manager.SaveLanguage(0);
  EXPECT_EQ(manager.getString("HELLO"), "");
}

}  // namespace
}  // namespace jelly
