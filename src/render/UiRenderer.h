#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/Log.h"
#include "image/Image.h"
#include "render/RenderTarget.h"
#include "render/ShaderProgram.h"

namespace jelly {

class World;

// Draws a world's interface over what the renderer drew: the draw list of its canvases, one
// call per batch, with the sprite atlas at the resolution the canvases need and the glyph
// pages as they fill. Its shaders build at the first draw that has something to draw, or at
// Prepare: an interface with nothing to show yet (a splash before its logo fades in) costs no
// compile. Needs a current GL context for its life.
class UiRenderer {
 public:
  UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  ~UiRenderer();

  // Builds the shaders unless they are built; false (logged the first time) when they do not.
  bool Prepare(Log& log);
  // Over the window's framebuffer of the given size, or over `target` when there is one;
  // nothing when the shaders do not build.
  void Draw(World& world, glm::ivec2 size, const RenderTarget* target);
  // Starts reading the atlas page a screen of `screen` pixels needs on another thread, so
  // that the first frame to draw the interface finds it ready.
  void PrefetchAtlas(World& world, glm::ivec2 screen);

  int lastDrawCalls() const { return drawCalls_; }

 private:
  struct PageTexture {
    GLuint texture = 0;
    std::uint64_t version = 0;
  };
  // An atlas page ready to upload: premultiplied, with every mipmap level, and what reading
  // it logged. Made on any thread.
  struct AtlasPixels {
    int scale = 0;
    std::vector<Image> levels;
    std::vector<LogLine> log;
  };
  static AtlasPixels ReadAtlas(const std::filesystem::path& page, int scale);

  // A picture of the draw list's own, uploaded while some frame draws it.
  struct PictureTexture {
    std::weak_ptr<const Image> picture;
    GLuint texture = 0;
    bool used = false;
  };
  // The atlas at `scale` (loaded on first need, again when the scale changes); 0 when missing.
  GLuint AtlasTexture(World& world, int scale);
  GLuint GlyphTexture(World& world, int page);
  GLuint PictureTextureOf(const std::shared_ptr<const Image>& picture);
  // Lets go of the pictures the last frame did not draw.
  void ForgetUnusedPictures();

  std::unique_ptr<ShaderProgram> program_;
  bool programTried_ = false;
  GLint screenUniform_ = -1;
  GLint coverageUniform_ = -1;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint atlas_ = 0;
  int atlasScale_ = 0;
  GLint largestTexture_ = 2048;
  bool atlasTried_ = false;
  std::future<AtlasPixels> prefetched_;
  std::vector<PageTexture> pages_;
  std::vector<PictureTexture> pictures_;
  int drawCalls_ = 0;
};

}  // namespace jelly
