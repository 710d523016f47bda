/*
 * Turns a weight, pixel size and character into a glyph bitmap on a shared texture page, once per
 * combination. A lookup clamps the size, builds a key and, on a miss, lets `Pick` choose and size
 * a face, renders the character with FreeType and packs the bitmap into the last page. Failed
 * results are cached like good ones, so a missing face yields empty glyphs rather than errors. The
 * caches, face sizes and pages are shared mutable state, and lookups change them.
 */
#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace jelly::ui {

namespace {

// The fields must not overlap: a Unicode codepoint needs 21 of the low 24 bits, and a size of at
// most 400 fits the 16 bits above. Bold, 16 pixels, 'A' gives 0x10010000041.
constexpr std::uint64_t Key(FontWeight weight, int pixelSize, char32_t codepoint) {
  return static_cast<std::uint64_t>(weight) << 40 | static_cast<std::uint64_t>(pixelSize) << 24 |
         static_cast<std::uint64_t>(codepoint);
}

// FreeType's 26.6 fixed point holds 64 units to a pixel, so 416 becomes 6.5.
float FromFixed(FT_Pos v) {
  return static_cast<float>(v) / 64.0f;
}

}  // namespace

struct FontLibrary::Faces {
  FT_Library library = nullptr;
  // [weight][0 main, 1 fallback]; null where a file could not be opened.
  std::array<std::array<FT_Face, 2>, 2> faces{};
  // The pixel size last set on each face. 0 means not sized yet, which no request matches because
  // sizes are clamped to at least 1.
  std::array<std::array<int, 2>, 2> currentSize{};
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  std::unordered_map<std::uint64_t, FontMetrics> metrics;

  // Faces go before the library, since FT_Done_FreeType also destroys the faces it still owns.
  ~Faces() {
    for (auto& weight : faces) {
      for (FT_Face face : weight) {
        if (face != nullptr) {
          FT_Done_Face(face);
        }
      }
    }
    if (library != nullptr) {
      FT_Done_FreeType(library);
    }
  }

  // The face that has the character (main first), sized; null when there is no face at all.
  FT_Face Pick(FontWeight weight, int pixelSize, char32_t codepoint, bool& fallback) {
    auto& pair = faces[static_cast<std::size_t>(weight)];
    std::size_t slot = 0;
    // The fallback is taken when the main face is absent, or lacks a character that the fallback
    // has. If neither has it, the main face stays and draws its missing-glyph shape. Codepoint 0
    // skips the character test, which is how `Metrics` asks for the main face.
    if (pair[0] == nullptr || (codepoint != 0 && FT_Get_Char_Index(pair[0], codepoint) == 0 &&
                               pair[1] != nullptr && FT_Get_Char_Index(pair[1], codepoint) != 0)) {
      slot = 1;
    }
    FT_Face face = pair[slot];
    if (face == nullptr) {
      return nullptr;
    }
    fallback = slot == 1;
    int& current = currentSize[static_cast<std::size_t>(weight)][slot];
    // A face keeps one size at a time, so it is set again when the request differs from the last
    // one.
    if (current != pixelSize) {
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
      current = pixelSize;
    }
    return face;
  }
};

// The order follows the members of `Files`: both main weights first, then both fallbacks.
FontLibrary::Files FontLibrary::DebianFiles() {
  return {"/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
          "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

FontLibrary::FontLibrary(Log& log, const Files& files)
    : log_(log), faces_(std::make_unique<Faces>()) {
  // Page 0 exists before FreeType starts, so `Pack` has a last page to use and plain rectangles
  // can be drawn even without fonts.
  pages_.emplace_back();
  // A 4 x 4 block of full coverage; its middle is sampled, so filtering never reaches air.
  if (const auto at = pages_[0].Allocate({4, 4})) {
    const std::array<std::uint8_t, 16> full{255, 255, 255, 255, 255, 255, 255, 255,
                                            255, 255, 255, 255, 255, 255, 255, 255};
    pages_[0].Write(*at, {4, 4}, full.data(), 4);
    // On the new page the block lands at (1, 1), so its centre is (3, 3) and the area spans 2.5 to
    // 3.5 pixels, divided by 1024.
    const glm::vec2 centre = glm::vec2(*at) + glm::vec2(2.0f);
    white_ = {(centre - 0.5f) / static_cast<float>(GlyphPage::kSize),
              (centre + 0.5f) / static_cast<float>(GlyphPage::kSize)};
  }
  if (FT_Init_FreeType(&faces_->library) != 0) {
    faces_->library = nullptr;
    log_.Error("FreeType could not start; interface texts stay empty");
    return;
  }
  // Regrouped as [weight][main, fallback]. The rows must follow the order of `FontWeight`, whose
  // value indexes them.
  const std::array<std::array<const std::string*, 2>, 2> paths{
      {{&files.medium, &files.fallbackMedium}, {&files.bold, &files.fallbackBold}}};
  for (std::size_t w = 0; w < 2; ++w) {
    for (std::size_t s = 0; s < 2; ++s) {
      FT_Face face = nullptr;
      if (FT_New_Face(faces_->library, paths[w][s]->c_str(), 0, &face) != 0) {
        log_.Warning("Font not found: " + *paths[w][s]);
        face = nullptr;
      }
      faces_->faces[w][s] = face;
    }
  }
}

FontLibrary::~FontLibrary() = default;

// One opened face is enough for true, yet a weight with neither of its own faces still gives empty
// glyphs: `Pick` does not borrow from the other weight.
bool FontLibrary::usable() const {
  for (const auto& weight : faces_->faces) {
    for (FT_Face face : weight) {
      if (face != nullptr) {
        return true;
      }
    }
  }
  return false;
}

// Clamping comes before the key, so sizes 400 and 900 share one entry. The reference stays valid
// as the cache grows, because an unordered_map does not move its elements.
const Glyph& FontLibrary::GetGlyph(FontWeight weight, int pixelSize, char32_t codepoint) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const std::uint64_t key = Key(weight, pixelSize, codepoint);
  auto it = faces_->glyphs.find(key);
  if (it == faces_->glyphs.end()) {
    it = faces_->glyphs.emplace(key, Rasterise(weight, pixelSize, codepoint)).first;
  }
  return it->second;
}

Glyph FontLibrary::Rasterise(FontWeight weight, int pixelSize, char32_t codepoint) {
  Glyph glyph;
  bool fallback = false;
  FT_Face face = faces_->Pick(weight, pixelSize, codepoint, fallback);
  if (face == nullptr) {
    return glyph;
  }
  glyph.fallback = fallback;
  const FT_UInt index = FT_Get_Char_Index(face, codepoint);
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
    return glyph;
  }
  // The slot belongs to the face and is overwritten by its next load, so the bitmap is copied to a
  // page before this method returns.
  const FT_GlyphSlot slot = face->glyph;
  glyph.advance = FromFixed(slot->advance.x);
  glyph.size = {static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows)};
  glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
  // A space has no bitmap and keeps page -1 with its advance. A glyph that fails to pack also
  // keeps its advance, so the text around it does not shift.
  if (glyph.size.x > 0 && glyph.size.y > 0 &&
      !Pack(glyph, slot->bitmap.buffer, slot->bitmap.pitch)) {
    log_.Warning("A glyph is too large for the glyph pages and is left out");
  }
  return glyph;
}

// Tries the last page, then a fresh one. Earlier pages are not searched again, and a page's index
// stays fixed because pages are only appended.
bool FontLibrary::Pack(Glyph& glyph, const std::uint8_t* rows, int pitch) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    GlyphPage& page = pages_.back();
    if (const auto at = page.Allocate(glyph.size)) {
      page.Write(*at, glyph.size, rows, pitch);
      glyph.page = static_cast<int>(pages_.size()) - 1;
      constexpr auto kPage = static_cast<float>(GlyphPage::kSize);
      glyph.uv = {glm::vec2(*at) / kPage, glm::vec2(*at + glyph.size) / kPage};
      return true;
    }
    pages_.emplace_back();
  }
  return false;
}

const FontMetrics& FontLibrary::Metrics(FontWeight weight, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const std::uint64_t key = Key(weight, pixelSize, 0);
  if (auto it = faces_->metrics.find(key); it != faces_->metrics.end()) {
    return it->second;
  }
  FontMetrics m;
  bool fallback = false;
  if (FT_Face face = faces_->Pick(weight, pixelSize, 0, fallback)) {
    // These values belong to the size `Pick` has just set on the face.
    const FT_Size_Metrics& sm = face->size->metrics;
    m.ascender = FromFixed(sm.ascender);
    m.descender = FromFixed(sm.descender);
    m.lineHeight = FromFixed(sm.height);
  }
  // Goes through `GetGlyph`, so the first request for a size also rasterises and packs its ten
  // digits.
  for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
    m.digitAdvance = std::max(m.digitAdvance, GetGlyph(weight, pixelSize, digit).advance);
  }
  return faces_->metrics.emplace(key, m).first->second;
}

}  // namespace jelly::ui
