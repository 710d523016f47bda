/*
 * Owns an offscreen framebuffer and copies its pixels to memory or into another framebuffer.
 * Create checks the size, lets the constructor allocate the attachments, and hands out the object
 * only once the driver reports the framebuffer complete. Bind leaves the target bound for the
 * caller's drawing, while the other methods that bind a framebuffer finish with the window's one
 * bound.
 */
#include "render/RenderTarget.h"

#include <algorithm>
#include <string>

namespace jelly {

std::unique_ptr<RenderTarget> RenderTarget::Create(glm::ivec2 size, Log& log) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  // Refusing zero and negative sides here keeps the unsigned size arithmetic in ReadPixels on
  // positive numbers.
  if (size.x <= 0 || size.y <= 0 || size.x > maxSize || size.y > maxSize) {
    log.Error("Render target size not supported: " + std::to_string(size.x) + "x" +
              std::to_string(size.y));
    return nullptr;
  }
  auto target = std::make_unique<RenderTarget>(Passkey{}, size);
  if (!target->IsComplete()) {
    log.Error("Render target framebuffer is incomplete");
    // Dropping the target runs its destructor, which frees the GL objects already made.
    return nullptr;
  }
  return target;
}

RenderTarget::RenderTarget(Passkey, glm::ivec2 size) : size_(size) {
  glGenTextures(1, &colorTexture_);
  glBindTexture(GL_TEXTURE_2D, colorTexture_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  // Stencil too: the silhouettes draw each of their pixels once.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);

  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depthBuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &depthBuffer_);
  glDeleteTextures(1, &colorTexture_);
}

bool RenderTarget::IsComplete() const {
  Bind();
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

Image RenderTarget::ReadPixels() const {
  Image image{size_.x, size_.y, {}};
  const std::size_t rowBytes = static_cast<std::size_t>(size_.x) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(size_.y));
  Bind();
  // Rows must be packed tightly to fit bottomUp: with an alignment of 8, a 3 pixel row of 12 bytes
  // would be padded to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL counts rows from the bottom; image files start at the top.
  image.rgba.resize(bottomUp.size());
  for (int y = 0; y < size_.y; ++y) {
    // Output row y comes from GL row height - 1 - y: with 3 rows, row 0 is copied from row 2.
    const auto from = bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes) * (size_.y - 1 - y);
    std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes),
              image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes) * y);
  }
  return image;
}

void RenderTarget::BlitInto(const RenderTarget* destination, glm::ivec2 origin) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination != nullptr ? destination->framebuffer_ : 0);
  // Both rectangles have the same size, so nothing is scaled: a 64 by 64 target at origin (100,
  // 50) fills up to (164, 114).
  glBlitFramebuffer(0, 0, size_.x, size_.y, origin.x, origin.y, origin.x + size_.x,
                    origin.y + size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // GL_FRAMEBUFFER resets the read and the draw binding together.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace jelly
