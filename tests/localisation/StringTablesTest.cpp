/*
 * Checks the game's real string tables against the key list in keys.txt, and that list against the
 * keys the sources ask for. Each language's table is loaded from the data folder and must hold
 * exactly the listed keys, each with a text. The source scan closes the chain: a literal key used
 * in code must be in the list, and so in each table. A new key therefore needs an entry in
 * keys.txt and in all three tables.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/LanguageReader.h"
#include "localisation/Resources.h"

// The game's own tables and sources, as shipped.
namespace jelly {
namespace {

// The macro has to be defined by the build. The parent of this folder must also contain src, which
// the key scan walks.
const std::filesystem::path kData = JELLY_DATA_DIR;

// A file that cannot be opened gives an empty string, not an error, so callers have to guard
// against empty content themselves.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Blank lines are skipped and repeats merge in the set, which is why ListHasNoRepeats reads the
// file again line by line.
std::set<std::string> RequiredKeys() {
  std::set<std::string> keys;
  std::istringstream lines(ReadFile(kData / "lang" / "keys.txt"));
  for (std::string line; std::getline(lines, line);) {
    // The file is read in binary mode, so Windows line endings leave a carriage return that would
    // otherwise become part of the key.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (!line.empty()) {
      keys.insert(line);
    }
  }
  return keys;
}

// The literal keys of the getString("KEY") calls in a source text.
std::vector<std::string> LiteralKeys(const std::string& text) {
  constexpr std::string_view kCall = "getString(";
  std::vector<std::string> keys;
  // The search resumes one character after each match, so a call that yields no key does not end
  // the scan.
  for (auto at = text.find(kCall); at != std::string::npos; at = text.find(kCall, at + 1)) {
    // For getString( "TWO" ) this skips the space and lands on the opening quote; the next quote
    // closes the literal and the text between them, TWO, is the key.
    auto open = text.find_first_not_of(" \t\r\n", at + kCall.size());
    if (open == std::string::npos || text[open] != '"') {
      continue;  // not a literal
    }
    // Stops at a quote, a backslash or a line end, whichever comes first. Only a quote yields a
    // key, so literals with escapes and unterminated ones are left out.
    const auto close = text.find_first_of("\"\\\n", open + 1);
    if (close != std::string::npos && text[close] == '"') {
      keys.push_back(text.substr(open + 1, close - open - 1));
    }
  }
  return keys;
}

// Every literal key the game's sources ask for, with a file that asks for it.
std::map<std::string, std::string> KeysUsedBySources() {
  std::map<std::string, std::string> keys;
  // Throws if the folder does not exist, so a wrong path fails the test instead of passing with no
  // keys.
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(kData.parent_path() / "src")) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
      continue;
    }
    for (std::string& key : LiteralKeys(ReadFile(entry.path()))) {
      // Keeps the first file found for a key. Directory order is not specified, so the file named
      // in a failure may vary between machines.
      keys.emplace(std::move(key), entry.path().filename().string());
    }
  }
  return keys;
}

// Loads the table of the language given as parameter in the constructor, so each test starts with
// the result, the strings and the captured log ready.
class StringTablesTest : public ::testing::TestWithParam<const char*> {
 protected:
  StringTablesTest() {
    log.SetEcho(false);
    log.StartCapture();
    result = reader.SetLocalLanguage(GetParam(), Resources(kData));
  }

  Log log;
  LanguageReader reader{log};
  LanguageReader::Result result = LanguageReader::Result::Invalid;
};

TEST_P(StringTablesTest, LoadsCleanly) {
  EXPECT_EQ(result, LanguageReader::Result::Loaded);
  // Any captured line fails the test, whatever its level, so a table that loads but logs something
  // is not accepted.
  for (const LogLine& line : log.Captured()) {
    ADD_FAILURE() << line.text;
  }
}

TEST_P(StringTablesTest, HoldsEveryRequiredKeyWithText) {
  const std::set<std::string> required = RequiredKeys();
  // Without this, a missing or empty keys.txt would leave the loop with nothing to check and the
  // test would pass.
  ASSERT_FALSE(required.empty());
  for (const std::string& key : required) {
    const auto it = reader.XML_Strings.find(key);
    // An entry with empty text counts as missing. The expectation does not stop the loop, so one
    // run reports all gaps of a language.
    EXPECT_TRUE(it != reader.XML_Strings.end() && !it->second.empty())
        << GetParam() << " lacks a text for " << key;
  }
}

// The reverse direction: a key dropped from the list must leave the tables too. An empty list
// needs no guard here, because every key in a table would then be reported.
TEST_P(StringTablesTest, HoldsNoKeyOutsideTheList) {
  const std::set<std::string> required = RequiredKeys();
  for (const auto& [key, text] : reader.XML_Strings) {
    EXPECT_TRUE(required.count(key) == 1) << GetParam() << " has the unlisted key " << key;
  }
}

// A further language is covered only once its name is added here; the name also becomes the test's
// suffix, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, StringTablesTest,
                         ::testing::Values("English", "Catala", "Espanol"),
                         [](const auto& info) { return std::string(info.param); });

// Keys are compared character by character, so spellings such as CHALLENGE_FINSIH_MOVEMENTS must
// be identical in keys.txt and here. A key that the code starts to build at run time has to be
// added by hand.
TEST(StringTableKeys, ListHoldsTheKeysTheGameAsksFor) {
  const std::set<std::string> required = RequiredKeys();
  // Keys the code builds or reads by name, which a source scan cannot see.
  for (const char* key : {"CHALLENGE_BLUECUBES_MAXIMUM",
                          "CHALLENGE_COMPLETE_LEVEL",
                          "CHALLENGE_DESTROY",
                          "CHALLENGE_DROP",
                          "CHALLENGE_FINISH_BEFORE",
                          "CHALLENGE_FINSIH_MOVEMENTS",
                          "CHALLENGE_GEM",
                          "CHALLENGE_MOVEMENTS",
                          "CHALLENGE_MOVE_CAMERA",
                          "CHALLENGE_NOT_ARROWS",
                          "CHALLENGE_NOT_DESTROY_BLUECUBE",
                          "CHALLENGE_NOT_ELEVATORS",
                          "CHALLENGE_NOT_FALL_MORE",
                          "CHALLENGE_NOT_LASERS",
                          "CHALLENGE_NOT_MOVE_CAMERA",
                          "CHALLENGE_NOT_PINKCUBE",
                          "CHALLENGE_NOT_PUSH_BLUECUBE",
                          "CHALLENGE_NOT_TELEPORTS",
                          "CHALLENGE_NOT_UNESTABLE_CUBES",
                          "CHALLENGE_PINKCUBES",
                          "CHALLENGE_PRESS_ARROWS",
                          "CHALLENGE_PRESS_ELEVATORS",
                          "CHALLENGE_PUSH_BLUECUBE",
                          "CHALLENGE_SECONDS",
                          "CHALLENGE_STEP_ALL",
                          "CHALLENGE_STEP_ALL_MINUS",
                          "CHALLENGE_TIME",
                          "CHALLENGE_TIMES",
                          "CHALLENGE_TIMES_AS_MAXIMUM",
                          "CHALLENGE_TIMES_MAXIMUM",
                          "CHALLENGE_TIME_AS_MAXIMUM",
                          "CHALLENGE_TIME_MAXIMUM",
                          "CHALLENGE_TRIGGER_LASERS",
                          "CHALLENGE_UNESTABLE_CUBE",
                          "CHALLENGE_UNESTABLE_CUBES",
                          "CHALLENGE_USE_TELEPORTS",
                          "EDITOR_BUTTON_PRESSURE",
                          "EDITOR_DESSERT_BUTTON",
                          "EDITOR_DESSERT_DOOR",
                          "EDITOR_DESSERT_SPIKES",
                          "EDITOR_DIRECTIONAL",
                          "EDITOR_ELEVATOR",
                          "EDITOR_GOAL",
                          "EDITOR_GROUND",
                          "EDITOR_ICE_CUBE",
                          "EDITOR_LASER",
                          "EDITOR_MUBBLE_LASER",
                          "EDITOR_PLAYER",
                          "EDITOR_RAMP",
                          "EDITOR_SAND",
                          "EDITOR_SPIKES",
                          "EDITOR_STALACTITE",
                          "EDITOR_STONE_DOOR",
                          "EDITOR_TELEPORT",
                          "EDITOR_ACTION_UNDO",
                          "EDITOR_ACTION_PLAY",
                          "EDITOR_ACTION_EDITING",
                          "EDITOR_ACTION_NEW_LEVEL",
                          "POPUP_COMING_SOON",
                          "POPUP_NEED_STARS_144",
                          "POPUP_NEED_STARS_192",
                          "POPUP_NEED_STARS_240",
                          "POPUP_UNLOCK_WORLD",
                          "POPUP_UNLOCK_WORLDS"}) {
    EXPECT_EQ(required.count(key), 1u) << key;
  }
  // Covers the keys written as literals, and names one file that uses the key when it is not
  // listed.
  for (const auto& [key, file] : KeysUsedBySources()) {
    EXPECT_EQ(required.count(key), 1u) << file << " asks for " << key;
  }
}

// Four calls, two keys: the plain literal and the one padded with spaces are found, while the
// variable argument and the literal without a closing quote are passed over.
TEST(StringTableKeys, ScannerFindsLiteralKeysOnly) {
  EXPECT_EQ(LiteralKeys("a.getString(\"ONE\"); getString( \"TWO\" ); getString(key);"
                        " getString(\"BROKEN"),
            (std::vector<std::string>{"ONE", "TWO"}));
}

TEST(StringTableKeys, ListHasNoRepeats) {
  std::istringstream lines(ReadFile(kData / "lang" / "keys.txt"));
  std::set<std::string> seen;
  for (std::string line; std::getline(lines, line);) {
    // Blank lines count as well, so a second one is reported here although RequiredKeys ignores
    // it.
    EXPECT_TRUE(seen.insert(line).second) << "repeated: " << line;
  }
}

}  // namespace
}  // namespace jelly
