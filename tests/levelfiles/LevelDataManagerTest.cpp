/*
 * Saves levels into the player's data folder and lists them again, checking which files count as
 * levels and which names are refused. Callers pass the bare level name; the folder and the .sav
 * ending are added when saving and left off when listing.
 */
#include "levelfiles/LevelDataManager.h"

#include <string>
#include <vector>

#include "PlayerFilesFixture.h"
#include "levelfiles/MySerialize.h"

namespace jelly {
namespace {

class LevelDataManagerTest : public test::PlayerFilesTest {};

TEST_F(LevelDataManagerTest, SavedLevelIsListedAndOpensWithItsText) {
  ASSERT_TRUE(LevelDataManager::SaveScene(world(), "Castle", "Ground|0|0|0"));
  EXPECT_TRUE(Exists("levelsEditorData/Castle.sav"));
  EXPECT_EQ(LevelDataManager::GetExistingFiles(world()), std::vector<std::string>{"Castle"});
  EXPECT_EQ(MySerialize::LoadXML(world(), "Castle"), "Ground|0|0|0");
}

TEST_F(LevelDataManagerTest, OnlyLevelFilesAreListed) {
  // The name a.sav.b has to come back whole, so only the ending added by saving may be cut off.
  for (const char* name : {"Castle", "Tower", "a.sav.b"}) {
    ASSERT_TRUE(MySerialize::SaveXML(world(), name, name));
  }
  // Ending in .sav is not enough: Old.meta.sav is left out, and so is .sav, which has no name
  // before the ending.
  for (const char* other : {"notes.txt", "Castle.sav.meta", "Old.meta.sav", "Tower.sav.tmp-Ab12Cd",
                            ".sav", "backup.sav.bak"}) {
    Put(std::string("levelsEditorData/") + other, "x");
  }
  ASSERT_TRUE(files_.CreateFolder("levelsEditorData/folder", log()));
  EXPECT_EQ(LevelDataManager::GetExistingFiles(world()),
            (std::vector<std::string>{"Castle", "Tower", "a.sav.b"}));
}

TEST_F(LevelDataManagerTest, NoLevelsYetListsNothingAndMakesTheFolders) {
  // The listing itself makes both folders, so this call has to come before the checks below.
  EXPECT_TRUE(LevelDataManager::GetExistingFiles(world()).empty());
  EXPECT_TRUE(Exists("levelsEditorData"));
  EXPECT_TRUE(Exists("levelsEditorImg"));
}

TEST_F(LevelDataManagerTest, RefusedNameSavesNothing) {
  EXPECT_FALSE(LevelDataManager::SaveScene(world(), "../Castle", "Ground|0|0|0"));
  EXPECT_TRUE(log().Contains(LogLevel::Warning,
                             "Refused level name \"../Castle\": the name holds a path separator"));
  EXPECT_TRUE(LevelDataManager::GetExistingFiles(world()).empty());
}

}  // namespace
}  // namespace jelly
