/*
 * Feeds script text to HeadlessScript::Parse and checks the commands or the message that come
 * back. A good script gives an optional whose commands() keep the order of the lines; a bad one
 * gives an empty optional and fills the error string the caller passed in. No world is started, so
 * the language is tested apart from what the commands do. Tests that read commands assert on the
 * optional first, since reading through an empty one is undefined.
 */
#include "play/HeadlessScript.h"

#include <string>

#include <gtest/gtest.h>

namespace jelly {
namespace {

using Kind = HeadlessScript::Command::Kind;

TEST(HeadlessScriptTest, ReadsEveryCommandSkippingBlanksAndComments) {
  std::string error;
  const auto script = HeadlessScript::Parse(
      "# a comment\n\nswipe F\r\n  swipe L\nswipe-screen -200 50.5\ntap 1 2 3\nrotate left\n"
      "rotate right\nwait 0.25\n   # indented comment\n",
      error);
  ASSERT_TRUE(script) << error;
  const auto& c = script->commands();
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0].kind, Kind::Swipe);
  EXPECT_EQ(c[0].vector, glm::vec3(0, 0, 1));
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].vector, glm::vec3(-1, 0, 0));
  EXPECT_EQ(c[2].kind, Kind::SwipeScreen);
  // A screen swipe keeps its two numbers in x and y of the shared vector and leaves z at 0.
  EXPECT_EQ(c[2].vector, glm::vec3(-200.0f, 50.5f, 0.0f));
  EXPECT_EQ(c[3].kind, Kind::Tap);
  EXPECT_EQ(c[3].vector, glm::vec3(1, 2, 3));
  EXPECT_TRUE(c[4].left);
  EXPECT_FALSE(c[5].left);
  EXPECT_EQ(c[6].kind, Kind::Wait);
  EXPECT_FLOAT_EQ(c[6].seconds, 0.25f);
}

TEST(HeadlessScriptTest, ReadsTheInterfaceCommands) {
  std::string error;
  const auto script = HeadlessScript::Parse(
      "tap-ui Menu/Canvas/MainMenu/Play\nback\nkey f11\nkey enter\nkey pause\nstick 0.6 -0.8\n",
      error);
  ASSERT_TRUE(script) << error;
  const auto& c = script->commands();
  ASSERT_EQ(c.size(), 6u);
  EXPECT_EQ(c[0].kind, Kind::TapUi);
  EXPECT_EQ(c[0].path, "Menu/Canvas/MainMenu/Play");
  // "back" has no kind of its own: it becomes a press of Escape.
  EXPECT_EQ(c[1].kind, Kind::Key);
  EXPECT_EQ(c[1].key, Key::Escape);
  EXPECT_EQ(c[2].key, Key::F11);
  EXPECT_EQ(c[3].key, Key::Enter);
  EXPECT_EQ(c[4].key, Key::Pause);
  EXPECT_EQ(c[5].kind, Kind::Stick);
  // This lean has length 1, as 0.36 + 0.64 = 1; "stick 1 1", about 1.41 long, is refused below.
  EXPECT_EQ(glm::vec2(c[5].vector), glm::vec2(0.6f, -0.8f));
}

TEST(HeadlessScriptTest, EmptyScriptHasNoCommands) {
  std::string error;
  const auto script = HeadlessScript::Parse("", error);
  ASSERT_TRUE(script);
  EXPECT_TRUE(script->commands().empty());
}

// Each bad line stops the script with its line number.
TEST(HeadlessScriptTest, RefusesBadLines) {
  const char* bad[] = {"jump",
                       "swipe",
                       "swipe f",
                       "swipe F R",
                       "swipe-screen 1",
                       "swipe-screen 1 x",
                       "tap 1 2",
                       "tap 1 2 3 4",
                       "rotate up",
                       "rotate",
                       "wait",
                       "wait -1",
                       "wait 1e40",
                       "wait 0x10",
                       "wait nan",
                       "Swipe F",
                       "wait 4e7",
                       "wait 35791394",
                       "wait 600.5",
                       "tap-ui",
                       "tap-ui a b",
                       "back now",
                       "key",
                       "key hyper",
                       "key Enter",
                       "stick 1",
                       "stick 1 1",  // further out than a stick leans
                       "stick 0 1 0"};
  for (const char* line : bad) {
    std::string error;
    EXPECT_FALSE(HeadlessScript::Parse(std::string("swipe R\n") + line + "\n", error)) << line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << line << ": " << error;
  }
}

// Ten minutes is the longest wait: longer ones are slips that would run for hours.
TEST(HeadlessScriptTest, WaitsUpToTheCap) {
  std::string error;
  const auto script = HeadlessScript::Parse("wait 600\n", error);
  ASSERT_TRUE(script) << error;
  EXPECT_FLOAT_EQ(script->commands().front().seconds, HeadlessScript::kMaxWaitSeconds);
}

// A huge or binary line is quoted as a short, printable excerpt.
TEST(HeadlessScriptTest, MessageQuotesAShortExcerptOfTheLine) {
  // The second line is built with its length, 14, because a plain C string would end at the zero
  // byte. Its literal is split after \x7f, or the E would be read as another hex digit.
  const std::string lines[] = {"swipe " + std::string(10'000'000, 'F'),
                               std::string("\x7f"
                                           "ELF\x02\x01\x1b[2J\0tap",
                                           14)};
  for (const std::string& line : lines) {
    std::string error;
    EXPECT_FALSE(HeadlessScript::Parse(line, error));
    EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
    for (const char c : error) {
      EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(c) << " in " << error;
    }
  }
}

}  // namespace
}  // namespace jelly
