/*
 * Checks how text is decoded, wrapped, sized and matched to faces, using the real font library of
 * the fixture's interface. Most tests lay a string out in a box and look at the result's size,
 * line count and flags. Widths are measured first and compared afterwards, so the tests do not
 * depend on exact font metrics.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace jelly::ui {
namespace {

// Goes straight to the layout builder, with no Text component, so a test controls the style and
// the box in pixels.
TextLayout Lay(FontLibrary& fonts, std::string_view text, TextStyle style, glm::vec2 box) {
  return TextLayout::Build(fonts, DecodeUtf8(text), style, box);
}

TEST(UiText, WrapsAtSpacesAndReportsWhatDoesNotFit) {
  UiFixture f;
  FontLibrary& fonts = f.ui().fonts();
  ASSERT_TRUE(fonts.usable());
  TextStyle style;
  // A roomy box gives the natural width of the line; the later boxes are one pixel narrower than
  // that, just enough to force a wrap.
  const TextLayout one = Lay(fonts, "Jugamos otra vez", style, {1000, 100});
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_TRUE(one.fits);
  const TextLayout wrapped = Lay(fonts, "Jugamos otra vez", style, {one.size.x - 1, 100});
  EXPECT_EQ(wrapped.lineCount, 2);
  EXPECT_TRUE(wrapped.fits);
  EXPECT_LE(wrapped.size.x, one.size.x - 1);
  // Too low for its lines, or a word wider than the box: it does not fit.
  EXPECT_FALSE(Lay(fonts, "Jugamos otra vez", style, {one.size.x - 1, 30}).fits);
  const TextLayout broken = Lay(fonts, "Col·leccionistes", style, {60, 200});
  EXPECT_TRUE(broken.brokeWord);
  EXPECT_FALSE(broken.fits);
  // Without wrapping the line runs out of its box.
  style.wrap = false;
  EXPECT_FALSE(Lay(fonts, "Jugamos otra vez", style, {one.size.x - 1, 100}).fits);
}

TEST(UiText, BestFitTakesTheLargestSizeThatFits) {
  UiFixture f;
  RectTransform& box = f.Place(Widgets::CreateElement(*f.canvas, "Box"), {300, 300}, {180, 40});
  Text& text = Widgets::CreateText(box, "T", "¿Una frase larga? ¡Sí!", 40.0f, glm::vec4(1.0f));
  text.bestFit = true;
  text.wrap = false;
  FontLibrary& fonts = f.ui().fonts();
  const TextLayout& fitted = text.Layout(fonts, 1.0f, {180, 40});
  // Copied here because the next call to Layout changes the chosen size.
  const int chosen = text.pixelSize();
  EXPECT_TRUE(fitted.fits);
  EXPECT_LT(chosen, 40);
  // One pixel larger must already fail, otherwise the size chosen was not the largest.
  TextStyle bigger{text.weight, chosen + 1, text.horizontal, text.vertical, false};
  EXPECT_FALSE(Lay(fonts, text.text, bigger, {180, 40}).fits);
  // At 1.5 pixels a unit the same box holds the same text at about 1.5 times the pixels.
  text.Layout(fonts, 1.5f, {180, 40});
  // Sizes are whole pixels, so rounding needs some room: 20 would become 30, give or take 2.
  EXPECT_NEAR(text.pixelSize(), chosen * 1.5f, 2.0f);
}

TEST(UiText, MissingLettersComeFromTheFallbackFace) {
  UiFixture f;
  FontLibrary& fonts = f.ui().fonts();
  TextStyle style;
  EXPECT_FALSE(Lay(fonts, "à é è í ï ò ó ú ü ç l·l ñ ¿ ¡", style, {2000, 100}).usedFallback)
      << "the rounded face has every Catalan and Spanish letter";
  const TextLayout arrows = Lay(fonts, "→ Ж", style, {2000, 100});
  EXPECT_TRUE(arrows.usedFallback);
  // Three codepoints but two glyphs: the space places none, which makes index 1 the Cyrillic
  // letter.
  ASSERT_EQ(arrows.glyphs.size(), 2u);
  EXPECT_GT(arrows.glyphs[1].glyph->size.x, 0) << "drawn, not a blank box";
}

TEST(UiText, CountingDigitsDoNotJitter) {
  UiFixture f;
  FontLibrary& fonts = f.ui().fonts();
  TextStyle style;
  style.tabularDigits = true;
  // Both strings are three digits and a colon, so equal digit widths must give exactly equal
  // lines.
  const float ones = Lay(fonts, "1:11", style, {500, 100}).size.x;
  EXPECT_EQ(ones, Lay(fonts, "8:08", style, {500, 100}).size.x);
  style.tabularDigits = false;
  EXPECT_NE(Lay(fonts, "1:11", style, {500, 100}).size.x,
            Lay(fonts, "8:08", style, {500, 100}).size.x)
      << "the face's own digits are proportional";
}

TEST(UiText, Utf8ReadsMalformedBytesAsReplacements) {
  EXPECT_EQ(DecodeUtf8("a\xC3\xA7"), U"aç");
  EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");
  // A three-byte sequence cut short gives one replacement for the whole piece, not one for each
  // byte.
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), U"\uFFFD");
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD") << "an overlong form";
  // The last letter takes two bytes, and both must go.
  EXPECT_EQ(DropLastCodepoint("añ"), "a");
  std::string out;
  AppendUtf8(out, U'→');
  EXPECT_EQ(out, "→");
}

}  // namespace
}  // namespace jelly::ui
