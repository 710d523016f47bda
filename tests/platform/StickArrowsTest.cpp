#include "platform/StickArrows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace jelly {
namespace {

// What one frame of the stick did to the arrows, arrow by arrow: "+Up" went down, "Up" stays
// held, "-Up" came up.
std::vector<std::string> Edges(StickArrows& arrows, glm::vec2 stick) {
  KeyState keys;
  arrows.Update(stick, keys);
  const struct {
    Key key;
    const char* name;
  } kArrows[] = {{Key::Left, "Left"}, {Key::Right, "Right"}, {Key::Up, "Up"}, {Key::Down, "Down"}};
  std::vector<std::string> edges;
  for (const auto& a : kArrows) {
    if (keys.Released(a.key)) {
      edges.push_back(std::string("-") + a.name);
    }
    if (keys.Pressed(a.key)) {
      edges.push_back(std::string("+") + a.name);
    } else if (keys.Held(a.key)) {
      edges.push_back(a.name);
    }
  }
  return edges;
}

TEST(StickArrows, PushingOutPressesTheNearestArrowUntilTheStickComesBack) {
  StickArrows arrows;
  const struct {
    glm::vec2 stick;
    std::vector<std::string> edges;
  } frames[] = {
      {{0.5f, 0.0f}, {}},                 // a lean, not a push
      {{0.7f, 0.2f}, {"+Right"}},         // out, mostly right
      {{0.5f, 0.0f}, {"Right"}},          // back a little: still held
      {{0.4f, 0.4f}, {"Right"}},          // turning, but not out again
      {{0.2f, 0.7f}, {"-Right", "+Up"}},  // out another way
      {{0.1f, 0.1f}, {"-Up"}},            // back near the middle
      {{0.0f, -0.61f}, {"+Down"}},
      {{-0.62f, 0.0f}, {"+Left", "-Down"}},
      {{0.0f, 0.0f}, {"-Left"}},
      {{0.0f, 0.0f}, {}},
  };
  int frame = 0;
  for (const auto& f : frames) {
    SCOPED_TRACE(testing::Message() << "frame " << frame++);
    EXPECT_EQ(Edges(arrows, f.stick), f.edges);
  }
}

TEST(StickArrows, AKeyboardArrowInTheSameFrameStaysPressed) {
  StickArrows arrows;
  KeyState keys;
  keys.pressed[static_cast<std::size_t>(Key::Left)] = true;
  keys.held[static_cast<std::size_t>(Key::Left)] = true;
  arrows.Update({0.0f, 0.9f}, keys);
  EXPECT_TRUE(keys.Pressed(Key::Left));
  EXPECT_TRUE(keys.Pressed(Key::Up));
}

}  // namespace
}  // namespace jelly
