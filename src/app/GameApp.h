#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "engine/World.h"
#include "render/FramePacer.h"

namespace jelly {

class AppAudio;
class FileSystem;
class LevelManager;
class OverlayRenderer;
class RenderTarget;
class Renderer;
class SdlPlatform;
class Settings;
class UiRenderer;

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
  // The player's settings in the data folder, and the sound with the level's music.
  void OpenSettings(const std::filesystem::path& folder);
  void StartAudio();
  // Builds the registered scene of --scene instead; the exit code for an unknown name.
  std::optional<int> LoadScene(std::ostream& err);

  AppOptions options_;
  // Declared before the world so they outlive it: the world's context may hold calls into the
  // renderer, and the renderer needs the platform's GL context.
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<OverlayRenderer> overlay_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<FramePacer> pacer_;
  // The sound and the player's settings, also outliving the world that plays and stores them.
  std::unique_ptr<AppAudio> audio_;
  std::unique_ptr<FileSystem> files_;
  std::unique_ptr<Settings> settings_;
  World world_;
  LevelManager* level_ = nullptr;
};

}  // namespace jelly
