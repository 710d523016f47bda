/*
 * Tests the store that keeps each world in files of its own: a JSON record of its progress and
 * another of its stars, both scrambled on disk. Store and StoredText go through the same
 * SceneDataFile container as the game, so a case can plant a text or inspect what was written. A
 * missing file reads as a fresh world in silence; a damaged one also reads as fresh but leaves a
 * warning. Files are named after the short world name, while the readers take an id or a scene
 * prefix.
 */
#include <string>

#include "levelfiles/PlayerFilesFixture.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "savefiles/SceneDataFile.h"

namespace jelly::progress {
namespace {

using Progress = UpdateWorldSaveProgres;

class WorldStoreTest : public test::PlayerFilesTest {
 protected:
  // Returns a value, so it can only use EXPECT: a failed read is recorded and the text is handed
  // back regardless.
  std::string StoredText(const std::string& path) {
    const auto contents = SceneDataFile::Read(files_, path, SceneDataFile::Scramble::Yes, log());
    EXPECT_EQ(contents.status, SceneDataFile::Contents::Status::Read) << path;
    return contents.text;
  }
  void Store(const std::string& path, std::string_view text) {
    // The folder has to be there before the file is written, as a case may store a text before the
    // game has saved anything.
    ASSERT_TRUE(files_.CreateFolder("saveProgress", log()));
    ASSERT_TRUE(SceneDataFile::Write(files_, path, text, SceneDataFile::Scramble::Yes, log()));
  }
  // Damaged containers, then good containers whose text is not the record.
  std::vector<test::DamagedContents> DamagedStore(std::initializer_list<const char*> texts) {
    // Unlocking forest makes the game write a genuine file, which the container damage is then
    // based on.
    EXPECT_TRUE(Progress::UnlockWorld(world(), "forest"));
    auto cases = test::DamagedFiles(Bytes("saveProgress/forest_progress.json"));
    for (const char* text : texts) {
      // Each text is wrapped in a good container under a scratch name and its bytes are picked up
      // again, so the caller can put them in place of whichever file it tests.
      Store("saveProgress/scratch", text);
      const auto bytes = Bytes("saveProgress/scratch");
      cases.push_back({text, std::string(bytes.begin(), bytes.end())});
    }
    return cases;
  }
};

TEST_F(WorldStoreTest, MissingWorldFilesReadAsFreshWorlds) {
  for (int id = 0; id < 6; ++id) {
    const World byId = Progress::ReadProgresion(world(), id);
    EXPECT_EQ(byId.worldID, id);
    EXPECT_EQ(byId.lastLevel, id == 0 ? 1 : 0);
    EXPECT_EQ(byId.unlockedStars.size(), 24u);
  }
  const struct {
    const char* prefix;
    int lastLevel;
  } byPrefix[] = {{"forestlevels", 1}, {"icelevels", 0}, {"desertlevels", 0},
                  {"foresthard", 1},   {"icehard", 0},   {"deserthard", 0}};
  // Asked by prefix, foresthard starts with level 1 open like forest, while id 3 above starts at
  // 0.
  for (const auto& c : byPrefix) {
    EXPECT_EQ(Progress::ReadProgresion(world(), c.prefix).lastLevel, c.lastLevel) << c.prefix;
  }
  // Nothing is logged, since a world that was never played has no file.
  EXPECT_TRUE(log().Captured().empty());
}

TEST_F(WorldStoreTest, UnlockingByShortNameWritesTheWorldFile) {
  ASSERT_TRUE(Progress::UnlockWorld(world(), "ice"));
  // The record holds three numbers and no list of stars; those belong to the star file.
  EXPECT_EQ(StoredText("saveProgress/ice_progress.json"),
            R"({"worldID":1,"lastLevel":1,"stars":0})");
  EXPECT_EQ(Progress::ReadProgresion(world(), 1).lastLevel, 1);
  EXPECT_EQ(Progress::ReadProgresion(world(), "icelevels").lastLevel, 1);
  // This overload takes short names, so the scene prefix of the same world is refused.
  EXPECT_FALSE(Progress::UnlockWorld(world(), "icelevels"));
}

TEST_F(WorldStoreTest, WorldFileTakesTheMembersItHas) {
  Store("saveProgress/desert_progress.json", R"({"lastLevel":12,"extra":[1,2],"stars":40})");
  const World desert = Progress::ReadProgresion(world(), 2);
  // A member the file lacks stays at 0, even the id of world 2, and an unknown one such as "extra"
  // is skipped. The stars number is taken as it stands: 40 here, though no level has a star set.
  EXPECT_EQ(desert.worldID, 0);
  EXPECT_EQ(desert.lastLevel, 12);
  EXPECT_EQ(desert.stars, 40);
  EXPECT_EQ(desert.GetUnlockedStarsTotal(), 0);
  EXPECT_EQ(desert.unlockedStars.size(), 24u);
}

TEST_F(WorldStoreTest, StarFileRoundTripsInItsExactForm) {
  auto collection = LevelStarsInfoCollection::Fresh(0);
  // Cut from 24 levels to two to keep the expected text short.
  collection.LevelStarsInfo.resize(2);
  collection.LevelStarsInfo[0].stars = {true, false, false};
  const std::string text =
      R"({"LevelStarsInfo":[{"worldID":0,"level":1,"stars":[true,false,false]},)"
      R"({"worldID":0,"level":2,"stars":[false,false,false]}]})";
  EXPECT_EQ(collection.ToJson(), text);

  // Reads the literal text and not the output of ToJson, so writing and reading are each held to
  // the same form.
  Store("saveProgress/forest_starProgress.json", text);
  const auto read = Progress::ReadStarProgresion(world(), "forestlevels");
  ASSERT_EQ(read.LevelStarsInfo.size(), 2u);
  EXPECT_EQ(read.LevelStarsInfo[0].stars, (World::LevelStars{true, false, false}));
  EXPECT_EQ(read.LevelStarsInfo[1].level, 2);
}

TEST_F(WorldStoreTest, MissingStarFileReadsAsTheWorldsFreshLevels) {
  const auto fresh = Progress::ReadStarProgresion(world(), "icehard");
  ASSERT_EQ(fresh.LevelStarsInfo.size(), 24u);
  for (int level = 1; level <= 24; ++level) {
    // Levels count from 1 and the list from 0, so level 24 sits at index 23.
    const auto& entry = fresh.LevelStarsInfo[level - 1];
    EXPECT_EQ(entry.worldID, 4);
    EXPECT_EQ(entry.level, level);
    EXPECT_EQ(entry.stars, (World::LevelStars{false, false, false}));
  }
}

TEST_F(WorldStoreTest, DamagedWorldFilesReadAsFreshWithAWarning) {
  // The texts cover an empty file, a wrong root, a string or an exponent where a plain integer
  // belongs, numbers beyond 32 bits, an unclosed object and a byte that is not UTF-8.
  for (const auto& damaged : DamagedStore(
           {"", "[1,2]", "{\"lastLevel\":\"3\"}", "{\"stars\":1e3}", "{\"worldID\":99999999999}",
            "{\"lastLevel\":-3000000000}", "{\"lastLevel\":1", "\xff"})) {
    SCOPED_TRACE(damaged.what);
    Put("saveProgress/forest_progress.json", damaged.bytes);
    // Drops the lines of earlier cases, so the warning checked below has to come from this read.
    log().ClearCaptured();
    const World forest = Progress::ReadProgresion(world(), "forestlevels");
    EXPECT_EQ(forest.lastLevel, 1);  // a text read with its members missing would say 0
    EXPECT_EQ(forest.worldID, 0);
    EXPECT_TRUE(LoggedAt(LogLevel::Warning));
  }
}

TEST_F(WorldStoreTest, DamagedStarFilesReadAsFreshWithAWarning) {
  // The list must be an array of objects, and stars must be three booleans: [1,0,0] and [true] are
  // both refused. One bad entry rejects the whole file.
  for (const auto& damaged :
       DamagedStore({"", "[]", "{\"LevelStarsInfo\":{}}", "{\"LevelStarsInfo\":[1]}",
                     "{\"LevelStarsInfo\":[{\"stars\":[1,0,0]}]}",
                     "{\"LevelStarsInfo\":[{\"stars\":[true]}]}",
                     "{\"LevelStarsInfo\":[{\"level\":true}]}"})) {
    SCOPED_TRACE(damaged.what);
    Put("saveProgress/ice_starProgress.json", damaged.bytes);
    log().ClearCaptured();
    const auto stars = Progress::ReadStarProgresion(world(), "icelevels");
    ASSERT_EQ(stars.LevelStarsInfo.size(), 24u);
    // The last entry shows that the full fresh list for ice came back, not a part of the damaged
    // one.
    EXPECT_EQ(stars.LevelStarsInfo[23].worldID, 1);
    EXPECT_EQ(stars.LevelStarsInfo[23].level, 24);
    EXPECT_TRUE(LoggedAt(LogLevel::Warning));
  }
}

}  // namespace
}  // namespace jelly::progress
