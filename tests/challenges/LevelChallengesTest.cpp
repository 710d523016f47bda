/*
 * Checks the reading and writing of a level's challenge file as JSON: challenges, tips and stage
 * data. Most tests parse text directly and compare fields, and the valid ones also go through
 * ToJson and back to show that nothing is lost. Bad input must give no value, and for parsed text
 * an error in the log as well. The last test covers loading from disk.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "challenges/LevelChallenges.h"
#include "platform/TempFolder.h"

namespace jelly::test {
namespace {

using Type = LevelLogros::LogrosType;

class LevelChallengesTest : public TempFolderTest {
 protected:
  // The file name is fixed, so a second call in the same test replaces the first file.
  std::filesystem::path Write(const std::string& text) {
    const auto file = folder_ / "LEVEL.json";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
};

// A type may be given by name or by number: 14 is read as SAND, and it is written back by name.
TEST_F(LevelChallengesTest, ReadsChallengesTipsAndFlagsAndWritesThemBack) {
  const auto read = LevelChallenges::Parse(
      R"({"firstLogroType":"MOVEMENTS","firstLogroValue":12,"secondLogroType":14,)"
      R"("secondLogroValue":3,"tipList":["TIP_SWIPE","TIP_ICE"],"enableTips":[true,false]})",
      log_);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->logros, (LevelLogros{Type::MOVEMENTS, 12, Type::SAND, 3}));
  EXPECT_EQ(read->tipList, (std::vector<std::string>{"TIP_SWIPE", "TIP_ICE"}));
  EXPECT_EQ(read->enableTips, (std::vector<bool>{true, false}));
  EXPECT_EQ(LevelChallenges::Parse(read->ToJson(), log_), read);
  EXPECT_NE(read->ToJson().find(R"("secondLogroType":"SAND")"), std::string::npos);
}

TEST_F(LevelChallengesTest, ReadsTheStageDataAndWritesItBack) {
  const auto read = LevelChallenges::Parse(
      R"({"tutorialHand":true,"cameraSize":6.5,"music":"forest","gem":[2,1,-3]})", log_);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->tutorialHand);
  EXPECT_EQ(read->cameraSize, 6.5f);
  EXPECT_EQ(read->music, "forest");
  EXPECT_EQ(read->gem, glm::ivec3(2, 1, -3));
  EXPECT_EQ(LevelChallenges::Parse(read->ToJson(), log_), read);
}

// A missing camera size or gem stays unset instead of becoming zero, so it can be told apart from
// one that was given.
TEST_F(LevelChallengesTest, LeftOutMembersTakeTheirDefaults) {
  const auto read = LevelChallenges::Parse(R"({"secondLogroType":"GEM"})", log_);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->logros, (LevelLogros{Type::NULL_LOGRO, 0, Type::GEM, 0}));
  EXPECT_TRUE(read->tipList.empty());
  EXPECT_TRUE(read->enableTips.empty());
  EXPECT_FALSE(read->tutorialHand);
  EXPECT_FALSE(read->cameraSize.has_value());
  EXPECT_FALSE(read->gem.has_value());
}

TEST_F(LevelChallengesTest, RefusesWhatIsNoChallengeFile) {
  // Most texts break a single rule, so a failure points to that rule. 4294967296 is 2 to the power
  // 32, which would turn into 0 if it were cut to 32 bits. A cameraSize of 4 has the right type
  // but is still refused.
  for (const char* text : {
           "",
           "[1,2]",
           R"({"firstLogroType":"MOVES"})",
           R"({"firstLogroType":17})",
           R"({"firstLogroType":-1})",
           R"({"firstLogroValue":2.5})",
           R"({"secondLogroValue":"3"})",
           R"({"secondLogroValue":4294967296})",
           R"({"tipList":"TIP"})",
           R"({"tipList":[1]})",
           R"({"enableTips":[1]})",
           R"({"firstLogroType":"GEM")",
           R"({"tutorialHand":1})",
           R"({"cameraSize":4})",
           R"({"cameraSize":"big"})",
           R"({"music":3})",
           R"({"gem":[1,2]})",
           R"({"gem":[1,2,3.5]})",
           R"({"gem":{"x":1}})",
       }) {
    SCOPED_TRACE(text);
    // Errors from the text before must not count for this one.
    log_.ClearCaptured();
    EXPECT_FALSE(LevelChallenges::Parse(text, log_).has_value());
    EXPECT_TRUE(Logged(LogLevel::Error));
  }
}

TEST_F(LevelChallengesTest, LoadsAFileAndRefusesMissingOrHugeOnes) {
  const auto file = Write(R"({"firstLogroType":"TIMER","firstLogroValue":30})");
  const auto read = LevelChallenges::Load(file, log_);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->logros.firstLogroType, Type::TIMER);
  EXPECT_EQ(read->logros.firstLogroValue, 30);

  EXPECT_FALSE(LevelChallenges::Load(folder_ / "missing.json", log_).has_value());
  EXPECT_FALSE(LevelChallenges::Load(folder_, log_).has_value()) << "a folder";
  // The text is well-formed JSON, and the filler alone is as long as the limit, so the 16
  // characters around it take the file over. Its size is the reason for the refusal.
  const auto huge =
      Write("{\"tipList\":[\"" + std::string(LevelChallenges::kMaxFileBytes, 'x') + "\"]}");
  EXPECT_FALSE(LevelChallenges::Load(huge, log_).has_value());
}

}  // namespace
}  // namespace jelly::test
