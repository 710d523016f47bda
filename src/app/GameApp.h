#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "engine/World.h"
#include "platform/SystemDeviceInfo.h"
#include "platform/SystemWallClock.h"
#include "play/AppOptions.h"
#include "render/FramePacer.h"

namespace jelly {

class AppAudio;
class GameCheatsController;
class ImGuiOverlay;
class GameSession;
class LevelManager;
class RenderTarget;
class Renderer;
class SdlPlatform;
class Settings;
class UiRenderer;

// The game process on the SDL platform, drawn by the renderer, in a window until the player
// quits or offscreen for a screenshot: the splash, the menus and the levels (or one screen of
// --scene), or only the level text of --level-text; a screenshot may show where an --input
// script leaves the game. The window's size and fullscreen are kept
// in the settings.
class GameApp {
 public:
  // Settings that keep the window as the player left it.
  static constexpr std::string_view kWindowWidthSetting = "WindowWidth";
  static constexpr std::string_view kWindowHeightSetting = "WindowHeight";
  static constexpr std::string_view kFullscreenSetting = "Fullscreen";

  explicit GameApp(AppOptions options);
  ~GameApp();

  // The process exit code: 0; 1 after a logged failure; 2 after a message on `err` for a level
  // text that cannot be read or built, or for a window with no display to go on.
  int Run(std::ostream& err);

 private:
  // One frame: input, the world's step, drawing. False once the platform asks to quit, or
  // when the shaders do not build.
  bool Frame(const RenderTarget* target);
  // Builds the level text into the world; the exit code on failure.
  std::optional<int> LoadLevel(std::ostream& err);
  // The sound, once its device is open (`opening` holds what its opening logged); a lone level
  // text plays the music of its look.
  void StartAudio(std::unique_ptr<AppAudio> audio, const Log& opening);
  // Stores the window's size and fullscreen when they changed.
  void KeepWindow();
  // Logs how long the start took, at the first frame shown and when the menu takes input.
  void NoteStartTimes();
  // The world's stage and interface, into the window or `target`.
  void Draw(World& world, glm::ivec2 size, const RenderTarget* target);
  // The reward clip's stage, drawn into its frame over the interface while it plays.
  void DrawRewardClip(World& world, const RenderTarget* target);
  // --input with --screenshot: the script played headless, then one picture of where it left
  // the game.
  int ScreenshotAfterScript(std::ostream& err);
  // The developer cheats and their overlay; drawn over everything while open.
  void StartCheats();
  void DrawCheats(const RenderTarget* target);

  AppOptions options_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  bool firstFrameNoted_ = false;
  bool menuNoted_ = false;
  bool shadersTried_ = false;
  bool shadersBuilt_ = false;
  SystemWallClock clock_;
  SystemDeviceInfo device_;
  // Declared before the world so they outlive it: the world's context may hold calls into the
  // renderer, and the renderer needs the platform's GL context.
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<FramePacer> pacer_;
  std::unique_ptr<RenderTarget> clipTarget_;
  std::unique_ptr<ImGuiOverlay> overlay_;
  GameCheatsController* cheats_ = nullptr;
  // The sound and the player's files, also outliving the world that plays and stores them.
  std::unique_ptr<AppAudio> audio_;
  std::unique_ptr<GameSession> session_;
  World world_;
};

}  // namespace jelly
