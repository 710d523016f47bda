#pragma once

#include <memory>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/Log.h"
#include "render/OverlayRect.h"
#include "render/RenderTarget.h"
#include "render/ShaderProgram.h"

namespace jelly {

// Draws flat, blended rectangles over what the renderer drew: banners and block letters of the
// interface, until there is a real interface layer. Needs a current GL context for its life.
class OverlayRenderer {
 public:
  class Passkey {
    friend class OverlayRenderer;
    Passkey() = default;
  };

  // Null (logged) when the shaders do not build.
  static std::unique_ptr<OverlayRenderer> Create(Log& log);
  OverlayRenderer(Passkey, std::unique_ptr<ShaderProgram> program);
  OverlayRenderer(const OverlayRenderer&) = delete;
  OverlayRenderer& operator=(const OverlayRenderer&) = delete;
  ~OverlayRenderer();

  // Over the window's framebuffer of the given size, or over `target` when there is one.
  void Draw(const std::vector<OverlayRect>& rects, glm::ivec2 size, const RenderTarget* target);

 private:
  std::unique_ptr<ShaderProgram> program_;
  GLint screenUniform_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
};

}  // namespace jelly
