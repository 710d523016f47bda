#pragma once

#include <glm/glm.hpp>

#include "platform/Input.h"

namespace jelly {

// The host the game runs on: a window (or nothing, headless) that delivers one frame of input
// and time at a time, and shows what was drawn.
class Platform {
 public:
  virtual ~Platform() = default;

  // Gathers the input of a new frame. Returns false once the user asked to quit.
  virtual bool BeginFrame(InputFrame& input) = 0;
  // Shows the frame that was drawn (nothing headless).
  virtual void EndFrame() = 0;

  // Seconds the frame that just began stands for.
  virtual float frameTime() const = 0;
  // Seconds since the platform started.
  virtual double timeSinceStart() const = 0;
  // Drawable size in pixels.
  virtual glm::ivec2 screenSize() const = 0;
};

}  // namespace jelly
