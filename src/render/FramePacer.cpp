#include "render/FramePacer.h"

namespace jelly {

namespace {

// A frame the driver has not finished in this long is given up on: the game goes on rather than
// hang on a lost context.
constexpr GLuint64 kMaxWaitNanoseconds = 1'000'000'000;

}  // namespace

FramePacer::~FramePacer() {
  if (previous_ != nullptr) {
    glDeleteSync(previous_);
  }
}

void FramePacer::FrameDrawn() {
  const GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (previous_ != nullptr) {
    glClientWaitSync(previous_, GL_SYNC_FLUSH_COMMANDS_BIT, kMaxWaitNanoseconds);
    glDeleteSync(previous_);
  }
  previous_ = drawn;
}

}  // namespace jelly
