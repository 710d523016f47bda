#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Log.h"
#include "platform/DeviceActions.h"
#include "platform/Platform.h"
#include "platform/StickArrows.h"
#include "platform/TextInput.h"
#include "platform/sdl/TouchTracker.h"

struct SDL_Window;
union SDL_Event;
struct _SDL_GameController;

namespace jelly {

struct SdlPlatformOptions {
  std::string title = "Jellyslide";
  glm::ivec2 windowSize{1280, 720};
  bool resizable = true;
  // No window on screen: drawing then goes to offscreen targets (screenshots, tests).
  bool hidden = false;
  bool vsync = true;
  bool fullscreen = false;
};

// The desktop host: an SDL window with a GLES 3.0 context, real frame times, the mouse (a held
// left button also acts as finger 0), real touches, keys and text. A hidden window runs without
// a display too: with no X or Wayland, or when the display cannot give a context, it uses SDL's
// offscreen driver. A shown window draws no faster than the display, or 60 frames a second where
// the driver has no vsync (the offscreen driver, asked for by name).
class SdlPlatform final : public Platform, public TextInput, public DeviceActions {
 public:
  class Passkey {
    friend class SdlPlatform;
    Passkey() = default;
  };

  // Whether a shown window has somewhere to go: a display named by DISPLAY or WAYLAND_DISPLAY,
  // or a video driver chosen by SDL_VIDEODRIVER (the offscreen one included).
  static bool CanShowWindow();
  // Null (logged) when no window with a GLES 3.0 context can be made: a hidden one even
  // offscreen, a shown one only where CanShowWindow().
  static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options, Log& log);
  SdlPlatform(Passkey, Log& log);
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;
  ~SdlPlatform() override;

  bool BeginFrame(InputFrame& input) override;
  // Fullscreen on the window's display, or back to the window; F11 and Alt+Enter toggle it.
  bool SetFullscreen(bool fullscreen) override;
  bool fullscreen() const override { return fullscreen_; }
  // The system's browser; false (logged) when it cannot be opened.
  bool OpenAddress(std::string_view address) override;
  // The next BeginFrame reports the end.
  void Quit() override { quit_ = true; }
  // The window's size in window points when it is not fullscreen (what a next start restores).
  glm::ivec2 windowedSize() const { return windowedSize_; }
  // Typed text reaches the frames only while started (and touch devices show a keyboard).
  void StartTextInput() override;
  void StopTextInput() override;
  bool textInputActive() const override;
  void EndFrame() override;
  float frameTime() const override { return frameTime_; }
  double timeSinceStart() const override;
  glm::ivec2 screenSize() const override { return screenSize_; }
  // False while the window has lost the focus or the app is in the background.
  bool inFront() const { return inFront_; }

  // Sees every window event first; an event it answers true for never reaches the game (the
  // developer overlay keeps its own clicks and typing).
  using EventFilter = std::function<bool(const SDL_Event&)>;
  void SetEventFilter(EventFilter filter) { eventFilter_ = std::move(filter); }
  SDL_Window* window() const { return window_; }
  void* glContext() const { return context_; }

  // The folder SDL keeps for the game's own files (~/.local/share/jellyslide/ on Linux); empty
  // (logged) when SDL cannot give one.
  static std::string PrefPath(Log& log);

 private:
  bool Open(const SdlPlatformOptions& options);
  void Close();
  void Handle(const SDL_Event& event);
  void HandleMouseButton(const SDL_Event& event, bool down);
  void HandleKey(const SDL_Event& event, bool down);
  void SetKey(Key key, bool down);
  // A gamepad's buttons act as keys, so the menus' focus moves and presses with it and a level
  // plays with it: the pad as the arrows, A as Enter, B and Back as the back key, Start as
  // Pause, X as Tab, Y as R, the shoulders as Q and E.
  void HandleGamepadButton(const SDL_Event& event, bool down);
  void OpenGamepad(int deviceIndex);
  // Hidden runs (screenshots, tests) take no input and never start them.
  void StartGamepads();
  // What waits for a frame to be on the screen: the pads' start after the first, then the
  // rest of the least frame time. It runs as the next frame begins rather than after the swap,
  // so what the game does once a frame is shown (noting the start's times) is not held up.
  void AfterShownFrame();
  void CloseGamepad(int instanceId);
  // The sticks as the last moved pad left them.
  GamepadState Sticks() const;
  // From SDL's window points (origin top-left, y down) to drawable pixels from the bottom-left.
  glm::vec2 ToScreen(int x, int y) const;
  void RefreshScreenSize();
  void ClearFrameEdges();

  Log& log_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  EventFilter eventFilter_;
  bool quit_ = false;
  bool hidden_ = false;
  bool padsStarted_ = false;
  bool shownFrame_ = false;
  bool vsync_ = false;
  bool inFront_ = true;
  bool fullscreen_ = false;
  glm::ivec2 windowedSize_{0};
  std::vector<_SDL_GameController*> gamepads_;
  // SDL's left x, left y, right x and right y, from -1 to 1 (y down).
  std::array<float, 4> axes_{};
  // The left stick swipes and moves the focus as the d-pad does.
  StickArrows leftStickArrows_;
  glm::ivec2 screenSize_{0};
  std::uint64_t startTicks_ = 0;
  std::uint64_t lastTicks_ = 0;
  float frameTime_ = 0.0f;

  TouchTracker touches_;
  MouseState mouse_;
  KeyState keys_;
  std::string text_;
};

}  // namespace jelly
