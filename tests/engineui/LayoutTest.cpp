/*
 * Checks where layout puts elements on screen: anchored boxes at several screen sizes, scaling
 * about a pivot, rows that wrap and a stack sized by its texts. A test builds its rects under the
 * fixture's canvas, runs one layout pass and then reads the results, so every change to a rect has
 * to come before that pass. Canvas units equal screen pixels except in the 1920 x 1080 cases, and
 * y grows upwards from the bottom-left corner.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/FlowLayout.h"
#include "engine/ui/Text.h"

namespace jelly::ui {
namespace {

// One row of the anchor table. The offsets are in canvas units while the expected rectangle is in
// pixels, so the two differ by the canvas scale.
struct LayoutCase {
  const char* name;
  glm::ivec2 screen;
  glm::vec2 anchorMin, anchorMax, pivot, offsetMin, offsetMax;
  Rect expected;  // screen pixels
};

// The canvas keeps 720 units on the short side: 1280 x 720 and 720 x 1280 are 1:1, 1920 x 1080
// is 1.5 pixels a unit.
TEST(UiLayout, AnchorsPivotsAndOffsetsAtSeveralScreens) {
  // Worked for "inset": at 1.5 pixels a unit the offsets 10 and 20 become 15 and 30, leaving 1920
  // - 15 = 1905 and 1080 - 30 = 1050. For "centred-hd" the middle is 960, 540 and the half size 75
  // by 37.5.
  const LayoutCase cases[] = {
      {"fill", {1280, 720}, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {{0, 0}, {1280, 720}}},
      {"fill-hd", {1920, 1080}, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {{0, 0}, {1920, 1080}}},
      {"inset",
       {1920, 1080},
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {10, 20},
       {-10, -20},
       {{15, 30}, {1905, 1050}}},
      {"top-right-corner",
       {1280, 720},
       {1, 1},
       {1, 1},
       {1, 1},
       {-100, -50},
       {0, 0},
       {{1180, 670}, {1280, 720}}},
      {"top-right-portrait",
       {720, 1280},
       {1, 1},
       {1, 1},
       {1, 1},
       {-100, -50},
       {0, 0},
       {{620, 1230}, {720, 1280}}},
      {"bottom-strip-portrait",
       {720, 1280},
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 0},
       {0, 80},
       {{0, 0}, {720, 80}}},
      {"centred-hd",
       {1920, 1080},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {-50, -25},
       {50, 25},
       {{885, 502.5f}, {1035, 577.5f}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, because the screen size is given to the fixture when it is built.
    UiFixture f(c.screen);
    RectTransform& r = Widgets::CreateElement(*f.canvas, "E");
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.offsetMin = c.offsetMin;
    r.offsetMax = c.offsetMax;
    f.ui().Layout();
    const Rect got = r.screenRect();
    EXPECT_NEAR(got.min.x, c.expected.min.x, 1e-3f);
    EXPECT_NEAR(got.min.y, c.expected.min.y, 1e-3f);
    EXPECT_NEAR(got.max.x, c.expected.max.x, 1e-3f);
    EXPECT_NEAR(got.max.y, c.expected.max.y, 1e-3f);
  }
}

TEST(UiLayout, ScaleActsAboutThePivotAndReachesChildren) {
  UiFixture f;
  RectTransform& parent = f.Place(Widgets::CreateElement(*f.canvas, "P"), {200, 200}, {100, 100});
  parent.pivot = {0.0f, 0.0f};
  // Moving the pivot to the corner changes what the position refers to; 150, 150 puts the square
  // back over the area it had around 200, 200.
  parent.SetAnchoredPosition({150, 150});
  RectTransform& child = Widgets::CreateElement(parent, "C");
  child.Fill();
  parent.transform().SetLocalScale({2.0f, 0.5f, 1.0f});
  f.ui().Layout();
  // The corner at the pivot stays put. The child fills its parent, so it ends at 150 + 100 * 2 =
  // 350 across and 150 + 100 * 0.5 = 200 up.
  EXPECT_EQ(child.screenRect().min, glm::vec2(150, 150));
  EXPECT_EQ(child.screenRect().max, glm::vec2(350, 200));
}

TEST(UiLayout, FlowWrapsRowsAndFitsItsHeight) {
  UiFixture f;
  RectTransform& panel = Widgets::CreateElement(*f.canvas, "Panel");
  panel.SetAnchors({0, 1}, {0, 1});
  panel.pivot = {0, 1};
  // Just 10 units high to begin with, so the height checked at the end has to come from fitHeight.
  panel.offsetMin = {0, -10};
  panel.offsetMax = {250, 0};
  FlowLayout& flow = panel.gameObject().AddComponent<FlowLayout>();
  flow.spacing = {10, 5};
  flow.padding = {5, 5, 5, 5};
  flow.align = FlowLayout::Align::Left;
  flow.fitHeight = true;
  std::vector<RectTransform*> items;
  for (int i = 0; i < 5; ++i) {
    items.push_back(&Widgets::CreateElement(panel, "I").SetSizeDelta({70, 40}));
  }
  items[4]->gameObject().SetActive(false);
  f.ui().Layout();
  // 240 inner units hold three 70-unit items with 10 between; the fourth starts a row.
  EXPECT_EQ(items[2]->screenRect().min, glm::vec2(165, 720 - 45));
  // One row lower: 5 of padding, 40 of the first row, 5 of spacing and 40 of its own make 90 below
  // the top.
  EXPECT_EQ(items[3]->screenRect().min, glm::vec2(5, 720 - 90));
  EXPECT_FLOAT_EQ(panel.rect().size().y, 5 + 40 + 5 + 40 + 5);
}

TEST(UiLayout, AStackThatFitsTextsGivesEachTheHeightOfItsLines) {
  UiFixture f;
  RectTransform& panel = Widgets::CreateElement(*f.canvas, "Panel");
  panel.SetAnchors({0, 1}, {0, 1});
  panel.pivot = {0, 1};
  panel.offsetMax = {300, 0};
  FlowLayout& flow = panel.gameObject().AddComponent<FlowLayout>();
  flow.stretchWidth = flow.fitHeight = flow.fitText = true;
  flow.spacing = {0, 4};
  Text& one = Widgets::CreateText(panel, "One", "A line", 20, glm::vec4(1));
  Text& many =
      Widgets::CreateText(panel, "Many", std::string(40, 'w').insert(20, " "), 20, glm::vec4(1));
  Text& after = Widgets::CreateText(panel, "After", "A line", 20, glm::vec4(1));
  f.ui().Layout();
  // The single-line text serves as the measure, so no font height is written into the test.
  const float line = Widgets::RectOf(one.gameObject()).rect().size().y;
  const float wrapped = Widgets::RectOf(many.gameObject()).rect().size().y;
  // Two twenty-letter words do not share a 300-unit line at this size.
  EXPECT_GT(wrapped, 1.8f * line);
  // With y upwards, the next text's top edge lies 4 units of spacing below this one's bottom edge.
  EXPECT_FLOAT_EQ(Widgets::RectOf(after.gameObject()).screenRect().max.y,
                  Widgets::RectOf(many.gameObject()).screenRect().min.y - 4);
  // Two single lines, the wrapped text and two gaps of 4.
  EXPECT_NEAR(panel.rect().size().y, 2 * line + wrapped + 8, 0.01f);
  // Every text holds its lines in the box it was given.
  for (Text* text : {&one, &many, &after}) {
    EXPECT_TRUE(
        text->Layout(f.ui().fonts(), 1.0f, Widgets::RectOf(text->gameObject()).rect().size()).fits);
  }
}

}  // namespace
}  // namespace jelly::ui
