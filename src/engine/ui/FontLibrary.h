#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Log.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/GlyphPage.h"

namespace jelly::ui {

enum class FontWeight : std::uint8_t { Medium, Bold };

// A glyph rasterised at one pixel size. Positions are pixels from the pen on the baseline.
struct Glyph {
  float advance = 0.0f;
  glm::ivec2 size{0};
  // Left edge and top edge of the bitmap relative to the pen (the top above the baseline).
  glm::ivec2 bearing{0};
  // The page holding the bitmap, -1 for a glyph with nothing to draw (a space).
  int page = -1;
  // Texture area on the page: min is the top-left corner.
  Rect uv;
  // Drawn from the fallback face because the main face has no such character.
  bool fallback = false;
};

// Vertical metrics of a face at one pixel size; the descender is negative.
struct FontMetrics {
  float ascender = 0.0f;
  float descender = 0.0f;
  float lineHeight = 0.0f;
  // The widest advance among the digits: counting numbers step by it so they do not jitter.
  float digitAdvance = 0.0f;
};

// The interface's faces, through FreeType: the rounded family for every text, with a fallback
// face for characters it lacks, each in a medium and a bold weight. Glyphs are rasterised on
// first use at the exact pixel size asked for and packed into glyph pages. One library belongs
// to one world (it caches as it goes, so it is not shared between threads).
class FontLibrary {
 public:
  struct Files {
    std::string medium;
    std::string bold;
    std::string fallbackMedium;
    std::string fallbackBold;
  };
  // Quicksand from fonts-quicksand, DejaVu Sans from fonts-dejavu-core.
  static Files DebianFiles();

  explicit FontLibrary(Log& log, const Files& files = DebianFiles());
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary();

  // False when no face at all could be opened (texts then lay out empty).
  bool usable() const;

  const Glyph& GetGlyph(FontWeight weight, int pixelSize, char32_t codepoint);
  const FontMetrics& Metrics(FontWeight weight, int pixelSize);

  const std::vector<GlyphPage>& pages() const { return pages_; }
  // A fully covered area of page 0 for plain rectangles.
  const Rect& whiteTexel() const { return white_; }

  static constexpr int kMaxPixelSize = 400;

 private:
  struct Faces;
  Glyph Rasterise(FontWeight weight, int pixelSize, char32_t codepoint);
  // Packs a bitmap into a page (a new one when the last is full); false when it cannot fit.
  bool Pack(Glyph& glyph, const std::uint8_t* rows, int pitch);

  Log& log_;
  std::unique_ptr<Faces> faces_;
  std::vector<GlyphPage> pages_;
  Rect white_;
};

}  // namespace jelly::ui
