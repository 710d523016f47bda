#pragma once

#include <GLES3/gl3.h>

namespace jelly {

// Keeps at most one frame of GL work waiting in the driver. Without a swap that waits (a hidden
// window, the offscreen driver) the driver queues every frame drawn, and a software driver holds
// each one's buffers until it gets to it: memory grows with every frame. Needs a current GL
// context for its whole life.
class FramePacer {
 public:
  FramePacer() = default;
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;
  ~FramePacer();

  // After the last draw of a frame: marks it, and waits until the frame before it is done.
  void FrameDrawn();

 private:
  GLsync previous_ = nullptr;
};

}  // namespace jelly
