/*
 * Checks key and value settings kept in settings.json through the file system. Creating a second
 * Settings on the same files stands for a restart of the game. The tests separate a file with
 * broken contents, which is moved aside and replaced, from one that cannot be read, which must
 * stay as it is. In both cases the game goes on with default values.
 */
#include "platform/Settings.h"

#include "TempFolder.h"
#include "platform/ReadFailures.h"

namespace jelly {
namespace {

class SettingsTest : public test::TempFolderTest {
 protected:
  FileSystem files_{folder_};
};

TEST_F(SettingsTest, PersistAcrossARestart) {
  {
    // The inner scope ends this object before the next one loads. Nothing calls Save, so the
    // setters and the object's lifetime must be enough to store the values.
    Settings settings(files_, log_);
    settings.SetString("LAST_LEVEL", "icelevels_7");
    settings.SetString("Language", "Catala");
    settings.SetInt("MusicMuted", 1);
    settings.SetInt("SFXMuted", 0);
    settings.SetInt("Gone", 5);
    settings.DeleteKey("Gone");
  }
  Settings restarted(files_, log_);
  EXPECT_EQ(restarted.GetString("LAST_LEVEL"), "icelevels_7");
  EXPECT_EQ(restarted.GetString("Language"), "Catala");
  EXPECT_EQ(restarted.GetInt("MusicMuted"), 1);
  EXPECT_TRUE(restarted.HasKey("SFXMuted"));
  // The default of 7 shows that a stored 0 is not mistaken for a missing value.
  EXPECT_EQ(restarted.GetInt("SFXMuted", 7), 0);
  EXPECT_FALSE(restarted.HasKey("Gone"));
  EXPECT_FALSE(Logged(LogLevel::Warning));
  EXPECT_FALSE(Logged(LogLevel::Error));
}

TEST_F(SettingsTest, MissingOrOtherKindReadsAsDefault) {
  Settings settings(files_, log_);
  settings.SetString("LAST_LEVEL", "forestlevels_0");
  EXPECT_FALSE(settings.HasKey("Language"));
  EXPECT_EQ(settings.GetString("Language", "English"), "English");
  // A value of the other kind is not converted; the caller's default is returned. Setting the key
  // again replaces both the value and its kind.
  EXPECT_EQ(settings.GetInt("LAST_LEVEL", 3), 3);
  settings.SetInt("LAST_LEVEL", 2);
  EXPECT_EQ(settings.GetString("LAST_LEVEL", "none"), "none");
  EXPECT_EQ(settings.GetInt("LAST_LEVEL"), 2);
}

TEST_F(SettingsTest, DamagedFileIsKeptAsideAndDefaultsApply) {
  // Cut off in the middle of a key, as by an interrupted write.
  const std::string damaged = "{\"MusicMuted\": 1, \"LAST_LEV";
  ASSERT_TRUE(files_.WriteText("settings.json", damaged, log_));

  Settings settings(files_, log_);
  EXPECT_TRUE(Logged(LogLevel::Warning));
  EXPECT_FALSE(settings.HasKey("MusicMuted"));
  EXPECT_EQ(files_.ReadText("settings.json.damaged", log_), damaged);

  settings.SetInt("SFXMuted", 1);
  // Read by a new object while the first is still alive, so SetInt must have written the file at
  // once.
  EXPECT_EQ(Settings(files_, log_).GetInt("SFXMuted"), 1);
  EXPECT_EQ(files_.ReadText("settings.json.damaged", log_), damaged);
}

TEST_F(SettingsTest, FileThatCannotBeReadIsLeftAloneAndDefaultsApply) {
  for (const test::ReadFailure& failure : test::ReadFailures()) {
    SCOPED_TRACE(failure.name);
    FileSystem files(folder_);
    ASSERT_TRUE(files.WriteText("settings.json", "{\"Language\": \"Catala\"}", log_));
    test::MakeUnreadable(files, files.root() / "settings.json", failure);
    log_.ClearCaptured();

    Settings settings(files, log_);
    EXPECT_TRUE(Logged(LogLevel::Warning));
    EXPECT_EQ(settings.GetString("Language", "English"), "English");
    settings.SetInt("MusicMuted", 1);
    EXPECT_EQ(settings.GetInt("MusicMuted"), 1);  // for this run
    // Saving now would replace the player's real settings with the few known in this run.
    EXPECT_FALSE(settings.Save());

    files.SetReadFault({});
    ::chmod((files.root() / "settings.json").c_str(), 0644);
    EXPECT_EQ(Settings(files, log_).GetString("Language"), "Catala");
    // No copy is set aside, because an unreadable file is not known to be damaged.
    EXPECT_FALSE(files.Exists("settings.json.damaged", log_));
  }
}

TEST_F(SettingsTest, ValuesOfUnknownKindAreSkippedWithAWarning) {
  // 0.5 is no integer and 99999999999 is above the 32-bit limit of 2147483647. Both are dropped
  // without losing the valid entries around them.
  ASSERT_TRUE(files_.WriteText(
      "settings.json", R"({"MusicMuted": 1, "Volume": 0.5, "Big": 99999999999, "L": "x"})", log_));
  Settings settings(files_, log_);
  EXPECT_EQ(settings.GetInt("MusicMuted"), 1);
  EXPECT_EQ(settings.GetString("L"), "x");
  EXPECT_FALSE(settings.HasKey("Volume"));
  EXPECT_FALSE(settings.HasKey("Big"));
  EXPECT_TRUE(Logged(LogLevel::Warning));
}

}  // namespace
}  // namespace jelly
