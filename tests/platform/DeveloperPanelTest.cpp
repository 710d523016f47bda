/*
 * Checks where a panel of fixed size is placed on screens with different controls. Each case hands
 * the controls to the panel through keepClear, calls Place once, then tests the returned corner
 * against the margins, the controls and, where given, an exact spot. Y grows downwards, so the
 * bottom left corner has a large y.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/DeveloperPanel.h"

namespace jelly {
namespace {

using Area = DeveloperPanel::Area;

constexpr glm::vec2 kSize{240.0f, 190.0f};
constexpr float kMargin = 16.0f;

// Areas that only share an edge do not overlap, because the comparisons are strict.
bool Overlaps(const Area& a, const Area& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(DeveloperPanelTest, GoesBottomLeftUnlessThatHidesAControl) {
  struct Case {
    const char* name;
    glm::vec2 screen;
    std::vector<Area> controls;
    bool clear;                      // a place hiding none of them exists
    std::optional<glm::vec2> where;  // when it is known exactly
  };
  // On a 720 high screen the usual corner has y = 720 - 16 - 190 = 514. On the tall world screen
  // it would be (16, 1074), reaching to (256, 1264) and over the control at (29, 1140), so Place
  // must pick another spot. When no spot is free, it falls back to the usual corner.
  const Case cases[] = {
      {"nothing shown", {1280, 720}, {}, true, glm::vec2(kMargin, 720 - kMargin - 190)},
      {"a level's buttons in the other corners",
       {1280, 720},
       {{{1140, 30}, {1230, 120}}, {{1130, 600}, {1230, 690}}},
       true,
       glm::vec2(kMargin, 720 - kMargin - 190)},
      // A tall world screen: back, title, stars and energy above, the modes in the bottom
      // corners, the level buttons between.
      {"a tall world screen",
       {720, 1280},
       {{{29, 51}, {117, 139}},
        {{210, 155}, {510, 235}},
        {{29, 1140}, {279, 1228}},
        {{511, 1140}, {691, 1228}},
        {{82, 700}, {218, 836}},
        {{292, 700}, {428, 836}},
        {{502, 700}, {638, 836}}},
       true,
       std::nullopt},
      {"a control over the whole screen",
       {720, 1280},
       {{{0, 0}, {720, 1280}}},
       false,
       glm::vec2(kMargin, 1280 - kMargin - 190)},
  };
  for (const Case& c : cases) {
    DeveloperPanel panel;
    panel.keepClear = c.controls;
    const glm::vec2 at = panel.Place(kSize, c.screen, kMargin);
    const Area placed{at, at + kSize};
    EXPECT_GE(at.x, kMargin) << c.name;
    EXPECT_GE(at.y, kMargin) << c.name;
    EXPECT_LE(placed.max.x, c.screen.x - kMargin) << c.name;
    EXPECT_LE(placed.max.y, c.screen.y - kMargin) << c.name;
    if (c.clear) {
      for (const Area& control : c.controls) {
        EXPECT_FALSE(Overlaps(placed, control))
            << c.name << ": over " << control.min.x << "," << control.min.y;
      }
    }
    if (c.where) {
      EXPECT_EQ(at, *c.where) << c.name;
    }
  }
}

}  // namespace
}  // namespace jelly
