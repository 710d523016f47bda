/*
 * Checks how command line arguments become AppOptions, and which combinations are refused. Every
 * test with arguments goes through Parse, which gives either the options or nothing along with an
 * error text. The arguments select a mode (play, headless, import or export), and other options
 * are only valid with some of the modes. The last test holds the help text against the list of
 * options.
 */
#include "play/AppOptions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace jelly {
namespace {

// Keeps the parser's log lines out of the test output. The arguments leave out the program name.
std::optional<AppOptions> Parse(std::vector<std::string> args, std::string& error) {
  Log log;
  log.SetEcho(false);
  return ParseAppOptions(std::move(args), log, error);
}

TEST(AppOptionsTest, ReadsEachMode) {
  std::string error;
  // No option names the play mode; a level text without --headless or a level transfer is enough.
  auto play = Parse({"--level-text", "a.txt", "--frames", "3"}, error);
  ASSERT_TRUE(play) << error;
  EXPECT_EQ(play->mode, AppOptions::Mode::Play);
  EXPECT_EQ(play->levelText, "a.txt");
  // A campaign level's stage data shows in a window too, at any size.
  auto staged =
      Parse({"--level-text", "a.txt", "--challenges", "a.json", "--window", "720x1280"}, error);
  ASSERT_TRUE(staged) << error;
  EXPECT_EQ(staged->challenges, "a.json");
  EXPECT_EQ(staged->windowSize, glm::ivec2(720, 1280));

  // Options without a value, such as --report, can stand between those that take one.
  auto headless = Parse({"--headless", "--level-text", "a.txt", "--input", "s", "--challenges",
                         "c.json", "--report", "--audio-capture", "run.wav"},
                        error);
  ASSERT_TRUE(headless) << error;
  EXPECT_EQ(headless->mode, AppOptions::Mode::Headless);
  EXPECT_EQ(headless->inputScript, "s");
  EXPECT_EQ(headless->challenges, "c.json");
  EXPECT_TRUE(headless->report);
  EXPECT_EQ(headless->audioCapture, "run.wav");

  // Takes two values, the file and then the level name. The name is a single argument, so it may
  // contain spaces.
  auto import = Parse({"--import-level", "f.txt", "My level", "--data-dir", "d"}, error);
  ASSERT_TRUE(import) << error;
  EXPECT_EQ(import->mode, AppOptions::Mode::ImportLevel);
  EXPECT_EQ(import->levelFile, "f.txt");
  EXPECT_EQ(import->levelName, "My level");
  EXPECT_EQ(import->dataDir, "d");

  // The order is the reverse of the import: name first, then file. Swapping them in the parser
  // would still parse, so both fields are checked.
  auto exported = Parse({"--export-level", "My level", "f.txt"}, error);
  ASSERT_TRUE(exported) << error;
  EXPECT_EQ(exported->mode, AppOptions::Mode::ExportLevel);
  EXPECT_EQ(exported->levelName, "My level");
  EXPECT_EQ(exported->levelFile, "f.txt");
}

TEST(AppOptionsTest, ReadsAStartScreenAndAWindowSize) {
  std::string error;
  auto shot = Parse(
      {"--scene", "WorldSelectionIce", "--screenshot", "x.png", "--window", "720x1280"}, error);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->scene, "WorldSelectionIce");
  EXPECT_EQ(shot->windowSize, glm::ivec2(720, 1280));
  // A scene can take the place of the level text in headless mode, in which case levelText stays
  // unset.
  auto headless = Parse({"--headless", "--scene", "Menu", "--input", "s", "--report"}, error);
  ASSERT_TRUE(headless) << error;
  EXPECT_EQ(headless->mode, AppOptions::Mode::Headless);
  EXPECT_FALSE(headless->levelText);
}

TEST(AppOptionsTest, RefusesMissingValuesAndMixedModes) {
  // The rows fall into a few groups: options without the mode or level they need, two modes or two
  // starting points at once, missing or empty values, unknown options, and numbers out of range. A
  // window size needs exactly two numbers; 0 and 99999 are refused as sides. A headless run takes
  // no window size at all.
  const std::vector<std::vector<std::string>> bad{
      {"--headless"},  // no level
      {"--headless", "--level-text", "a", "--screenshot", "x.png"},
      {"--report"},  // needs --headless
      {"--input", "s"},
      {"--scene", "Menu", "--input", "s"},        // a window plays no script
      {"--input", "s", "--screenshot", "x.png"},  // no level or scene to play it in
      {"--scene", "Menu", "--input", "s", "--screenshot", "x.png", "--frames", "3"},
      {"--challenges", "c"},
      {"--audio-capture", "run.wav"},  // needs --headless
      {"--import-level", "f", "n", "--audio-capture", "run.wav"},
      {"--level-text"},
      {"--import-level", "f.txt"},  // one of two values
      {"--export-level"},
      {"--import-level", "f", "n", "--export-level", "n", "f"},
      {"--headless", "--level-text", "a", "--import-level", "f", "n"},
      {"--import-level", "f", "n", "--report"},
      {"--frames", "0"},
      {"--what"},
      {"--scene", "Menu", "--level-text", "a"},
      {"--headless", "--scene", "Menu", "--challenges", "c"},
      {"--scene", ""},
      {"--window", "1280"},
      {"--window", "0x720"},
      {"--window", "1280x99999"},
      {"--window", "12x34x56"},
      {"--headless", "--scene", "Menu", "--window", "720x1280"},
  };
  for (const auto& args : bad) {
    // New for each row, so an error text left by an earlier row cannot satisfy the check below.
    std::string error;
    EXPECT_FALSE(Parse(args, error)) << args.front();
    // A refusal must also tell the user why.
    EXPECT_FALSE(error.empty()) << args.front();
  }
}

TEST(AppOptionsTest, HelpListsEveryOption) {
  const std::string help = AppHelp();
  for (const char* option :
       {"--level-text FILE", "--scene NAME", "--window WxH", "--audio-capture FILE.wav",
        "--screenshot FILE.png", "--frames N", "--yaw DEG", "--stats", "--headless",
        "--input SCRIPT", "--challenges FILE", "--report", "--audio-capture FILE.wav",
        "--import-level FILE NAME", "--export-level NAME FILE", "--data-dir DIR", "--help",
        "--version"}) {
    // The two leading spaces tie the match to an option's own entry in the list, so a mention
    // within another option's description after a single space does not count. The value names are
    // part of the match too.
    EXPECT_NE(help.find(std::string("  ") + option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace jelly
