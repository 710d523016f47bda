#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RawImage.h"

namespace jelly::ui {
namespace {

// A small atlas of our own: a 100 x 50 sheet with a nine-slice frame, an icon and a pill.
constexpr const char* kAtlas = R"({"size":[100,50],"sprites":{
  "frame":{"rect":[0,0,40,40],"slice":[10,10,10,10]},
  "icon":{"rect":[50,0,20,40]},
  "pill":{"rect":[70,0,30,10],"slice":[5,5,5,5]}}})";

struct AtlasFixture : UiFixture {
  AtlasFixture() {
    SpriteAtlas& atlas = const_cast<SpriteAtlas&>(ui().atlas());
    EXPECT_TRUE(atlas.Parse(kAtlas, "unused", world.log()));
  }
};

TEST(UiDraw, LabelledButtonsShareOneBatchPerTexture) {
  AtlasFixture f;
  for (int i = 0; i < 12; ++i) {
    Button& b = Widgets::CreateButton(*f.canvas, "B", "frame", glm::vec4(1.0f), "Label");
    f.Place(Widgets::RectOf(b.gameObject()), {100.0f + 100.0f * (i % 6), 100.0f + 200.0f * (i / 6)},
            {90, 60});
  }
  const DrawList& list = f.ui().BuildDrawList();
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_EQ(list.batches[0].texture, kAtlasTexture);
  EXPECT_EQ(list.batches[1].texture, GlyphPageTexture(0));
  EXPECT_EQ(list.batches[0].indexCount, 12u * 9u * 6u) << "nine quads a frame";
}

TEST(UiDraw, OverlappingElementsKeepTheirOrder) {
  AtlasFixture f;
  // Frame, text over it, then a frame over the text: three batches, in that order.
  RectTransform& a = f.Place(Widgets::CreateElement(*f.canvas, "A"), {200, 200}, {200, 100});
  Widgets::CreateImage(a, "Frame", "frame", glm::vec4(1.0f));
  Widgets::CreateText(a, "Text", "Hola", 30.0f, glm::vec4(1.0f));
  RectTransform& b = f.Place(Widgets::CreateElement(*f.canvas, "B"), {220, 200}, {50, 50});
  Widgets::CreateImage(b, "Cover", "icon", glm::vec4(1.0f));
  const DrawList& list = f.ui().BuildDrawList();
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_EQ(list.batches[0].texture, kAtlasTexture);
  EXPECT_NE(list.batches[1].texture, kAtlasTexture);
  EXPECT_EQ(list.batches[2].texture, kAtlasTexture);
}

TEST(UiDraw, SlicedFramesKeepTheirBordersAndFillsCut) {
  AtlasFixture f;
  RectTransform& r = f.Place(Widgets::CreateElement(*f.canvas, "R"), {300, 300}, {200, 60});
  Image& image = Widgets::CreateImage(r, "Frame", "frame", glm::vec4(1.0f));
  image.fillAmount = 0.5f;
  const DrawList& list = f.ui().BuildDrawList();
  float minX = 1e9f, maxX = -1e9f;
  for (const Vertex& v : list.vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  EXPECT_FLOAT_EQ(minX, 200.0f);
  EXPECT_FLOAT_EQ(maxX, 300.0f) << "half of a 200-unit bar";
  // The left border column is 10 units wide on screen and 10 pixels of the 100-pixel sheet.
  const Vertex& corner = list.vertices[1];
  EXPECT_FLOAT_EQ(corner.position.x, 210.0f);
  EXPECT_FLOAT_EQ(corner.uv.x, 0.1f);
}

// A picture of its own (a level's thumbnail) draws in a batch of its own, once per picture
// however many elements show it, and keeps its shape when asked.
TEST(UiDraw, PicturesDrawFromTheirOwnTextures) {
  AtlasFixture f;
  const auto picture = std::make_shared<const jelly::Image>(
      jelly::Image{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)});
  for (int i = 0; i < 2; ++i) {
    RectTransform& r =
        f.Place(Widgets::CreateElement(*f.canvas, "P"), {200.0f + 300.0f * i, 300}, {200, 200});
    RawImage& raw = r.gameObject().AddComponent<RawImage>();
    raw.texture = picture;
    raw.preserveAspect = i == 1;
  }
  RectTransform& empty = f.Place(Widgets::CreateElement(*f.canvas, "E"), {600, 100}, {50, 50});
  empty.gameObject().AddComponent<RawImage>();
  const DrawList& list = f.ui().BuildDrawList();
  ASSERT_EQ(list.pictures.size(), 1u);
  EXPECT_EQ(list.pictures[0], picture);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture, PictureTexture(0));
  EXPECT_EQ(list.batches[0].indexCount, 2u * 6u) << "nothing for the element with no picture";
  // The second keeps the 2:1 shape: 200 wide, 100 high, centred.
  EXPECT_FLOAT_EQ(list.vertices[4].position.y, 250.0f);
  EXPECT_FLOAT_EQ(list.vertices[6].position.y, 350.0f);
  EXPECT_FLOAT_EQ(list.vertices[0].uv.y, 1.0f) << "the picture's last row at the bottom";
}

// The left border's width on screen of a sliced sprite drawn at `size`.
float LeftBorderWidth(const char* sprite, glm::vec2 size) {
  AtlasFixture f;
  RectTransform& r = f.Place(Widgets::CreateElement(*f.canvas, "R"), {300, 300}, size);
  Widgets::CreateImage(r, "Frame", sprite, glm::vec4(1.0f));
  const DrawList& list = f.ui().BuildDrawList();
  return list.vertices[1].position.x - list.vertices[0].position.x;
}

TEST(UiDraw, PillsKeepRoundEndsAndCornersStayRoundWhenSqueezed) {
  struct Case {
    const char* sprite;
    glm::vec2 size;
    float border;
  };
  const Case cases[] = {
      {"pill", {300, 88}, 44.0f},  // ends as tall as half the pill, not the sprite's 5 pixels
      {"pill", {40, 120}, 20.0f},  // standing up: the short side rounds it
      {"frame", {200, 60}, 10.0f},
      {"frame", {200, 10}, 5.0f},  // too flat: both borders shrink alike, so corners stay round
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(LeftBorderWidth(c.sprite, c.size), c.border)
        << c.sprite << " at " << c.size.x << " x " << c.size.y;
  }
}

TEST(UiDraw, AlphaGroupsFadeAndHideWhatIsUnderThem) {
  AtlasFixture f;
  RectTransform& panel = f.Place(Widgets::CreateElement(*f.canvas, "P"), {300, 300}, {100, 100});
  AlphaGroup& group = panel.gameObject().AddComponent<AlphaGroup>();
  Widgets::CreateImage(panel, "I", "", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  group.alpha = 0.5f;
  const DrawList& half = f.ui().BuildDrawList();
  ASSERT_FALSE(half.vertices.empty());
  // Premultiplied: red and alpha both at half.
  EXPECT_EQ(half.vertices[0].color, PackPremultiplied({1.0f, 0.0f, 0.0f, 0.5f}));
  group.alpha = 0.0f;
  EXPECT_TRUE(f.ui().BuildDrawList().vertices.empty());
}

TEST(UiDraw, UnknownSpritesAndBadAtlasesAreReportedOnce) {
  AtlasFixture f;
  RectTransform& r = f.Place(Widgets::CreateElement(*f.canvas, "R"), {300, 300}, {50, 50});
  Widgets::CreateImage(r, "I", "nothing_here", glm::vec4(1.0f));
  f.ui().BuildDrawList();
  f.ui().BuildDrawList();
  int reports = 0;
  for (const LogLine& line : f.world.log().Captured()) {
    reports += line.text == "The interface atlas has no sprite nothing_here";
  }
  EXPECT_EQ(reports, 1);
  SpriteAtlas broken;
  EXPECT_FALSE(broken.Parse(R"({"size":[0,"x"],"sprites":{}})", "x", f.world.log()));
  EXPECT_TRUE(f.world.log().Contains(LogLevel::Error,
                                     "The interface atlas description is malformed; "
                                     "pictures draw as plain shapes"));
}

TEST(UiAtlas, PicksTheSharpestPageThatFitsTheDriversTextures) {
  Log log;
  SpriteAtlas atlas;
  // As the game's: 1024 x 528 at 1x, so 4096 wide at 4x.
  ASSERT_TRUE(atlas.Parse(R"({"size":[1024,528],"sprites":{"dot":{"rect":[0,0,4,4]}}})", "", log));
  const struct {
    float scale;
    int largestTexture;
    int page;
  } cases[] = {
      {1.0f, 2048, 1}, {1.5f, 2048, 2}, {3.0f, 4096, 4},  {3.0f, 2048, 2},
      {3.0f, 1024, 1}, {2.0f, 512, 1},  {4.0f, 16384, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(atlas.PickScale(c.scale, c.largestTexture), c.page)
        << c.scale << " px a unit, textures up to " << c.largestTexture;
  }
}

}  // namespace
}  // namespace jelly::ui
