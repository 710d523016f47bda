/*
 * Saves, loads and deletes levels by name in a throwaway data folder, then checks both the text
 * that comes back and the files left on disk. SaveXML writes a scrambled record under
 * levelsEditorData, and LoadXML turns it back into UTF-8 text. An absent, damaged or refused level
 * loads as an empty string, so the captured log is what tells a quiet absence from a fault. Tests
 * that expect a warning on each pass of a loop clear that log first, or an earlier pass would
 * satisfy the check.
 */
#include "levelfiles/MySerialize.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "PlayerFilesFixture.h"
#include "levelfiles/LevelDataManager.h"
#include "serial/SceneData.h"
#include "serial/Utf16.h"

namespace jelly {
namespace {

class MySerializeTest : public test::PlayerFilesTest {};

// Non-ASCII, the record separator and braces: the text must come back unit for unit.
std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

// The emoji is one character, four UTF-8 bytes and two UTF-16 units, so code that confuses these
// counts fails the round trip.
const std::string kLevelText = "Ground|0|0|0$Player|1|1|0$Goal|2|1|0{\"é\"}·ñ€😀";

TEST_F(MySerializeTest, SavedLevelIsScrambledAndLoadsBackExactly) {
  ASSERT_TRUE(MySerialize::SaveXML(world(), "Castle", kLevelText));
  EXPECT_TRUE(Exists("levelsEditorData"));
  EXPECT_TRUE(Exists("levelsEditorImg"));
  EXPECT_TRUE(MySerialize::LevelExist(world(), "Castle"));

  // Decodes the file with SceneData instead of LoadXML, because a save and a load that both left
  // out the scrambling would still agree with each other.
  const auto stored = SceneData::Deserialize(Bytes("levelsEditorData/Castle.sav"));
  ASSERT_TRUE(stored.ok()) << stored.error();
  const std::u16string plain = Utf8ToUtf16(kLevelText);
  // Must stop the test on a mismatch, since the loop indexes the stored text by the plain text's
  // length.
  ASSERT_EQ(stored->sceneInfo->size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    // The subtraction is done in int and the cast wraps it modulo 65536, so it holds even where
    // adding overflowed a unit. With an addend of 0x20, say, 0xFFF0 is stored as 0x0010, and
    // 0x0010 - 0xFFF0 wraps back to 0x20.
    EXPECT_EQ(static_cast<char16_t>((*stored->sceneInfo)[i] - plain[i]), kSceneDataScrambleAddend);
  }
  EXPECT_EQ(MySerialize::LoadXML(world(), "Castle"), kLevelText);
  EXPECT_FALSE(LoggedAt(LogLevel::Warning));
}

TEST_F(MySerializeTest, SavingAgainReplacesTheLevel) {
  ASSERT_TRUE(MySerialize::SaveXML(world(), "Castle", "first"));
  ASSERT_TRUE(MySerialize::SaveXML(world(), "Castle", "second"));
  EXPECT_EQ(MySerialize::LoadXML(world(), "Castle"), "second");
  EXPECT_EQ(LevelDataManager::GetExistingFiles(world()), std::vector<std::string>{"Castle"});
}

TEST_F(MySerializeTest, MissingLevelLoadsAsEmptyTextQuietly) {
  EXPECT_EQ(MySerialize::LoadXML(world(), "Nowhere"), "");
  EXPECT_FALSE(MySerialize::LevelExist(world(), "Nowhere"));
  // Stricter than looking for warnings: a level that is not there may log nothing at any level.
  EXPECT_TRUE(log().Captured().empty());
}

TEST_F(MySerializeTest, DamagedLevelFilesLoadAsEmptyTextWithAWarning) {
  ASSERT_TRUE(MySerialize::SaveXML(world(), "Good", kLevelText));
  for (const auto& damaged : test::DamagedFiles(Bytes("levelsEditorData/Good.sav"))) {
    SCOPED_TRACE(damaged.what);
    log().ClearCaptured();
    Put("levelsEditorData/Bad.sav", damaged.bytes);
    EXPECT_EQ(MySerialize::LoadXML(world(), "Bad"), "");
    EXPECT_TRUE(LoggedAt(LogLevel::Warning));
  }
}

TEST_F(MySerializeTest, AbsentTextInAFileLoadsAsEmpty) {
  ASSERT_TRUE(files_.CreateFolder("levelsEditorData", log()));
  // A default SceneData gives a well-formed file in which no text was set. It loads as empty like
  // a damaged one, but without the warning.
  ASSERT_TRUE(files_.WriteBytes("levelsEditorData/Blank.sav", SceneData().Serialize(), log()));
  EXPECT_EQ(MySerialize::LoadXML(world(), "Blank"), "");
  EXPECT_FALSE(LoggedAt(LogLevel::Warning));
}

TEST_F(MySerializeTest, DeleteRemovesBothFilesAndToleratesMissingOnes) {
  ASSERT_TRUE(MySerialize::SaveXML(world(), "Castle", kLevelText));
  // SaveXML stores only the text, so the picture is put there by hand to give DeleteLevel a second
  // file to remove.
  Put("levelsEditorImg/Castle.png", "picture");
  MySerialize::DeleteLevel(world(), "Castle");
  EXPECT_FALSE(Exists("levelsEditorData/Castle.sav"));
  EXPECT_FALSE(Exists("levelsEditorImg/Castle.png"));
  MySerialize::DeleteLevel(world(), "Castle");
  EXPECT_FALSE(LoggedAt(LogLevel::Error));
}

TEST_F(MySerializeTest, FolderPathsEndInASeparatorAndExistAfterwards) {
  // Nothing has been saved in this test, so the folders checked below can only come from these two
  // calls.
  EXPECT_EQ(MySerialize::GetFilePath(world()), "levelsEditorData/");
  EXPECT_EQ(MySerialize::GetImgPath(world()), "levelsEditorImg/");
  EXPECT_TRUE(Exists("levelsEditorData"));
  EXPECT_TRUE(Exists("levelsEditorImg"));
}

// A name is exactly one file name: nothing may reach another folder or a hidden file, and
// nothing unprintable ends up in a file name.
TEST_F(MySerializeTest, NamesThatAreNotOneFileNameAreRefused) {
  // The last four names pin two separate limits. 101 letters "é" are only 202 bytes and fail on
  // the character count alone, while 81 and 61 characters are within that count and fail on bytes.
  // The explicit length of 10 keeps the embedded zero, where a plain literal would end at "nul".
  const std::string refused[] = {
      "",
      ".",
      "..",
      "../escape",
      "a/b",
      "a\\b",
      "/absolute",
      std::string("nul\0inside", 10),
      "tab\there",
      "line\nbreak",
      "delete\x7f",
      "c1 \xc2\x85 control",
      "broken \xff utf8",
      "overlong \xc0\xaf slash",
      "lone \xed\xa0\x80 surrogate",
      std::string(101, 'x'),
      Repeat("é", 101),
      Repeat("日", 81),  // 81 characters but 243 bytes: no file name with ".sav.tmp-XXXXXX"
      Repeat("😀", 61),   // 244 bytes
  };
  for (const std::string& name : refused) {
    // PrintToString escapes control characters and broken UTF-8, which would garble the trace if
    // printed raw.
    SCOPED_TRACE(testing::PrintToString(name));
    log().ClearCaptured();
    EXPECT_TRUE(MySerialize::LevelNameRefusal(name).has_value());
    EXPECT_FALSE(MySerialize::SaveXML(world(), name, kLevelText));
    EXPECT_TRUE(LoggedAt(LogLevel::Warning));
    EXPECT_EQ(MySerialize::LoadXML(world(), name), "");
    EXPECT_FALSE(MySerialize::LevelExist(world(), name));
    MySerialize::DeleteLevel(world(), name);
  }
  EXPECT_TRUE(LevelDataManager::GetExistingFiles(world()).empty());
  EXPECT_FALSE(std::filesystem::exists(folder_.parent_path() / "escape.sav"));
}

TEST_F(MySerializeTest, NamesTooLongInBytesForAFileSayWhy) {
  // 100 characters of three bytes each: the character limit allows it, so the message has to come
  // from the byte limit.
  const auto refusal = MySerialize::LevelNameRefusal(Repeat("日", 100));
  ASSERT_TRUE(refusal.has_value());
  EXPECT_NE(refusal->find("takes 300 bytes"), std::string::npos) << *refusal;
  EXPECT_NE(refusal->find("at most 240"), std::string::npos) << *refusal;
}

TEST_F(MySerializeTest, OrdinaryNamesAreKeptAsTyped) {
  // Names that sit just inside the rules: "..." passes though "." and ".." do not, and outer
  // spaces are kept.
  const std::string accepted[] = {
      "Castle",         "New Level",           "a..b",           "...", " spaced ",
      "Niveau élevé",   std::string(100, 'x'), Repeat("é", 100),  // two bytes each
      Repeat("日", 80),                                           // 240 bytes, the most
  };
  for (const std::string& name : accepted) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(MySerialize::LevelNameRefusal(name).has_value());
    // Each level holds its own name as text, so two names that ended up in one file would show on
    // loading or in the list below.
    ASSERT_TRUE(MySerialize::SaveXML(world(), name, name));
    EXPECT_EQ(MySerialize::LoadXML(world(), name), name);
  }
  // Both lists are sorted because the test relies on no particular listing order.
  auto listed = LevelDataManager::GetExistingFiles(world());
  std::vector<std::string> expected(std::begin(accepted), std::end(accepted));
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  EXPECT_FALSE(LoggedAt(LogLevel::Warning));
}

}  // namespace
}  // namespace jelly
