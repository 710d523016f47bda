#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "play/PlayableLevel.h"

namespace jelly {
namespace {

std::string Errors(const Log& log) {
  std::string text;
  for (const LogLine& line : log.Captured()) {
    if (line.level == LogLevel::Error) {
      text += line.text + "\n";
    }
  }
  return text;
}

// In their order every set finds the templates it builds on; each set registered with none of
// the sets before it says which base it misses, so a set moved up the list cannot go unnoticed.
TEST(TemplateSets, InTheirOrderEachFindsItsBasesAndOutOfItSaysWhichItMisses) {
  World whole;
  whole.log().SetEcho(false);
  whole.log().StartCapture();
  PlayableLevel::RegisterTemplates(whole.templates());
  EXPECT_EQ(Errors(whole.log()), "");
  EXPECT_TRUE(whole.templates().Has("Prefabs/Editor/GoalCube"));

  const auto sets = PlayableLevel::TemplateSets();
  for (std::size_t i = 1; i < sets.size(); ++i) {
    SCOPED_TRACE(std::string(sets[i].name));
    World alone;
    alone.log().SetEcho(false);
    alone.log().StartCapture();
    sets[i].add(alone.templates());
    const std::string errors = Errors(alone.log());
    if (sets[i].name == "audio") {
      EXPECT_EQ(errors, "");  // builds on nothing: last only because nothing needs it sooner
    } else {
      EXPECT_NE(errors.find("No template \"Prefabs/"), std::string::npos) << errors;
    }
  }
}

}  // namespace
}  // namespace jelly
