/*
 * Checks the challenge text that GetLogrosText builds from a key translator, a challenge type and
 * a target number. One test runs a table of types against the targets 0, 1 and 7 with a translator
 * that only brackets the key, so the expected strings show which keys were asked for and in what
 * order. The other uses readable translations to pin how the pieces join.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "challenges/LogrosUtils.h"

namespace jelly::test {
namespace {

using Type = LevelLogros::LogrosType;

// Keys show through as <KEY>, so the assembly is visible.
std::string Bracket(std::string_view key) {
  std::string text = "<";
  text.append(key);
  text.push_back('>');
  return text;
}

TEST(LogrosTextTest, EveryTypeForTargetsZeroOneAndOther) {
  struct Case {
    Type type;
    std::string zero;
    std::string one;
    std::string seven;
  };
  // The type is only a filler here; fixed overwrites it, and the same text is expected for all
  // three targets.
  const auto same = [](const std::string& s) { return Case{Type::NULL_LOGRO, s, s, s}; };
  // Puts the bare number between two texts: TIMER with 7 gives
  // "<CHALLENGE_FINISH_BEFORE>7<CHALLENGE_SECONDS>".
  const auto withTarget = [](Type t, const std::string& first, const std::string& second) {
    return Case{t, first + "0" + second, first + "1" + second, first + "7" + second};
  };
  auto fixed = [&](Type t, const std::string& text) {
    Case c = same(text);
    c.type = t;
    return c;
  };
  // Values outside the enum, -1 and 17, must read like NULL_LOGRO. Many types have their own text
  // for 0, and some switch from TIMES to TIME at 1, but ICEMOVEMENTS and LASER_ACTIVE keep TIMES
  // there. Keys are compared letter by letter, so a respelled key has to change here too.
  const std::vector<Case> cases{
      fixed(Type::NULL_LOGRO, "Null Lorgro"),
      fixed(static_cast<Type>(-1), "Null Lorgro"),
      fixed(static_cast<Type>(17), "Null Lorgro"),
      fixed(Type::GEM, "<CHALLENGE_GEM>"),
      withTarget(Type::TIMER, "<CHALLENGE_FINISH_BEFORE>", "<CHALLENGE_SECONDS>"),
      withTarget(Type::MOVEMENTS, "<CHALLENGE_FINSIH_MOVEMENTS>", "<CHALLENGE_MOVEMENTS>"),
      {Type::CAMERA_MOVEMENTS_LESS, "<CHALLENGE_NOT_MOVE_CAMERA>",
       "<CHALLENGE_MOVE_CAMERA>1<CHALLENGE_TIME_MAXIMUM>",
       "<CHALLENGE_MOVE_CAMERA>7<CHALLENGE_TIMES_MAXIMUM>"},
      {Type::CAMERA_MOVEMENTS, "<CHALLENGE_NOT_MOVE_CAMERA>",
       "<CHALLENGE_MOVE_CAMERA>1<CHALLENGE_TIME>", "<CHALLENGE_MOVE_CAMERA>7<CHALLENGE_TIMES>"},
      {Type::ELEVATORS, "<CHALLENGE_NOT_ELEVATORS>",
       "<CHALLENGE_PRESS_ELEVATORS>1<CHALLENGE_TIME_AS_MAXIMUM>",
       "<CHALLENGE_PRESS_ELEVATORS>7<CHALLENGE_TIMES_AS_MAXIMUM>"},
      {Type::DIRECTIONALS, "<CHALLENGE_NOT_ARROWS>",
       "<CHALLENGE_PRESS_ARROWS>1<CHALLENGE_TIME_AS_MAXIMUM>",
       "<CHALLENGE_PRESS_ARROWS>7<CHALLENGE_TIMES_AS_MAXIMUM>"},
      {Type::TELEPORTS, "<CHALLENGE_NOT_TELEPORTS>",
       "<CHALLENGE_USE_TELEPORTS>1<CHALLENGE_TIME_MAXIMUM>",
       "<CHALLENGE_USE_TELEPORTS>7<CHALLENGE_TIMES_MAXIMUM>"},
      {Type::ICEMOVEMENTS, "<CHALLENGE_NOT_PUSH_BLUECUBE>",
       "<CHALLENGE_PUSH_BLUECUBE>1<CHALLENGE_TIMES_MAXIMUM>",
       "<CHALLENGE_PUSH_BLUECUBE>7<CHALLENGE_TIMES_MAXIMUM>"},
      {Type::ICEDESTROYED, "<CHALLENGE_NOT_DESTROY_BLUECUBE>",
       "<CHALLENGE_DESTROY>1<CHALLENGE_BLUECUBES_MAXIMUM>",
       "<CHALLENGE_DESTROY>7<CHALLENGE_BLUECUBES_MAXIMUM>"},
      {Type::STALACTITE, "<CHALLENGE_NOT_PINKCUBE>",
       "<CHALLENGE_NOT_FALL_MORE>1<CHALLENGE_PINKCUBES>",
       "<CHALLENGE_NOT_FALL_MORE>7<CHALLENGE_PINKCUBES>"},
      {Type::LASER_ACTIVE, "<CHALLENGE_NOT_LASERS>",
       "<CHALLENGE_TRIGGER_LASERS>1<CHALLENGE_TIMES_MAXIMUM>",
       "<CHALLENGE_TRIGGER_LASERS>7<CHALLENGE_TIMES_MAXIMUM>"},
      fixed(Type::ALLSAND, "<CHALLENGE_UNESTABLE_CUBES>"),
      {Type::SAND, "<CHALLENGE_NOT_UNESTABLE_CUBES>", "<CHALLENGE_DROP>1<CHALLENGE_UNESTABLE_CUBE>",
       "<CHALLENGE_DROP>7<CHALLENGE_UNESTABLE_CUBE>"},
      fixed(Type::GROUND_ICE_ALL, "<CHALLENGE_STEP_ALL>"),
      withTarget(Type::GROUND_ICE_NUMBER, "<CHALLENGE_STEP_ALL_MINUS>", ""),
  };
  for (const Case& c : cases) {
    // The loop shares its three checks, so the type's number tells which row failed.
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(LogrosUtils::GetLogrosText(Bracket, c.type, 0), c.zero);
    EXPECT_EQ(LogrosUtils::GetLogrosText(Bracket, c.type, 1), c.one);
    EXPECT_EQ(LogrosUtils::GetLogrosText(Bracket, c.type, 7), c.seven);
  }
}

TEST(LogrosTextTest, TheTargetSitsBetweenTheTranslationsWithoutSpaces) {
  // Every key but the first gets the suffix, so swapped lookups would give " moves or
  // fewer15Finish in ".
  const auto english = [](std::string_view key) -> std::string {
    return key == "CHALLENGE_FINSIH_MOVEMENTS" ? "Finish in " : " moves or fewer";
  };
  EXPECT_EQ(LogrosUtils::GetLogrosText(english, Type::MOVEMENTS, 15),
            "Finish in 15 moves or fewer");
}

}  // namespace
}  // namespace jelly::test
