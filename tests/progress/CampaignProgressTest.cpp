/*
 * Drives the campaign's load, save, unlock and delete functions through real save files and checks
 * the campaign in memory, the bytes on disk and the log. A case loads a campaign, changes the one
 * the world holds through live(), saves or unlocks, and then asks Reloaded() what a restarted game
 * finds in the file. Unlocked world ids reach unlocked_ through a listener, which Reloaded()
 * clears and registers again. The damage cases separate two outcomes: contents that make no sense
 * are copied aside and replaced, while a file that cannot be read is left alone. The last case
 * uses a bare engine world without platform services.
 */
#include <limits>
#include <string>
#include <vector>

#include "levelfiles/PlayerFilesFixture.h"
#include "platform/ReadFailures.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "serial/CampaignProgressStream.h"
#include "serial/SceneData.h"

namespace jelly::progress {
namespace {

using Progress = UpdateWorldSaveProgres;

// Spelled exactly as the progress code writes it. With another spelling here, Exists, Bytes and
// Put would work on a file that the game does not touch.
constexpr const char* kCampaignFile = "saveProgress/campaingProgress.sav";
constexpr const char* kDamagedFile = "saveProgress/campaingProgress.sav.damaged";

// Adds an unlock recorder to the player files fixture. It listens from construction on, so a case
// that never restarts needs no setup of its own.
class CampaignProgressTest : public test::PlayerFilesTest {
 protected:
  CampaignProgressTest() { ListenForUnlocks(); }

  // The lambda keeps this, so the listener is good only while the fixture lives. Ids are appended
  // in the order they are reported, which the hard world case compares.
  void ListenForUnlocks() {
    Progress::SetWorldUnlockedListener(world(), [this](int id) { unlocked_.push_back(id); });
  }
  // A reference to the world's own campaign, not a copy: what a test assigns through it is what
  // SaveCampaignProgress writes.
  CampaignProgress& live() { return Progress::campaignProgress(world()); }
  // The campaign as a fresh start of the game reads it from the file.
  CampaignProgress Reloaded() {
    // The restart comes before the read, so values changed in memory but never saved cannot show
    // up in the result.
    Restart();
    unlocked_.clear();
    ListenForUnlocks();
    // Returns what was read. A case that wants to go on playing from it calls LoadCampaignProgress
    // first, as ForestLevel24UnlocksIceOnce does.
    return Progress::ReadCampaignProgress(world());
  }
  static void ExpectNewCampaign(const CampaignProgress& campaign) {
    // Guards the indexing below. A failed ASSERT leaves just this helper, so the calling test
    // still runs on.
    ASSERT_EQ(campaign.worldsList.size(), 6u);
    for (int id = 0; id < 6; ++id) {
      EXPECT_EQ(campaign.worldsList[id].worldID, id);
      // A lastLevel of 0 means the world is still closed; forest alone starts with level 1 open.
      EXPECT_EQ(campaign.worldsList[id].lastLevel, id == 0 ? 1 : 0);
      EXPECT_EQ(campaign.worldsList[id].unlockedStars.size(), 24u);
    }
    EXPECT_EQ(campaign.lastLevelUnlocked, 1);
    EXPECT_EQ(campaign.GetAllStars(), 0);
  }

  std::vector<int> unlocked_;
};

// A missing file is an ordinary first start: the new campaign is written at once, and no warning
// is logged for it.
TEST_F(CampaignProgressTest, FirstStartWritesANewCampaign) {
  Progress::LoadCampaignProgress(world());
  ExpectNewCampaign(live());
  EXPECT_EQ(settings_->GetString("LAST_LEVEL"), "forestlevels_0");
  EXPECT_TRUE(Exists(kCampaignFile));
  ExpectNewCampaign(Reloaded());
  EXPECT_FALSE(LoggedAt(LogLevel::Warning));
}

TEST_F(CampaignProgressTest, StarsAndUnlocksSurviveARestart) {
  Progress::LoadCampaignProgress(world());
  // Inside this namespace World is the campaign's record of one world; the engine's world has to
  // be written jelly::World.
  World& forest = *Progress::GetWorld(world(), 0);
  forest.lastLevel = 24;
  forest.unlockedStars[0] = {true, true, false};
  forest.unlockedStars[23] = {true, false, true};
  Progress::GetWorld(world(), "desert")->unlockedStars[5] = {false, false, true};
  live().worldsList[1].lastLevel = 7;
  live().lastLevelUnlocked = 31;
  ASSERT_TRUE(Progress::SaveCampaignProgress(world()));
  // A copy taken before the restart, to have something to compare the reloaded campaign with.
  const CampaignProgress saved = live();

  const CampaignProgress reloaded = Reloaded();
  ASSERT_EQ(reloaded.worldsList.size(), 6u);
  for (int id = 0; id < 6; ++id) {
    EXPECT_EQ(reloaded.worldsList[id].worldID, id);
    EXPECT_EQ(reloaded.worldsList[id].lastLevel, saved.worldsList[id].lastLevel) << id;
    EXPECT_EQ(reloaded.worldsList[id].unlockedStars, saved.worldsList[id].unlockedStars) << id;
  }
  EXPECT_EQ(reloaded.lastLevelUnlocked, 31);
  // Two stars on forest level 1, two on forest level 24 and one on desert level 6 make 5.
  EXPECT_EQ(reloaded.GetAllStars(), 5);
  EXPECT_TRUE(reloaded.worldsList[0].CompletedWorld());
}

// 6 worlds x 24 levels x 3 stars = 432. The loops resize nothing, so the total also shows that a
// default campaign already has all its worlds and levels.
TEST_F(CampaignProgressTest, AllStarsCountTo432) {
  CampaignProgress campaign;
  EXPECT_EQ(campaign.GetAllStars(), 0);
  for (World& w : campaign.worldsList) {
    for (auto& level : w.unlockedStars) {
      level = {true, true, true};
    }
  }
  EXPECT_EQ(campaign.GetAllStars(), 432);
}

// The player's only copy of their progress is never written over without being kept.
TEST_F(CampaignProgressTest, UnreadableCampaignIsKeptAsideBeforeANewOneStarts) {
  Progress::LoadCampaignProgress(world());
  // Makes the good file differ from a new campaign, so progress that leaked out of a damaged file
  // would fail ExpectNewCampaign.
  live().worldsList[0].lastLevel = 9;
  ASSERT_TRUE(Progress::SaveCampaignProgress(world()));
  const auto good = Bytes(kCampaignFile);

  const auto asText = [](const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
  };
  // From here on the containers are well formed and only the campaign inside is unacceptable, so
  // the checks on the record itself are reached.
  CampaignProgressData fiveWorlds{{WorldData{}, WorldData{}, WorldData{}, WorldData{}, WorldData{}},
                                  1};
  // Gives each world its full 24 levels, leaving the missing sixth world as the one thing wrong.
  for (auto& w : fiveWorlds.worldsList) {
    w.unlockedStars.resize(24);
  }
  CampaignProgressData shortWorld = fiveWorlds;
  shortWorld.worldsList.push_back(WorldData{5, 0, 0, std::vector<LevelStars>(23), 24});
  auto cases = test::DamagedFiles(good);
  cases.push_back({"another root object", asText(SceneData(u"{}").Serialize())});
  cases.push_back({"five worlds", asText(CampaignProgressStream::Serialize(fiveWorlds))});
  cases.push_back({"a world of 23 levels", asText(CampaignProgressStream::Serialize(shortWorld))});
  // The next unlock would overflow it.
  CampaignProgressData atLimit = fiveWorlds;
  // The sixth world is whole here, so the unlock count alone makes the file unreadable: 2147483647
  // + 1 does not fit in 32 bits.
  atLimit.worldsList.push_back(WorldData{5, 0, 0, std::vector<LevelStars>(24), 24});
  atLimit.lastLevelUnlocked = std::numeric_limits<std::int32_t>::max();
  cases.push_back(
      {"an unlock count at the 32-bit limit", asText(CampaignProgressStream::Serialize(atLimit))});
  for (const auto& damaged : cases) {
    SCOPED_TRACE(damaged.what);
    Put(kCampaignFile, damaged.bytes);
    Restart();
    // Any value other than the first forest level will do; the check after the load then proves
    // that LAST_LEVEL was reset.
    settings_->SetString("LAST_LEVEL", "icelevels_3");
    Progress::LoadCampaignProgress(world());

    ExpectNewCampaign(live());
    const auto kept = Bytes(kDamagedFile);
    // Compared with this case's own bytes, so a copy left by the case before does not pass for a
    // new one.
    EXPECT_EQ(std::string(kept.begin(), kept.end()), damaged.bytes);
    // One warning has to name both the unreadable file and the place its contents went to.
    bool warned = false;
    for (const auto& line : log().Captured()) {
      warned |= line.level == LogLevel::Warning &&
                line.text.find(kDamagedFile) != std::string::npos &&
                line.text.find("campaingProgress.sav cannot be read") != std::string::npos;
    }
    EXPECT_TRUE(warned);
    EXPECT_EQ(settings_->GetString("LAST_LEVEL"), "forestlevels_0");
    // The new campaign has also replaced the damaged file, not just the campaign in memory.
    ExpectNewCampaign(Reloaded());
  }
}

// A read that fails says nothing of what the file holds: the run plays on a new campaign in
// memory and never writes over the file, whatever it unlocks.
TEST_F(CampaignProgressTest, CampaignThatCannotBeReadIsNeverWrittenOver) {
  Progress::LoadCampaignProgress(world());
  live().worldsList[0].lastLevel = 9;
  ASSERT_TRUE(Progress::SaveCampaignProgress(world()));
  const auto good = Bytes(kCampaignFile);
  for (const test::ReadFailure& failure : test::ReadFailures()) {
    SCOPED_TRACE(failure.name);
    Restart();
    test::MakeUnreadable(files_, files_.root() / kCampaignFile, failure);
    Progress::LoadCampaignProgress(world());
    ExpectNewCampaign(live());
    // A failed read is logged as an error, whereas damaged contents get a warning.
    bool told = false;
    for (const auto& line : log().Captured()) {
      told |= line.level == LogLevel::Error &&
              line.text.find("campaingProgress.sav cannot be read") != std::string::npos;
    }
    EXPECT_TRUE(told);
    // Opening a world normally saves by itself, so the unlock is tried as well as the explicit
    // save; neither may reach the file.
    Progress::UnlockWorld(world(), 1);
    EXPECT_FALSE(Progress::SaveCampaignProgress(world()));
    EXPECT_FALSE(Exists(kDamagedFile));

    // Undoes both ways a file is made unreadable, the fault in files_ and the permissions, before
    // Bytes and Reloaded need to read it.
    files_.SetReadFault({});
    ::chmod((files_.root() / kCampaignFile).c_str(), 0644);
    EXPECT_EQ(Bytes(kCampaignFile), good);
    EXPECT_EQ(Reloaded().worldsList[0].lastLevel, 9);
  }
}

// Keeping the copy is a condition for overwriting: when it fails, the new campaign stays in memory
// and the damaged bytes stay where they are.
TEST_F(CampaignProgressTest, CampaignThatCannotBeKeptAsideIsNotOverwritten) {
  Put(kCampaignFile, "damaged");
  // A folder where the copy should go makes the copy fail.
  ASSERT_TRUE(files_.CreateFolder(std::string(kDamagedFile) + "/x", log()));
  Progress::LoadCampaignProgress(world());
  ExpectNewCampaign(live());
  const auto still = Bytes(kCampaignFile);
  EXPECT_EQ(std::string(still.begin(), still.end()), "damaged");
  EXPECT_TRUE(LoggedAt(LogLevel::Error));
}

TEST_F(CampaignProgressTest, ResetDeletesTheFileAndStartsAfresh) {
  Progress::LoadCampaignProgress(world());
  live().worldsList[2].lastLevel = 4;
  ASSERT_TRUE(Progress::SaveCampaignProgress(world()));
  // Deleting removes the file and writes nothing in its place; starting the new campaign is a
  // separate call.
  Progress::DeleteCampaignProgressFile(world());
  EXPECT_FALSE(Exists(kCampaignFile));
  Progress::StartNewCampaignProgress(world());
  ExpectNewCampaign(Reloaded());
  EXPECT_FALSE(log().Contains("El archivo no ha podido ser borrado!"));
}

TEST_F(CampaignProgressTest, FileThatCannotBeDeletedIsReported) {
  // A folder with something in it stands under the file's name, so removing that path fails.
  ASSERT_TRUE(files_.CreateFolder(std::string(kCampaignFile) + "/stuck", log()));
  Progress::DeleteCampaignProgressFile(world());
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "El archivo no ha podido ser borrado!"));
}

// --- Unlocking ---

TEST_F(CampaignProgressTest, FinishingTheNewestLevelOpensTheNextWithoutSaving) {
  Progress::LoadCampaignProgress(world());
  const auto saved = Bytes(kCampaignFile);
  // Level 1 is the newest in forest, so finishing it moves both counters from 1 to 2. No world
  // opens, and the file keeps its old bytes until someone saves.
  Progress::UnlockNextLevel(world(), 0);
  EXPECT_EQ(live().worldsList[0].lastLevel, 2);
  EXPECT_EQ(live().lastLevelUnlocked, 2);
  EXPECT_EQ(Bytes(kCampaignFile), saved);
  EXPECT_TRUE(unlocked_.empty());
}

TEST_F(CampaignProgressTest, ForestLevel24UnlocksIceOnce) {
  Progress::LoadCampaignProgress(world());
  // Forest has no level 25, so finishing level 24 opens ice at level 1 instead. Unlike desert
  // below, this needs no star on level 24.
  live().worldsList[0].lastLevel = 24;
  Progress::UnlockNextLevel(world(), 0);
  EXPECT_EQ(live().worldsList[0].lastLevel, 24);
  EXPECT_EQ(live().worldsList[1].lastLevel, 1);
  EXPECT_EQ(live().lastLevelUnlocked, 2);
  EXPECT_EQ(unlocked_, std::vector<int>{1});
  // Read back without a call to SaveCampaignProgress: opening a world writes the campaign itself.
  EXPECT_EQ(Reloaded().worldsList[1].lastLevel, 1);

  Progress::LoadCampaignProgress(world());
  // Ice is already open, so replaying forest level 24 neither reports it again nor raises the
  // count.
  Progress::UnlockNextLevel(world(), 0);
  EXPECT_EQ(live().worldsList[1].lastLevel, 1);
  EXPECT_EQ(live().lastLevelUnlocked, 2);
  EXPECT_TRUE(unlocked_.empty());
}

TEST_F(CampaignProgressTest, CompletedDesertUnlocksTheHardWorldsOnce) {
  Progress::LoadCampaignProgress(world());
  // Reaching desert level 24 is not enough; the hard worlds wait for a star on it, which is index
  // 23 below.
  live().worldsList[2].lastLevel = 24;
  Progress::UnlockNextLevel(world(), 2);
  EXPECT_TRUE(unlocked_.empty());
  EXPECT_EQ(live().worldsList[3].lastLevel, 0);

  live().worldsList[2].unlockedStars[23][0] = true;
  Progress::UnlockNextLevel(world(), 2);
  EXPECT_EQ(unlocked_, (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(log().Contains(LogLevel::Info, "Unlock hard mode."));
  for (int hard = 3; hard < 6; ++hard) {
    EXPECT_EQ(live().worldsList[hard].lastLevel, 1);
  }
  // Each of the three hard worlds adds one unlocked level: 1 + 3 = 4.
  EXPECT_EQ(live().lastLevelUnlocked, 4);

  unlocked_.clear();
  Progress::UnlockNextLevel(world(), 2);
  EXPECT_TRUE(unlocked_.empty());
  EXPECT_EQ(live().lastLevelUnlocked, 4);
  EXPECT_EQ(Reloaded().worldsList[5].lastLevel, 1);
}

// World 5 is the last one and has nothing after it, so even a completed level 24 opens nothing and
// the count stays at 1.
TEST_F(CampaignProgressTest, LastLevelOfAHardWorldChangesNothing) {
  Progress::LoadCampaignProgress(world());
  live().worldsList[5].lastLevel = 24;
  live().worldsList[5].unlockedStars[23][0] = true;
  Progress::UnlockNextLevel(world(), 5);
  EXPECT_TRUE(unlocked_.empty());
  EXPECT_EQ(live().worldsList[5].lastLevel, 24);
  EXPECT_EQ(live().lastLevelUnlocked, 1);
}

TEST_F(CampaignProgressTest, UnknownWorldsAreRefused) {
  Progress::LoadCampaignProgress(world());
  // Valid ids run from 0 to 5, so 6 and -1 lie just outside either end. GetWorld takes short names
  // such as "desert", hence no world for "forestlevels".
  Progress::UnlockNextLevel(world(), 6);
  Progress::UnlockWorld(world(), -1);
  EXPECT_EQ(Progress::GetWorld(world(), 6), nullptr);
  EXPECT_EQ(Progress::GetWorld(world(), "forestlevels"), nullptr);
  EXPECT_TRUE(unlocked_.empty());
  EXPECT_TRUE(LoggedAt(LogLevel::Error));
}

}  // namespace
}  // namespace jelly::progress

namespace jelly::progress {
namespace {

// Without the services the campaign lives in memory: loading and unlocking still work, a world's
// own file reads as fresh, and saving returns false instead of failing hard.
TEST(CampaignWithoutPlatform, StartsInMemoryAndReportsTheMissingServices) {
  jelly::World game;
  game.log().SetEcho(false);
  game.log().StartCapture();
  UpdateWorldSaveProgres::LoadCampaignProgress(game);
  EXPECT_EQ(UpdateWorldSaveProgres::campaignProgress(game).worldsList[0].lastLevel, 1);
  UpdateWorldSaveProgres::UnlockWorld(game, 1);
  EXPECT_EQ(UpdateWorldSaveProgres::GetWorld(game, 1)->lastLevel, 1);
  EXPECT_EQ(UpdateWorldSaveProgres::ReadProgresion(game, 0).lastLevel, 1);
  EXPECT_FALSE(UpdateWorldSaveProgres::SaveCampaignProgress(game));
  EXPECT_FALSE(game.log().Captured().empty());
}

}  // namespace
}  // namespace jelly::progress
