#pragma once

#include <memory>

#include "app/AppOptions.h"
#include "engine/World.h"

namespace jelly {

class RenderTarget;
class Renderer;
class SdlPlatform;

// The game process: a world on the SDL platform, drawn by the renderer, either in a window until
// the player quits or offscreen for a screenshot.
class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();

  // The process exit code: 0, or 1 after a logged failure.
  int Run();

 private:
  // One frame: input, the world's step, drawing. False once the platform asks to quit.
  bool Frame(const RenderTarget* target);

  AppOptions options_;
  // Declared before the world so they outlive it: the world's context may hold calls into the
  // renderer, and the renderer needs the platform's GL context.
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<Renderer> renderer_;
  World world_;
};

}  // namespace jelly
