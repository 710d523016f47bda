#include <gtest/gtest.h>

#include <vector>

#include "engine/KeyWriter.h"

namespace jelly {
namespace {

std::vector<std::int32_t> AnglesKey(float degrees) {
  KeyWriter key(false);
  key.Angles({degrees, 0.0f, 0.0f});
  return {key.values().begin(), key.values().end()};
}

// One turn read two ways (a negative angle, or a whole turn more) is one stage; a step apart is
// another.
TEST(KeyWriter, AnglesThatAreOneTurnWriteOneKey) {
  struct Case {
    float a;
    float b;
    bool same;
  };
  for (const Case c :
       {Case{-180.0f, 180.0f, true}, Case{-5.0f, 355.0f, true}, Case{0.0f, 360.0f, true},
        Case{-90.0f, 270.0f, true}, Case{0.4f, -0.4f, true}, Case{-5.0f, 5.0f, false},
        Case{90.0f, -90.0f, false}}) {
    SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
    EXPECT_EQ(AnglesKey(c.a) == AnglesKey(c.b), c.same);
  }
}

}  // namespace
}  // namespace jelly
