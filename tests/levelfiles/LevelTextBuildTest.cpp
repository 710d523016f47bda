/*
 * Builds stages from level texts and checks the order of the passes, the text written back and the
 * errors. In such a text $ parts the records, and % parts a template path from its field list. The
 * templates registered by the fixture attach a record class that notes each pass in one list
 * shared by all records, so a test can read the order across the whole stage.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "levelfiles/LevelDataManager.h"
#include "levelfiles/PrefabInfo.h"

namespace jelly {
namespace {

using Calls = std::vector<std::string>;

// A record that notes every pass it goes through; its field list is any text but "bad".
class NotingInfo : public PrefabInfo {
 public:
  NotingInfo(std::string path, std::shared_ptr<Calls> calls)
      : PrefabInfo(std::move(path)), calls_(std::move(calls)) {}

  // Returns the text set last, unchanged, so a stage written back can be compared with the text it
  // was built from.
  std::string GetInfo() override { return info_; }
  LevelTextError SetInfo(std::string_view info) override {
    // Stored and noted before the refusal, so a refused record still leaves its set entry in the
    // list.
    info_ = info;
    calls_->push_back("set " + info_);
    if (info == "bad") {
      return std::string("refused");
    }
    return std::nullopt;
  }
  // The first word of an entry names the pass; the failure tests tell the passes apart by it.
  void Fix() override { calls_->push_back("fix " + info_); }
  void FixPlay() override { calls_->push_back("play " + info_); }

 private:
  // Shared with the fixture, so the notes remain when the records are destroyed.
  std::shared_ptr<Calls> calls_;
  std::string info_;
};

class LevelTextBuildTest : public ::testing::Test {
 protected:
  LevelTextBuildTest() {
    world.log().SetEcho(false);
    world.log().StartCapture();
    for (const char* path : {"Test/A", "Test/Copy(2)"}) {
      // Both captures are copies, because the builder is called long after the constructor has
      // returned.
      world.templates().Register(path, [calls = calls, path = std::string(path)](GameObject& root) {
        root.AddComponent<NotingInfo>(path, calls);
      });
    }
    // A template without a record component, for the failure case that needs one.
    world.templates().Register("Test/Plain", [](GameObject&) {});
  }

  LevelDataManager::BuildResult Build(std::string_view text, bool play = false) {
    return LevelDataManager::LoadDataLevel(world, text, play);
  }

  // Removes every built record object.
  void ClearStage() {
    for (PrefabInfo* info : world.FindObjectsOfType<PrefabInfo>()) {
      // Destroyed at once, so that the next build or count finds none of the old records.
      world.DestroyImmediate(info->gameObject());
    }
  }

  World world;
  // Declared after world and so destroyed before it; the shared pointers in the templates and
  // records keep the list alive until they go.
  std::shared_ptr<Calls> calls = std::make_shared<Calls>();
};

TEST_F(LevelTextBuildTest, EmptyTextBuildsNothing) {
  // Compared afterwards, so that an empty text is shown to add no object of any kind.
  const std::size_t before = world.objectCount();
  const auto result = Build("", true);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.created, 0u);
  EXPECT_EQ(world.objectCount(), before);
  EXPECT_EQ(LevelDataManager::GetLevelData(world), "");
}

TEST_F(LevelTextBuildTest, PassesRunOverAllRecordsInRecordOrder) {
  ASSERT_TRUE(Build("Test/A%1$Test/A%2").ok());
  // Every record has its fields before the first fix-up runs, so a fix-up can count on the others
  // being set.
  EXPECT_EQ(*calls, (Calls{"set 1", "set 2", "fix 1", "fix 2"}));
  calls->clear();
  const auto result = Build("Test/A%3$Test/A%4", true);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.created, 2u);
  // Records 1 and 2 are still on the stage, but no pass visits them again: the fix-ups cover only
  // the records of this build.
  EXPECT_EQ(*calls, (Calls{"set 3", "set 4", "fix 3", "fix 4", "play 3", "play 4"}));
}

TEST_F(LevelTextBuildTest, StageWritesBackRecordByRecordInSceneOrder) {
  // The second record has an empty field list, and its % has to survive the way back.
  ASSERT_TRUE(Build("Test/A%TRANSLATE,1,2,3/$Test/A%$Test/A%x").ok());
  EXPECT_EQ(LevelDataManager::GetLevelData(world), "Test/A%TRANSLATE,1,2,3/$Test/A%$Test/A%x");
  // Objects switched off (the undo stack hides deleted ones so) are not part of the level.
  world.FindObjectsOfType<NotingInfo>()[1]->gameObject().SetActive(false);
  // The middle record goes together with its separator, so no empty record is left between the
  // others.
  EXPECT_EQ(LevelDataManager::GetLevelData(world), "Test/A%TRANSLATE,1,2,3/$Test/A%x");
}

// Texts saved by other editors: a byte-order mark, blanks and line ends (LF or CRLF) at the
// ends and around the record separators reach no record.
TEST_F(LevelTextBuildTest, BlanksAroundRecordsAndAByteOrderMarkArePassedOver) {
  for (const char* text : {"Test/A%1$Test/A%2\n", "\xEF\xBB\xBFTest/A%1$Test/A%2",
                           "Test/A%1\r\n$\r\nTest/A%2\r\n", " \tTest/A%1 $ Test/A%2\n\n"}) {
    calls->clear();
    EXPECT_TRUE(Build(text).ok()) << text;
    EXPECT_EQ(*calls, (Calls{"set 1", "set 2", "fix 1", "fix 2"})) << text;
    ClearStage();
  }
  // A mark and a line end alone count as an empty text, not as one empty record, which would be an
  // error.
  EXPECT_TRUE(Build("\xEF\xBB\xBF\r\n").ok());
  EXPECT_EQ(world.FindObjectsOfType<PrefabInfo>().size(), 0u);
}

TEST_F(LevelTextBuildTest, RefusesMoreRecordsThanAnyStageHoldsBeforeBuildingAny) {
  std::string text = "Test/A%1";
  // Starts at 1 because the text already holds one record, so it ends up with exactly kMaxRecords
  // of them.
  for (std::size_t i = 1; i < LevelDataManager::kMaxRecords; ++i) {
    text += "$Test/A%1";
  }
  ASSERT_TRUE(Build(text).ok());
  ClearStage();
  const auto result = Build(text + "$Test/A%1");
  ASSERT_FALSE(result.ok());
  // One record over the limit of 10000, and the message gives the count found.
  EXPECT_NE(result.error->find("10001 records refused"), std::string::npos) << *result.error;
  EXPECT_EQ(result.created, 0u);
  EXPECT_TRUE(world.FindObjectsOfType<PrefabInfo>().empty());
}

TEST_F(LevelTextBuildTest, InstancesAreNamedWithoutCopyMarks) {
  // The object takes the last part of the path without the number in brackets: Test/Copy(2)
  // becomes Copy.
  ASSERT_TRUE(Build("Test/Copy(2)%1").ok());
  EXPECT_NE(world.Find("Copy"), nullptr);
}

struct FailureCase {
  const char* name;
  const char* text;
  const char* message;  // part of the error
  std::size_t created;  // objects left behind
};

class LevelTextFailureTest : public LevelTextBuildTest,
                             public ::testing::WithParamInterface<FailureCase> {};

// The first failing record stops the build: what was created stays, no later record is read,
// and neither fix-up pass runs. The caller and the log get the same error.
TEST_P(LevelTextFailureTest, StopsTheBuildWithAnError) {
  const FailureCase& c = GetParam();
  // Built for play, so that both fix-up passes would show in the list if the build went on.
  const auto result = Build(c.text, true);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error->find(c.message), std::string::npos) << *result.error;
  // A refused record is counted too, as its object exists before its fields are read:
  // RecordRefused leaves 2 objects, UnknownTemplate only 1.
  EXPECT_EQ(result.created, c.created);
  EXPECT_EQ(world.FindObjectsOfType<PrefabInfo>().size(), c.created);
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, *result.error));
  for (const std::string& call : *calls) {
    // Searching backwards from position 0 matches only at the start of the text.
    EXPECT_EQ(call.rfind("set ", 0), 0u) << call;
  }
}

// Records are numbered from 1 in the messages. An empty record, also one after a trailing $, is
// reported as a missing template with an empty name, not as a missing %.
INSTANTIATE_TEST_SUITE_P(
    Failures, LevelTextFailureTest,
    ::testing::Values(
        FailureCase{"UnknownTemplate", "Test/A%1$Prefabs/Editor/Nothing%2$Test/A%3",
                    "record 2: no template \"Prefabs/Editor/Nothing\"", 1},
        FailureCase{"RecordRefused", "Test/A%1$Test/A%bad$Test/A%3",
                    "record 2: \"Test/A\": refused", 2},
        FailureCase{"TemplateWithoutRecord", "Test/Plain%1", "\"Test/Plain\" holds no level record",
                    0},
        FailureCase{"NoFieldSeparator", "Test/A%1$Test/A", "no '%' after the template path", 1},
        FailureCase{"EmptyRecord", "Test/A%1$$Test/A%2", "record 2: no template \"\"", 1},
        FailureCase{"TrailingSeparator", "Test/A%1$", "record 2: no template \"\"", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTextBuildTest, ContainersAreMadeOnceUnderTheStageRoot) {
  GameObject& root = LevelDataManager::CreateContainers(world);
  EXPECT_EQ(root.name(), "LevelObjects");
  // Counted after the first call, so any object added by the second one shows.
  const std::size_t count = world.objectCount();
  EXPECT_EQ(&LevelDataManager::CreateContainers(world), &root);
  EXPECT_EQ(world.objectCount(), count);
  for (const char* name :
       {"GroundContainer", "RampContainer", "IceContainer", "MobileCubesContainer",
        "StoneButtonsContainer", "TeleportContainer", "LaserContainer", "SandCubesContainer",
        "StalactiteContainer", "DesertSpikesContainer"}) {
    const GameObject* container = world.Find(name);
    ASSERT_NE(container, nullptr) << name;
    EXPECT_EQ(container->transform().parent(), &root.transform()) << name;
  }
}

}  // namespace
}  // namespace jelly
