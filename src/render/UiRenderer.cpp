/*
 * Draws a world's interface as textured triangles with premultiplied colours. Draw takes the
 * frame's draw list, uploads its vertices and indices whole, then goes through the batches in
 * order, finding each a texture from the atlas, a glyph page or a picture and skipping it when
 * there is none. Atlas pixels are decoded on the CPU by ReadAtlas, either ahead of time on another
 * thread through PrefetchAtlas or on the spot in AtlasTexture. Only that decoding leaves the
 * drawing thread; the texture uploads happen during Draw.
 */
#include "render/UiRenderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "image/PngFile.h"
#include "platform/DriverAllocations.h"

namespace jelly {

namespace {

// The next mipmap level of premultiplied pixels, at half the size rounded down as GL sizes
// them: each pixel the mean of the two by two it covers (a side of one pixel stays one).
Image HalfSize(const Image& image) {
  Image half;
  half.width = std::max(1, image.width / 2);
  half.height = std::max(1, image.height / 2);
  half.rgba.resize(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height) *
                   4);
  std::uint8_t* out = half.rgba.data();
  for (int y = 0; y < half.height; ++y) {
    // The clamps matter for a side of one pixel, where both samples fall on pixel 0. An odd side
    // loses its last line: a width of 5 gives 2 pixels, made from columns 0 to 3.
    const int y0 = std::min(2 * y, image.height - 1);
    const int y1 = std::min(2 * y + 1, image.height - 1);
    for (int x = 0; x < half.width; ++x) {
      const int x0 = std::min(2 * x, image.width - 1);
      const int x1 = std::min(2 * x + 1, image.width - 1);
      const std::uint8_t* a = image.Pixel(x0, y0);
      const std::uint8_t* b = image.Pixel(x1, y0);
      const std::uint8_t* c = image.Pixel(x0, y1);
      const std::uint8_t* d = image.Pixel(x1, y1);
      // The added 2 rounds to nearest: 1 + 1 + 1 + 0 gives (3 + 2) / 4 = 1 rather than 0. The sum
      // is an int, so four bytes of 255 do not overflow.
      for (int k = 0; k < 4; ++k) {
        *out++ = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
      }
    }
  }
  return half;
}

// Positions come in as pixels and map to clip space without a flip, so y grows upward from the
// bottom edge. On a screen 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
constexpr const char* kUiVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colours are premultiplied. Glyph pages hold coverage in red; the atlas is premultiplied RGBA.
constexpr const char* kUiFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uCoverage;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  fragColor = vColor * mix(texel, vec4(texel.r), uCoverage);
}
)";

// These must match the layout locations written in the vertex shader.
constexpr GLuint kPositionSlot = 0;
constexpr GLuint kUvSlot = 1;
constexpr GLuint kColorSlot = 2;

}  // namespace

UiRenderer::UiRenderer() {
  const DriverAllocations driver;
  using ui::Vertex;
  // A page larger than the driver's textures would draw nothing: a softer one is drawn instead.
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture_);
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array remembers this binding, so Draw gets the index buffer back by binding the
  // array alone. It does not remember GL_ARRAY_BUFFER, which is why Draw binds the vertex buffer
  // again before uploading.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(kPositionSlot);
  glVertexAttribPointer(kPositionSlot, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kUvSlot);
  glVertexAttribPointer(kUvSlot, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(kColorSlot);
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

bool UiRenderer::Prepare(Log& log) {
  // There is one attempt only. After a failure later calls just return false, so a shader that
  // does not build is not compiled and logged again each frame.
  if (!programTried_) {
    programTried_ = true;
    const DriverAllocations driver;
    program_ = ShaderProgram::Create(kUiVertexShader, kUiFragmentShader, log);
    if (program_) {
      screenUniform_ = program_->Uniform("uScreen");
      coverageUniform_ = program_->Uniform("uCoverage");
    }
  }
  return program_ != nullptr;
}

// A prefetch that is still running is waited for when prefetched_ goes, since a future from
// std::async blocks in its destructor.
UiRenderer::~UiRenderer() {
  for (const PictureTexture& picture : pictures_) {
    glDeleteTextures(1, &picture.texture);
  }
  for (const PageTexture& page : pages_) {
    glDeleteTextures(1, &page.texture);
  }
  if (atlas_ != 0) {
    glDeleteTextures(1, &atlas_);
  }
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

// Touches no GL and no member, and logs into a Log of its own, so that it can run on a worker
// thread; AtlasTexture passes the captured lines on. A page that cannot be read comes back with no
// levels but with its scale set, which keeps AtlasTexture from reading it a second time.
UiRenderer::AtlasPixels UiRenderer::ReadAtlas(const std::filesystem::path& page, int scale) {
  AtlasPixels pixels;
  pixels.scale = scale;
  Log log;
  log.SetEcho(false);
  log.StartCapture();
  Image image = ReadPng(page, log);
  pixels.log = log.Captured();
  if (image.empty()) {
    return pixels;
  }
  // Premultiplied, so filtering and mipmaps never bleed the colour of clear pixels.
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    const unsigned a = image.rgba[i + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      // Adding 127 rounds to nearest: a colour of 201 at alpha 128 gives (25728 + 127) / 255 =
      // 101, where plain division would give 100.
      image.rgba[i + c] = static_cast<std::uint8_t>((image.rgba[i + c] * a + 127) / 255);
    }
  }
  // The mipmaps are averaged here rather than by the driver: a software driver builds a blit
  // program for them, which costs more than the whole rest of the game's first frame.
  pixels.levels.push_back(std::move(image));
  // The chain must reach 1x1 for GL to count the mipmapped texture as complete: 8x2 is followed by
  // 4x1, 2x1 and 1x1.
  while (pixels.levels.back().width > 1 || pixels.levels.back().height > 1) {
    pixels.levels.push_back(HalfSize(pixels.levels.back()));
  }
  return pixels;
}

void UiRenderer::PrefetchAtlas(World& world, glm::ivec2 screen) {
  const ui::SpriteAtlas& atlas = ui::UiSystem::Of(world).atlas();
  if (!atlas.loaded()) {
    return;
  }
  // This scale is a forecast from the screen size alone, while Draw goes by the largest scale in
  // its draw list. When the two differ, AtlasTexture drops the prefetched page and reads the right
  // one.
  const int scale = atlas.PickScale(
      ui::Canvas::ScaleFactor(screen, {ui::Canvas::kReferenceWidth, ui::Canvas::kReferenceHeight}),
      largestTexture_);
  // Assigning over an earlier prefetch that was not taken waits for that one to finish.
  prefetched_ =
      std::async(std::launch::async, &UiRenderer::ReadAtlas, atlas.PagePath(scale), scale);
}

GLuint UiRenderer::AtlasTexture(World& world, int scale) {
  // A failed load counts as tried too, so the same scale is not read again every frame. What comes
  // back then is whatever atlas_ holds: 0 before a first success, or the texture of an earlier
  // scale.
  if (atlasTried_ && scale == atlasScale_) {
    return atlas_;
  }
  atlasTried_ = true;
  atlasScale_ = scale;
  const ui::SpriteAtlas& atlas = ui::UiSystem::Of(world).atlas();
  if (!atlas.loaded()) {
    return atlas_;
  }
  AtlasPixels pixels;
  // get() waits if the worker is still reading, and leaves the future invalid, so a prefetch is
  // used once at most.
  if (prefetched_.valid()) {
    pixels = prefetched_.get();
  }
  // Reads on the calling thread when nothing was prefetched, which leaves the scale at 0, or when
  // the prefetch was for another scale.
  if (pixels.scale != scale) {
    pixels = ReadAtlas(atlas.PagePath(scale), scale);
  }
  for (const LogLine& line : pixels.log) {
    world.log().Write(line.level, line.text);
  }
  if (pixels.levels.empty()) {
    return atlas_;
  }
  // One texture name serves each scale in turn; a change of scale redefines its levels in place.
  if (atlas_ == 0) {
    glGenTextures(1, &atlas_);
  }
  glBindTexture(GL_TEXTURE_2D, atlas_);
  for (std::size_t level = 0; level < pixels.levels.size(); ++level) {
    const Image& image = pixels.levels[level];
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, image.width, image.height, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return atlas_;
}

GLuint UiRenderer::GlyphTexture(World& world, int page) {
  const auto& pages = ui::UiSystem::Of(world).fonts().pages();
  if (page < 0 || page >= static_cast<int>(pages.size())) {
    return 0;
  }
  // Textures are added one for one with the font pages, so the same index works in both lists.
  // Only the page asked for is uploaded below; the others wait until a batch needs them.
  while (pages_.size() < pages.size()) {
    PageTexture fresh;
    glGenTextures(1, &fresh.texture);
    glBindTexture(GL_TEXTURE_2D, fresh.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(fresh);
  }
  const ui::GlyphPage& source = pages[static_cast<std::size_t>(page)];
  PageTexture& texture = pages_[static_cast<std::size_t>(page)];
  glBindTexture(GL_TEXTURE_2D, texture.texture);
  // The whole page is sent again when its version differs from the one last uploaded; otherwise it
  // costs only a bind.
  if (texture.version != source.version()) {
    // The rows are tightly packed single bytes, which an alignment of 1 reads correctly at any
    // width. The 4 put back afterwards is GL's default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ui::GlyphPage::kSize, ui::GlyphPage::kSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, source.pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    texture.version = source.version();
  }
  return texture.texture;
}

GLuint UiRenderer::PictureTextureOf(const std::shared_ptr<const Image>& picture) {
  // Pictures are matched by object, not by content. An expired entry locks to null, so a new image
  // at an old one's address is not taken for it.
  for (PictureTexture& known : pictures_) {
    if (known.picture.lock() == picture) {
      known.used = true;
      return known.texture;
    }
  }
  if (picture == nullptr || picture->empty()) {
    return 0;
  }
  // Premultiplied, as the atlas is.
  std::vector<std::uint8_t> rgba = picture->rgba;
  // The loop changes the copy, since the picture itself is shared and const.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
    }
  }
  PictureTexture fresh;
  fresh.picture = picture;
  // Without this mark the sweep at the end of the same frame would delete the texture, and the
  // picture would be uploaded anew each frame.
  fresh.used = true;
  glGenTextures(1, &fresh.texture);
  glBindTexture(GL_TEXTURE_2D, fresh.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, rgba.data());
  // Only level 0 is uploaded, so the filter must not ask for mipmaps; GL's default does, which
  // would leave the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  pictures_.push_back(fresh);
  return fresh.texture;
}

void UiRenderer::ForgetUnusedPictures() {
  // A texture without a mark since the last sweep is deleted; the others lose their mark and must
  // earn it again. A picture drawn in frame 1 but not in frame 2 goes at the end of frame 2.
  std::erase_if(pictures_, [](PictureTexture& picture) {
    if (!picture.used) {
      glDeleteTextures(1, &picture.texture);
      return true;
    }
    picture.used = false;
    return false;
  });
}

void UiRenderer::Draw(World& world, glm::ivec2 size, const RenderTarget* target) {
  drawCalls_ = 0;
  const DriverAllocations driver;
  ui::UiSystem& ui = ui::UiSystem::Of(world);
  const ui::DrawList& list = ui.BuildDrawList();
  if (list.batches.empty() || !Prepare(world.log())) {
    // A frame that draws nothing still has to sweep, or the textures of pictures no longer shown
    // would stay.
    ForgetUnusedPictures();
    return;
  }
  if (target != nullptr) {
    target->Bind();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The colours already carry their alpha, so the source factor is one; GL_SRC_ALPHA would apply
  // it twice.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_->Use();
  glUniform2f(screenUniform_, static_cast<float>(size.x), static_cast<float>(size.y));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ui::Vertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  const int atlasScale = ui.atlas().PickScale(list.largestScale, largestTexture_);
  for (const ui::Batch& batch : list.batches) {
    // The number picks the source: above kAtlasTexture a glyph page, equal to it the atlas, below
    // it one of the list's own pictures.
    const bool glyphs = batch.texture > ui::kAtlasTexture;
    GLuint texture = 0;
    if (batch.texture < ui::kAtlasTexture) {
      const auto index = static_cast<std::size_t>(ui::PictureIndex(batch.texture));
      texture = index < list.pictures.size() ? PictureTextureOf(list.pictures[index]) : 0;
    } else {
      texture = glyphs ? GlyphTexture(world, batch.texture - 1) : AtlasTexture(world, atlasScale);
    }
    if (texture == 0) {
      continue;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1f(coverageUniform_, glyphs ? 1.0f : 0.0f);
    if (batch.clipped) {
      // Floor and ceil widen the clip to whole pixels, so partly covered edges are kept: 10.4 to
      // 20.2 becomes a start of 10 and an extent of 11. The outer max turns an inverted clip into
      // an empty one, as glScissor rejects negative sizes.
      const glm::ivec2 min = glm::ivec2(glm::floor(batch.clip.min));
      const glm::ivec2 extent =
          glm::max(glm::ivec2(glm::ceil(batch.clip.max)) - min, glm::ivec2(0));
      glEnable(GL_SCISSOR_TEST);
      glScissor(min.x, min.y, extent.x, extent.y);
    }
    // With an index buffer bound, the last argument is an offset in bytes: a first index of 6
    // gives 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
    ++drawCalls_;
    if (batch.clipped) {
      glDisable(GL_SCISSOR_TEST);
    }
  }
  ForgetUnusedPictures();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace jelly
