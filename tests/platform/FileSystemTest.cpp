/*
 * Exercises file access confined to a root folder, on real files in a temporary folder. Paths are
 * given relative to the root, and calls report failure through their result and the log they are
 * handed. The tests cover ordinary use, files that exist but cannot be read, the rotation of
 * damaged copies, and paths that lead out of the root. The log is shared within a test, so loops
 * clear it before they expect a new error.
 */
#include "platform/FileSystem.h"

#include <fstream>

#include "TempFolder.h"
#include "platform/ReadFailures.h"

namespace jelly {
namespace {

class FileSystemTest : public test::TempFolderTest {
 protected:
  // The root is one level below the temporary folder, which leaves room for tests to put things
  // outside it. The base class sets folder_ first, so it can be used here; the data folder itself
  // is only created in SetUp.
  FileSystem files_{folder_ / "data"};

  void SetUp() override { std::filesystem::create_directory(folder_ / "data"); }
};

TEST_F(FileSystemTest, WritesReadsListsAndDeletesInsideTheRoot) {
  // Creates the missing parent levelsEditorData as well, which the writes below rely on.
  ASSERT_TRUE(files_.CreateFolder("levelsEditorData/nested", log_));
  const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
  ASSERT_TRUE(files_.WriteBytes("levelsEditorData/b.sav", bytes, log_));
  ASSERT_TRUE(files_.WriteText("levelsEditorData/a.sav", "text", log_));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "data" / "levelsEditorData" / "a.sav"));

  EXPECT_EQ(files_.ReadBytes("levelsEditorData/b.sav", log_), bytes);
  EXPECT_EQ(files_.ReadText("levelsEditorData/a.sav", log_), "text");
  // The listing is sorted by name, though b.sav was written first, and it includes folders.
  EXPECT_EQ(files_.ListFolder("levelsEditorData", log_),
            (std::vector<std::string>{"a.sav", "b.sav", "nested"}));
  EXPECT_EQ(files_.ListFolder("", log_), std::vector<std::string>{"levelsEditorData"});

  EXPECT_TRUE(files_.Delete("levelsEditorData/a.sav", log_));
  EXPECT_FALSE(files_.Exists("levelsEditorData/a.sav", log_));
  EXPECT_TRUE(files_.Exists("levelsEditorData/b.sav", log_));
  EXPECT_FALSE(Logged(LogLevel::Error));
}

// A file that is there but cannot be read is not a missing one, and nothing may write over what
// it holds until it is deleted.
TEST_F(FileSystemTest, FileThatCannotBeReadIsToldApartAndHeld) {
  for (const test::ReadFailure& failure : test::ReadFailures()) {
    SCOPED_TRACE(failure.name);
    // A new object for each failure, so that no hold is carried over from the previous round.
    FileSystem files(folder_ / "data");
    ASSERT_TRUE(files.WriteText("progress.sav", "all of it", log_));
    test::MakeUnreadable(files, folder_ / "data" / "progress.sav", failure);
    // Leaves only what Read logs, so the error expected below must come from it.
    log_.ClearCaptured();

    const FileSystem::ReadResult read = files.Read("progress.sav", log_);
    EXPECT_EQ(read.status, FileSystem::ReadResult::Status::Failed);
    EXPECT_FALSE(read.error.empty());
    EXPECT_TRUE(Logged(LogLevel::Error));
    EXPECT_EQ(files.ReadText("progress.sav", log_), std::nullopt);
    // The failed read puts a hold on the path, so these defaults cannot replace contents nobody
    // has seen.
    EXPECT_FALSE(files.WriteText("progress.sav", "defaults", log_));
    // Both ways of making the file unreadable are undone, whichever one this round used.
    files.SetReadFault({});
    ::chmod((folder_ / "data" / "progress.sav").c_str(), 0644);
    // Still refused although the file is readable again: the hold lasts until a delete or a
    // complete read.
    EXPECT_FALSE(files.WriteText("progress.sav", "defaults", log_));
    // Deleting it on purpose (a reset) leaves nothing to keep; so does reading it whole.
    EXPECT_TRUE(files.Delete("progress.sav", log_));
    EXPECT_TRUE(files.WriteText("progress.sav", "all of it", log_));
    test::MakeUnreadable(files, folder_ / "data" / "progress.sav", failure);
    EXPECT_EQ(files.Read("progress.sav", log_).status, FileSystem::ReadResult::Status::Failed);
    files.SetReadFault({});
    ::chmod((folder_ / "data" / "progress.sav").c_str(), 0644);
    EXPECT_EQ(files.ReadText("progress.sav", log_), "all of it");
    EXPECT_TRUE(files.WriteText("progress.sav", "fresh", log_));
  }
  // A folder where a file is expected counts as Failed, not Missing, since something is there.
  ASSERT_TRUE(files_.CreateFolder("settings.json", log_));
  EXPECT_EQ(files_.Read("settings.json", log_).status, FileSystem::ReadResult::Status::Failed);
  EXPECT_EQ(files_.Read("missing.json", log_).status, FileSystem::ReadResult::Status::Missing);
}

TEST_F(FileSystemTest, DamagedCopiesKeepTheNewestThree) {
  // Each new copy takes the plain .damaged name and pushes the older ones to .1 and .2. The fourth
  // call therefore drops "first".
  for (const char* contents : {"first", "second", "third", "fourth"}) {
    EXPECT_EQ(files_.SetAside("campaign.sav", contents, log_), "campaign.sav.damaged");
  }
  EXPECT_EQ(files_.ReadText("campaign.sav.damaged", log_), "fourth");
  EXPECT_EQ(files_.ReadText("campaign.sav.damaged.1", log_), "third");
  EXPECT_EQ(files_.ReadText("campaign.sav.damaged.2", log_), "second");
  EXPECT_EQ(files_.ListFolder("", log_).size(), 3u);
  EXPECT_FALSE(Logged(LogLevel::Error));
}

TEST_F(FileSystemTest, MissingThingsAreQuietAndEmpty) {
  EXPECT_EQ(files_.ReadText("nothing.json", log_), std::nullopt);
  EXPECT_EQ(files_.ReadBytes("nothing.sav", log_), std::nullopt);
  EXPECT_TRUE(files_.ListFolder("noFolder", log_).empty());
  // Deleting what is not there succeeds, as the wanted state already holds.
  EXPECT_TRUE(files_.Delete("nothing.sav", log_));
  EXPECT_TRUE(log_.Captured().empty());
}

TEST_F(FileSystemTest, WritingIntoAMissingFolderFails) {
  EXPECT_FALSE(files_.WriteText("noFolder/x.json", "{}", log_));
  EXPECT_TRUE(Logged(LogLevel::Error));
}

TEST_F(FileSystemTest, ReadingAFolderFails) {
  ASSERT_TRUE(files_.CreateFolder("energy", log_));
  EXPECT_EQ(files_.ReadText("energy", log_), std::nullopt);
  EXPECT_TRUE(Logged(LogLevel::Error));
}

TEST_F(FileSystemTest, RefusesPathsThatEscapeTheRoot) {
  std::filesystem::create_directory(folder_ / "outside");
  std::filesystem::create_directory_symlink(folder_ / "outside", folder_ / "data" / "link");
  std::ofstream(folder_ / "secret.txt") << "secret";

  // Covers a climb with "..", one hidden behind a folder name, absolute paths, an embedded zero
  // byte (kept because the length is given) and a link inside the root that points outside it.
  const std::string escaping[] = {
      "../secret.txt", "a/../../secret.txt",   "..",        (folder_ / "secret.txt").string(),
      "/etc/passwd",   std::string("a\0b", 3), "link/x.txt"};
  for (const auto& path : escaping) {
    SCOPED_TRACE(path);
    log_.ClearCaptured();
    EXPECT_FALSE(files_.WriteText(path, "pwned", log_));
    EXPECT_EQ(files_.ReadText(path, log_), std::nullopt);
    EXPECT_FALSE(files_.Exists(path, log_));
    EXPECT_FALSE(files_.Delete(path, log_));
    EXPECT_FALSE(files_.CreateFolder(path, log_));
    EXPECT_TRUE(files_.ListFolder(path, log_).empty());
    EXPECT_TRUE(Logged(LogLevel::Error));
  }
  // The results alone would not show a stray change, so the disk is checked too.
  EXPECT_TRUE(std::filesystem::exists(folder_ / "secret.txt"));
  EXPECT_TRUE(std::filesystem::is_empty(folder_ / "outside"));
}

TEST_F(FileSystemTest, NeverDeletesTheRoot) {
  // Both paths name the root itself, which must survive.
  EXPECT_FALSE(files_.Delete(".", log_));
  EXPECT_FALSE(files_.Delete("", log_));
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "data"));
}

}  // namespace
}  // namespace jelly
