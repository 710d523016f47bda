#pragma once

#include <iosfwd>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "engine/World.h"
#include "render/FramePacer.h"

namespace jelly {

class LevelManager;
class OverlayRenderer;
class RenderTarget;
class Renderer;
class SdlPlatform;

// The game process: a level (the demo level, or the level text of the command line) in a world
// on the SDL platform, drawn by the renderer, either in a window until the player quits or
// offscreen for a screenshot. A finished level shows the level-complete banner; R or a tap
// plays it again.
class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();

  // The process exit code: 0; 1 after a logged failure; 2 after a message on `err` for a level
  // text that cannot be read or built, or for a window with no display to go on.
  int Run(std::ostream& err);

 private:
  // One frame: input, the world's step, drawing. False once the platform asks to quit.
  bool Frame(const RenderTarget* target);
  // Builds the level into the world; the exit code on failure.
  std::optional<int> LoadLevel(std::ostream& err);

  AppOptions options_;
  // Declared before the world so they outlive it: the world's context may hold calls into the
  // renderer, and the renderer needs the platform's GL context.
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<OverlayRenderer> overlay_;
  std::unique_ptr<FramePacer> pacer_;
  World world_;
  LevelManager* level_ = nullptr;
};

}  // namespace jelly
