/*
 * Checks the local analytics log, a player file with one JSON object per line, and the report that
 * sums such lines up. The log tests write events, read the file back through the fixture and judge
 * it mostly by the sequence numbers, which must run on across restarts, trimming, damaged lines
 * and a killed process. The report test needs no file: it passes its lines in as text.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "levelfiles/PlayerFilesFixture.h"
#include "services/AnalyticsReport.h"
#include "services/LocalAnalytics.h"

namespace jelly {
namespace {

class LocalAnalyticsTest : public test::PlayerFilesTest {
 protected:
  // Reads the file afresh on each call and gives an empty list when there is none. A line that is
  // not whole JSON makes parse throw, so calling this also checks that every line is intact.
  std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> lines;
    std::istringstream in(files_.ReadText(LocalAnalytics::kFile, log()).value_or(""));
    for (std::string line; std::getline(in, line);) {
      lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
  }
};

TEST_F(LocalAnalyticsTest, EachEventIsOneLineOfJson) {
  LocalAnalytics analytics(files_, *settings_, log());
  analytics.LevelStart(29);
  analytics.LevelComplete(29, {{"unlocked_stars", 2}, {"times_reset", 1}, {"time_elapsed", 41.5f}});
  analytics.CustomEvent("unlock_world", {{"wolrd_id", 3}});
  analytics.AdComplete(false, "house");
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  // This JSON type keeps its keys sorted, so the comparison does not depend on the order in which
  // the file has them.
  EXPECT_EQ(lines[0].dump(), R"({"event":"level_start","level":29,"params":{},"seq":1})");
  // Exact comparison works because 41.5 has an exact value both as a float and as a double.
  EXPECT_EQ(lines[1]["params"]["time_elapsed"], 41.5);
  EXPECT_EQ(lines[2]["params"]["wolrd_id"], 3);
  EXPECT_EQ(lines[3]["rewarded"], false);
  EXPECT_EQ(lines[3]["network"], "house");
}

TEST_F(LocalAnalyticsTest, ANewRunCarriesOnAfterTheLinesOfTheLastOne) {
  // The logger is a temporary, gone at the end of the statement, so the next run can learn the
  // last number only from the file.
  LocalAnalytics(files_, *settings_, log()).LevelStart(1);
  Restart();
  LocalAnalytics(files_, *settings_, log()).LevelStart(2);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["seq"], 2);
  EXPECT_EQ(lines[1]["level"], 2);
}

TEST_F(LocalAnalyticsTest, TheFileKeepsItsCapDroppingTheOldestFirst) {
  // Small enough to overflow: forty events of more than 80 bytes each come to over 3,200.
  constexpr std::size_t kCap = 1000;
  LocalAnalytics analytics(files_, *settings_, log(), kCap);
  for (int i = 0; i < 40; ++i) {
    analytics.LevelQuit(1 + i % 144, {{"times_reset", i}, {"time_elapsed", 1.5f}});
  }
  const std::string text = files_.ReadText(LocalAnalytics::kFile, log()).value_or("");
  EXPECT_LE(text.size(), kCap);
  // Trimming must not throw away much more than it needs to: over half the cap stays filled.
  EXPECT_GT(text.size(), kCap / 2);
  const auto lines = Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["seq"], 40);
  // Numbers without a gap, ending at 40, show that lines were dropped only from the front.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["seq"].get<int>(), lines[i - 1]["seq"].get<int>() + 1);
  }
}

TEST_F(LocalAnalyticsTest, SwitchedOffNothingIsWritten) {
  LocalAnalytics analytics(files_, *settings_, log());
  analytics.LevelStart(3);
  // Switched on the same logger, so the setting has to be looked at for each event and not just at
  // construction.
  settings_->SetInt(LocalAnalytics::kEnabledSetting, 0);
  const std::string before = files_.ReadText(LocalAnalytics::kFile, log()).value_or("");
  analytics.LevelStart(4);
  analytics.CustomEvent("ad_banner_click", {});
  EXPECT_EQ(files_.ReadText(LocalAnalytics::kFile, log()).value_or(""), before);
  settings_->SetInt(LocalAnalytics::kEnabledSetting, 1);
  analytics.LevelStart(5);
  // Only levels 3 and 5 are in the file; the two events sent while it was off are not made up for
  // later.
  EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(LocalAnalyticsTest, NothingAtAllIsWrittenWhenOffFromTheStart) {
  settings_->SetInt(LocalAnalytics::kEnabledSetting, 0);
  LocalAnalytics(files_, *settings_, log()).LevelStart(3);
  // Not even the folder may appear, so it must not be created ahead of an event that is really
  // written.
  EXPECT_FALSE(Exists(LocalAnalytics::kFolder));
}

TEST_F(LocalAnalyticsTest, LinesThatAreNotEventsAreLeftOutWithAWarning) {
  // One good event numbered 7, one line that is not JSON, and a last one cut off without a
  // newline. The good line stays and the new event becomes 8, on a line of its own rather than
  // joined to the cut-off piece.
  Put(LocalAnalytics::kFile,
      "{\"seq\":7,\"event\":\"level_start\",\"level\":2}\ngarbage\n{\"seq\"");
  LocalAnalytics(files_, *settings_, log()).LevelStart(9);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["seq"], 8);
  EXPECT_TRUE(LoggedAt(LogLevel::Warning));
}

// A child process records events as fast as it can and is killed at some moment of a write:
// every line left is whole, and they run on from the first without a gap.
TEST_F(LocalAnalyticsTest, AKillWhileWritingLosesNoEarlierLine) {
  // Written before the fork, so the child has to carry on from number 2.
  LocalAnalytics(files_, *settings_, log()).LevelStart(1);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LocalAnalytics analytics(files_, *settings_, log());
    // Never ends, so the child cannot return into the test runner; only the signal stops it.
    for (int i = 0;; ++i) {
      analytics.LevelComplete(1 + i % 144, {{"times_reset", i}, {"time_elapsed", 2.0f}});
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ::kill(child, SIGKILL);
  // Waiting for the child makes sure that nobody is writing any more when the file is read. The
  // status must show death by a signal, not an exit of the child's own.
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  const auto lines = Lines();
  // At least one line must be the child's, or the kill proved nothing.
  ASSERT_GE(lines.size(), 2u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Counting from 1 assumes that the child's events stay under the default cap, where no old
    // line is dropped.
    EXPECT_EQ(lines[i]["seq"], static_cast<int>(i) + 1);
  }
}

TEST(AnalyticsReportTest, SummarisesEachLevel) {
  const AnalyticsReport report(
      "{\"seq\":1,\"event\":\"level_start\",\"level\":29,\"params\":{}}\n"
      "{\"seq\":2,\"event\":\"level_quit\",\"level\":29,\"params\":{\"times_reset\":3,"
      "\"time_elapsed\":20.0}}\n"
      "{\"seq\":3,\"event\":\"level_start\",\"level\":29,\"params\":{}}\n"
      "{\"seq\":4,\"event\":\"level_complete\",\"level\":29,\"params\":{\"unlocked_stars\":2,"
      "\"times_reset\":1,\"time_elapsed\":41.5}}\n"
      "{\"seq\":5,\"event\":\"ad_start\",\"rewarded\":true,\"network\":\"house\"}\n"
      "{\"seq\":6,\"event\":\"ad_complete\",\"rewarded\":true,\"network\":\"house\"}\n"
      "{\"seq\":7,\"event\":\"ad_complete\",\"rewarded\":false,\"network\":\"house\"}\n"
      "not json\n");
  ASSERT_EQ(report.levels().count(29), 1u);
  const AnalyticsReport::Level& ice5 = report.levels().at(29);
  EXPECT_EQ(ice5.starts, 2);
  EXPECT_EQ(ice5.completions, 1);
  EXPECT_EQ(ice5.quits, 1);
  // Resets are averaged over the quit and the completion, (3 + 1) / 2 = 2. The time to complete
  // leaves out the quit's 20 seconds.
  EXPECT_DOUBLE_EQ(ice5.MeanResets(), 2.0);
  EXPECT_DOUBLE_EQ(ice5.MeanSecondsToComplete(), 41.5);
  EXPECT_EQ(report.unreadable(), 1);
  std::ostringstream out;
  report.Print(out);
  // Level 29 is shown as ice 5: with 24 levels to a world, 29 - 24 = 5 in the second one.
  EXPECT_NE(out.str().find("   29  ice           5       2            1      1          2.0"),
            std::string::npos)
      << out.str();
  // Of the two ad completions only the rewarded one counts as watched to the end.
  EXPECT_NE(out.str().find("1 started, 1 watched to the end"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace jelly
