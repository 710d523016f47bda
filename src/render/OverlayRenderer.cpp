/*
 * Turns a list of pixel rectangles into coloured triangles and blends them over a frame that is
 * already drawn. Create builds the shader program first and constructs the renderer only around a
 * working one, and the constructor sets up the vertex layout once. Draw rebuilds and uploads the
 * vertices at each call, so no rectangles are kept between calls.
 */
#include "render/OverlayRenderer.h"

#include <array>

#include "render/DriverAllocations.h"

namespace jelly {

namespace {

// Maps pixels to clip space: on an 800 by 600 screen, (0, 0) lands at (-1, -1) and (400, 300) at
// the centre (0, 0).
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
uniform vec2 uScreen;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

struct Vertex {
  glm::vec2 position;
  glm::vec4 color;
};

constexpr GLuint kPositionSlot = 0;
constexpr GLuint kColorSlot = 1;

}  // namespace

std::unique_ptr<OverlayRenderer> OverlayRenderer::Create(Log& log) {
  const DriverAllocations driver;
  auto program = ShaderProgram::Create(kVertexShader, kFragmentShader, log);
  if (!program) {
    return nullptr;
  }
  return std::make_unique<OverlayRenderer>(Passkey{}, std::move(program));
}

// The uniform is looked up through program_, as the parameter has been moved from by then; this
// relies on program_ being declared before screenUniform_.
OverlayRenderer::OverlayRenderer(Passkey, std::unique_ptr<ShaderProgram> program)
    : program_(std::move(program)), screenUniform_(program_->Uniform("uScreen")) {
  const DriverAllocations driver;
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(kPositionSlot);
  glVertexAttribPointer(kPositionSlot, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kColorSlot);
  glVertexAttribPointer(kColorSlot, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

OverlayRenderer::~OverlayRenderer() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void OverlayRenderer::Draw(const std::vector<OverlayRect>& rects, glm::ivec2 size,
                           const RenderTarget* target) {
  if (rects.empty()) {
    return;
  }
  const DriverAllocations driver;
  std::vector<Vertex> vertices;
  vertices.reserve(rects.size() * 6);
  for (const OverlayRect& r : rects) {
    // Two triangles sharing the diagonal from min to max, hence the six vertices reserved per
    // rectangle.
    const std::array<glm::vec2, 6> corners{r.min, {r.max.x, r.min.y}, r.max, r.min,
                                           r.max, {r.min.x, r.max.y}};
    for (const glm::vec2& corner : corners) {
      vertices.push_back({corner, r.color});
    }
  }
  if (target != nullptr) {
    target->Bind();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, size.x, size.y);
  // Without a depth test later rectangles cover earlier ones, so list order is stacking order.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_->Use();
  glUniform2f(screenUniform_, static_cast<float>(size.x), static_cast<float>(size.y));
  glBindVertexArray(vertexArray_);
  // The vertex array does not restore this binding, and glBufferData writes to whichever buffer is
  // bound here.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
  // Leaves blending off and depth testing on, whatever was set before the call.
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace jelly
