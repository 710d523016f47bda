/*
 * Checks how the data folder is chosen, how its argument is taken off the command line, and which
 * leftover temporaries go when it is opened. The environment variable belongs to the whole
 * process, so the first fixture saves it, lets tests change it through SetEnvironment and restores
 * it at the end. The last test passes its folder as the command line choice, which outranks the
 * variable, and so does not depend on it.
 */
#include "platform/DataFolder.h"

#include <stdlib.h>

#include <fstream>

#include "TempFolder.h"

namespace jelly {
namespace {

// Sets or clears JELLYSLIDE_DATA_DIR for one test and puts the old value back afterwards.
class DataFolderTest : public test::TempFolderTest {
 protected:
  DataFolderTest() {
    if (const char* old = std::getenv(kDataDirEnvironment)) {
      // Copied into a string because the pointer from getenv may go stale with the next setenv.
      saved_ = old;
    }
  }
  ~DataFolderTest() override {
    if (saved_) {
      ::setenv(kDataDirEnvironment, saved_->c_str(), 1);
    } else {
      ::unsetenv(kDataDirEnvironment);
    }
  }
  // No value unsets the variable, while an empty path sets it to an empty text; getenv tells these
  // two states apart.
  void SetEnvironment(const std::optional<std::filesystem::path>& folder) {
    if (folder) {
      ::setenv(kDataDirEnvironment, folder->c_str(), 1);
    } else {
      ::unsetenv(kDataDirEnvironment);
    }
  }

  // Has no value when the variable was not set, which tells the destructor to unset it and not to
  // restore an empty text.
  std::optional<std::string> saved_;
};

TEST_F(DataFolderTest, CommandLineBeatsEnvironmentBeatsDefault) {
  const auto argument = folder_ / "arg";
  const auto environment = folder_ / "env";
  const auto fallback = folder_ / "default";
  struct Case {
    std::optional<std::filesystem::path> commandLine;
    std::optional<std::filesystem::path> environment;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {argument, environment, argument},
      {std::nullopt, environment, environment},
      {std::nullopt, std::nullopt, fallback},
      {std::nullopt, std::filesystem::path(), fallback},  // set but empty counts as unset
      {argument, std::nullopt, argument},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    SetEnvironment(c.environment);
    const auto resolved = ResolveDataFolder({c.commandLine, [&] { return fallback; }}, log_);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(*resolved, c.expected);
    // Folders stay between cases, so creation is proved by the first case to use each one: arg,
    // then env, then default.
    EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << "created when missing";
  }
}

TEST_F(DataFolderTest, TheDefaultIsOnlyAskedForWhenNothingElseIsSet) {
  SetEnvironment(std::nullopt);
  int asked = 0;
  const auto fallback = [&] {
    ++asked;
    return folder_ / "default";
  };
  ASSERT_TRUE(ResolveDataFolder({folder_ / "given", fallback}, log_));
  EXPECT_EQ(asked, 0);
  ASSERT_TRUE(ResolveDataFolder({std::nullopt, fallback}, log_));
  EXPECT_EQ(asked, 1);
}

TEST_F(DataFolderTest, NothingSetOrUncreatableIsAnError) {
  SetEnvironment(std::nullopt);
  EXPECT_EQ(ResolveDataFolder({}, log_), std::nullopt);
  // The temporary stream closes at the end of this statement, so a regular file is in place where
  // the next call needs a folder.
  std::ofstream(folder_ / "file") << "x";
  EXPECT_EQ(ResolveDataFolder({folder_ / "file" / "sub", {}}, log_), std::nullopt);
  EXPECT_TRUE(Logged(LogLevel::Error));
}

TEST_F(DataFolderTest, TakesTheDataDirArgumentAndKeepsTheRest) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::filesystem::path> folder;
    std::vector<std::string> rest;
  };
  const Case cases[] = {
      {{"game", "--data-dir", "/d", "--frames", "3"}, "/d", {"game", "--frames", "3"}},
      {{"game", "--data-dir=/d", "x"}, "/d", {"game", "x"}},
      {{"game", "--screenshot", "a.png"}, std::nullopt, {"game", "--screenshot", "a.png"}},
      {{"game", "--data-dir"}, std::nullopt, {"game"}},
      {{"game", "--data-directory", "x"}, std::nullopt, {"game", "--data-directory", "x"}},
  };
  for (const auto& c : cases) {
    // The function edits the list it is given, so it works on a copy. An argument left without its
    // value is removed too, but gives no folder.
    auto args = c.args;
    EXPECT_EQ(TakeDataDirArgument(args, log_), c.folder);
    EXPECT_EQ(args, c.rest);
  }
}

}  // namespace
}  // namespace jelly

namespace jelly {
namespace {

using DataFolderStaleTest = test::TempFolderTest;

// Saves cut short leave "<file>.tmp-XXXXXX" behind; opening the data folder removes those of
// ours that nobody is still writing, and nothing else.
TEST_F(DataFolderStaleTest, OpeningTheDataFolderRemovesStaleTemporaries) {
  const std::filesystem::path data = folder_ / "data";
  std::filesystem::create_directories(data / "saveProgress");
  const auto put = [](const std::filesystem::path& path, bool stale) {
    std::ofstream(path) << "x";
    if (stale) {
      // Writing sets the file time to now, so the file can be dated back only after it was
      // written.
      std::filesystem::last_write_time(
          path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    }
  };
  const std::vector<std::filesystem::path> gone{
      data / "settings.json.tmp-a1B2c3", data / "saveProgress" / "campaingProgress.sav.tmp-Zz9Yy8"};
  const std::vector<std::filesystem::path> kept{
      data / "settings.json",                          // not a temporary
      data / "saveProgress" / "fresh.sav.tmp-Q1w2E3",  // still being written
      data / "notes.tmp-abc",                          // not of our naming
      data / "level.tmp-a1b2c3.sav",
      data / ".tmp-a1b2c3",
  };
  for (const auto& path : gone) {
    put(path, true);
  }
  for (const auto& path : kept) {
    // All but the fresh file are dated back as well, so they must be kept for their names and not
    // for their age.
    put(path, path.filename() != "fresh.sav.tmp-Q1w2E3");
  }
  ASSERT_EQ(ResolveDataFolder({data, {}}, log_), data);
  for (const auto& path : gone) {
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
  }
  for (const auto& path : kept) {
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
}

}  // namespace
}  // namespace jelly
