/*
 * Checks that a file write either replaces the old file completely or leaves it as it was. Some
 * tests write for real, while the parameterized one breaks the write at a chosen step through a
 * callback. They look at the contents, the number of folder entries and the error log.
 */
#include "platform/AtomicFile.h"

#include <fstream>
#include <iterator>

#include "TempFolder.h"

namespace jelly {
namespace {

class AtomicFileTest : public test::TempFolderTest {
 protected:
  std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::size_t EntryCount() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_),
                                                  std::filesystem::directory_iterator()));
  }
};

TEST_F(AtomicFileTest, ReplacesTheOldFileAndLeavesNothingElse) {
  const auto path = folder_ / "save.sav";
  ASSERT_TRUE(WriteFileAtomic(path, "old contents", log_));
  // The length 9 is needed because a plain C string would end at the zero byte and give only
  // "new". The text is also shorter than the 12 old bytes, so a leftover tail would show.
  ASSERT_TRUE(WriteFileAtomic(path, std::string("new\0bytes", 9), log_));
  EXPECT_EQ(Read(path), std::string("new\0bytes", 9));
  EXPECT_EQ(EntryCount(), 1u);
  EXPECT_FALSE(Logged(LogLevel::Error));
}

class AtomicFileFaultTest : public AtomicFileTest,
                            public ::testing::WithParamInterface<AtomicWriteStep> {};

TEST_P(AtomicFileFaultTest, InterruptedWriteKeepsTheOldFile) {
  const auto path = folder_ / "save.sav";
  ASSERT_TRUE(WriteFileAtomic(path, "old contents", log_));
  const AtomicWriteStep failing = GetParam();
  bool reached = false;
  // Once the chosen step has come, each later step is told to fail too, as if the process had
  // stopped there.
  const auto fault = [&](AtomicWriteStep step) { return reached = reached || step == failing; };

  EXPECT_FALSE(WriteFileAtomic(path, "a much longer replacement that never lands", log_, fault));
  // Rules out a write that failed for some other reason before it got to the chosen step.
  EXPECT_TRUE(reached);
  EXPECT_EQ(Read(path), "old contents");
  EXPECT_EQ(EntryCount(), 1u) << "the temporary file must be removed";
  EXPECT_TRUE(Logged(LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(EveryStep, AtomicFileFaultTest,
                         ::testing::Values(AtomicWriteStep::CreateTemp,
                                           AtomicWriteStep::PartialWrite, AtomicWriteStep::Sync,
                                           AtomicWriteStep::Rename),
                         [](const auto& info) -> std::string {
                           switch (info.param) {
                             case AtomicWriteStep::CreateTemp:
                               return "CreateTemp";
                             case AtomicWriteStep::PartialWrite:
                               return "PartialWrite";
                             case AtomicWriteStep::Sync:
                               return "Sync";
                             case AtomicWriteStep::Rename:
                               return "Rename";
                           }
                           return "Unknown";
                         });

TEST_F(AtomicFileTest, MissingFolderFailsCleanly) {
  EXPECT_FALSE(WriteFileAtomic(folder_ / "absent" / "save.sav", "x", log_));
  EXPECT_TRUE(Logged(LogLevel::Error));
  // Zero entries also shows that the missing parent folder was not created.
  EXPECT_EQ(EntryCount(), 0u);
}

}  // namespace
}  // namespace jelly
