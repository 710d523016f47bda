#pragma once

#include <memory>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/Log.h"
#include "image/Image.h"

namespace jelly {

// An offscreen framebuffer with an RGBA8 colour texture and a depth buffer, for thumbnails,
// screenshots and tests.
class RenderTarget {
 public:
  class Passkey {
    friend class RenderTarget;
    Passkey() = default;
  };

  // Null (logged) for a size the GPU cannot take or an incomplete framebuffer.
  static std::unique_ptr<RenderTarget> Create(glm::ivec2 size, Log& log);
  RenderTarget(Passkey, glm::ivec2 size);
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  ~RenderTarget();

  glm::ivec2 size() const { return size_; }
  GLuint colorTexture() const { return colorTexture_; }
  void Bind() const;

  // The colour pixels, top row first.
  Image ReadPixels() const;
  // Copies the colour into `destination` (the window's framebuffer when null) with its bottom
  // left corner at `origin` pixels.
  void BlitInto(const RenderTarget* destination, glm::ivec2 origin) const;

 private:
  bool IsComplete() const;

  glm::ivec2 size_;
  GLuint framebuffer_ = 0;
  GLuint colorTexture_ = 0;
  GLuint depthBuffer_ = 0;
};

}  // namespace jelly
