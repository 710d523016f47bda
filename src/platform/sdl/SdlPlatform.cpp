/*
 * Owns the SDL window, its GLES 3.0 context and the input devices, and turns SDL events into one
 * input snapshot a frame. Create opens the platform, falling back to SDL's offscreen driver only
 * for hidden windows. After that the caller alternates BeginFrame and EndFrame: BeginFrame paces
 * the frame, measures its time, passes each event to the optional filter and then to Handle, and
 * copies the gathered state out. Held buttons and keys last from frame to frame, while presses,
 * releases, wheel and text are cleared before each poll. Positions are in drawable pixels with the
 * origin at the bottom left.
 */
#include "platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include <SDL.h>

#include "platform/DriverAllocations.h"

namespace jelly {

namespace {

// A long stall (a dragged window, a debugger) must not make the game jump ahead.
constexpr float kMaxFrameTime = 1.0f / 3.0f;
// Without vsync (SDL's offscreen driver has none) a shown window would draw as fast as the CPU
// allows; its frames are held to at least this long.
constexpr double kMinFrameTimeWithoutVsync = 1.0 / 60.0;
// A driver may take the swap interval and still not wait for the display; this keeps it from
// drawing thousands of frames a second while leaving fast displays their refresh.
constexpr double kMinFrameTimeWithVsync = 1.0 / 240.0;
// SDL finger ids are device numbers; the mouse takes one they do not use.
constexpr TouchTracker::PointerId kMousePointer = std::numeric_limits<std::int64_t>::min();

// Works on key codes, not positions, so the letters follow the user's keyboard layout. Keys
// without a mapping give no value, and HandleKey drops them.
std::optional<Key> MapKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_q:
      return Key::Q;
    case SDLK_e:
      return Key::E;
    case SDLK_r:
      return Key::R;
    case SDLK_k:
      return Key::K;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_F1:
      return Key::F1;
    case SDLK_F11:
      return Key::F11;
    case SDLK_F12:
      return Key::F12;
    case SDLK_PAUSE:
      return Key::Pause;
    default:
      return std::nullopt;
  }
}

// Pad buttons become keys, so they go through the same SetKey as the keyboard and the game needs
// no separate handling. B and Back both give Escape.
std::optional<Key> MapGamepadButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Enter;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::Escape;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::Pause;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::Tab;
    case SDL_CONTROLLER_BUTTON_Y:
      return Key::R;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Key::Q;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Key::E;
    default:
      return std::nullopt;
  }
}

// The result indexes the mouse's button arrays. The order is left, right, middle, whereas SDL
// numbers the middle button before the right one.
std::optional<int> MapMouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return std::nullopt;
  }
}

// How far a stick may lean at rest, and the most SDL reports.
constexpr float kStickDeadZone = 0.25f;
// SDL's axis values run from -32768 to 32767, so a full negative push divides to slightly under
// -1; Handle clamps it.
constexpr float kAxisRange = 32767.0f;

// A stick with its resting lean taken out and the rest stretched back over 0 to 1.
glm::vec2 OutsideDeadZone(glm::vec2 raw) {
  // The dead zone is a circle on the stick's length, not a band on each axis, so the direction is
  // kept. A push of (0.6, 0) gives (0.6 - 0.25) / 0.75, about 0.47. A corner at (1, 1) is 1.41
  // long and is cut to length 1, about (0.71, 0.71). The early return also keeps a centred stick
  // from dividing by zero.
  const float out = glm::length(raw);
  if (out <= kStickDeadZone) {
    return glm::vec2(0.0f);
  }
  return raw / out * std::min(1.0f, (out - kStickDeadZone) / (1.0f - kStickDeadZone));
}

// A variable that is set but empty counts as not set.
bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

bool HasDisplay() {
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

bool UsingOffscreenDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL reports no driver until its video subsystem has started.
  return driver != nullptr && std::string_view(driver) == "offscreen";
}

}  // namespace

bool SdlPlatform::CanShowWindow() {
  // A driver named in the environment is taken at its word, even with no display variable set.
  return HasDisplay() || Set("SDL_VIDEODRIVER");
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options, Log& log) {
  if (!CanShowWindow()) {
    if (!options.hidden) {
      log.Error("No display to show a window on");
      return nullptr;
    }
    // SDL picks its driver when the video subsystem starts, so the hint has to be given before
    // Open.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  auto platform = std::make_unique<SdlPlatform>(Passkey{}, log);
  if (platform->Open(options)) {
    return platform;
  }
  // A window nobody would see is no stand-in for one on the screen.
  if (UsingOffscreenDriver() || !options.hidden) {
    // If the offscreen driver itself failed, trying it again would gain nothing.
    return nullptr;
  }
  // The failed Open may have left a window and the video subsystem behind; both must go before
  // another driver can start.
  platform->Close();
  log.Warning("No GLES 3.0 window on this display; drawing offscreen instead");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // The move has to be written out: a local inside a conditional expression is not moved by the
  // return alone.
  return platform->Open(options) ? std::move(platform) : nullptr;
}

SdlPlatform::SdlPlatform(Passkey, Log& log) : log_(log) {
  mouse_.present = true;
}

SdlPlatform::~SdlPlatform() {
  Close();
}

// A failure returns at once and leaves what was already made to Close, which Create or the
// destructor calls.
bool SdlPlatform::Open(const SdlPlatformOptions& options) {
  const DriverAllocations driver;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log_.Error(std::string("SDL video could not start: ") + SDL_GetError());
    return false;
  }
  // SDL reads these attributes when it creates the window and the context, so they must all be set
  // before either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // The renderer's silhouettes draw each of their pixels once through the stencil.
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.resizable ? SDL_WINDOW_RESIZABLE : 0;
  // A hidden window never starts in fullscreen, whatever the options say.
  flags |= options.fullscreen && !options.hidden ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.windowSize.x, options.windowSize.y, flags);
  if (window_ == nullptr) {
    log_.Error(std::string("SDL window could not be created: ") + SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    log_.Error(std::string("GLES 3.0 context could not be created: ") + SDL_GetError());
    return false;
  }
  // The swap interval belongs to the current context, so this has to precede the vsync calls.
  SDL_GL_MakeCurrent(window_, context_);
  hidden_ = options.hidden;
  fullscreen_ = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  windowedSize_ = options.windowSize;
  // The swap interval is requested last, and only when the window can be seen; vsync_ is true only
  // if SDL accepted it. AfterShownFrame picks its frame limit by this flag.
  vsync_ =
      options.vsync && !options.hidden && !UsingOffscreenDriver() && SDL_GL_SetSwapInterval(1) == 0;
  // Turned off explicitly, because a driver may wait for the display by default.
  if (!vsync_) {
    SDL_GL_SetSwapInterval(0);
  }
  RefreshScreenSize();
  // Text arrives only while a text field asks for it.
  SDL_StopTextInput();
  // Both clocks start from one reading, so the first frame's time is counted from the end of Open.
  startTicks_ = lastTicks_ = SDL_GetPerformanceCounter();
  log_.Info(std::string("Video driver ") + SDL_GetCurrentVideoDriver());
  return true;
}

// Releases in reverse order of creation: pads before their subsystem, the context before its
// window, and video last. Pointers are cleared and subsystems checked because this runs a second
// time from the destructor after Create's retry.
void SdlPlatform::Close() {
  const DriverAllocations driver;
  for (SDL_GameController* pad : gamepads_) {
    SDL_GameControllerClose(pad);
  }
  gamepads_.clear();
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  if (context_ != nullptr) {
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

double SdlPlatform::timeSinceStart() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - startTicks_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Held buttons and the pointer's position are left alone. A key pressed and released within one
// poll therefore shows as both pressed and released, and not held.
void SdlPlatform::ClearFrameEdges() {
  mouse_.pressed = {};
  mouse_.released = {};
  mouse_.wheel = 0.0f;
  keys_.pressed = {};
  keys_.released = {};
  text_.clear();
}

bool SdlPlatform::BeginFrame(InputFrame& input) {
  // The wait comes before the clock is read and the events are polled, so the frame time includes
  // it and the input is as fresh as possible.
  if (shownFrame_ && !hidden_) {
    AfterShownFrame();
  }
  const std::uint64_t now = SDL_GetPerformanceCounter();
  frameTime_ = std::min(kMaxFrameTime, static_cast<float>(now - lastTicks_) /
                                           static_cast<float>(SDL_GetPerformanceFrequency()));
  lastTicks_ = now;

  ClearFrameEdges();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // An event the filter claims never reaches Handle, so it changes none of the game's input
    // state.
    if (!eventFilter_ || !eventFilter_(event)) {
      Handle(event);
    }
  }
  input.touches = touches_.TakeFrame();
  input.mouse = mouse_;
  input.keys = keys_;
  input.gamepad = Sticks();
  // Works on the copy in the snapshot, so arrows made from the stick do not mix into the keys_
  // that real presses and releases maintain.
  leftStickArrows_.Update(input.gamepad.leftStick, input.keys);
  input.text = text_;
  // Nothing resets quit_, so every later call returns false as well.
  return !quit_;
}

void SdlPlatform::EndFrame() {
  SDL_GL_SwapWindow(window_);
  // Stays set from the first swap on; it holds back the pads and the pacing until something has
  // been shown.
  shownFrame_ = true;
}

void SdlPlatform::AfterShownFrame() {
  if (!padsStarted_) {
    StartGamepads();
  }
  // lastTicks_ still holds the start of the frame just shown, so this covers its work and its
  // swap.
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastTicks_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
  const double least = vsync_ ? kMinFrameTimeWithVsync : kMinFrameTimeWithoutVsync;
  if (elapsed < least) {
    // Rounded up: a frame never ends early.
    SDL_Delay(static_cast<Uint32>(std::ceil((least - elapsed) * 1000.0)));
  }
}

void SdlPlatform::StartGamepads() {
  // Set before the attempt, so a failed start is warned about once and not tried again each frame.
  padsStarted_ = true;
  // Pads are a nicety: a machine without their subsystem plays on without them. Its start
  // scans the devices, so it waits until the first frame is on the screen; the pads already
  // plugged in are announced to the next frame.
  const DriverAllocations driver;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log_.Warning(std::string("No gamepads: ") + SDL_GetError());
  }
}

void SdlPlatform::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        RefreshScreenSize();
        // Only a real windowed size is remembered. SetFullscreen updates fullscreen_ before the
        // resulting size event is handled, so the fullscreen size does not replace it.
        if (!fullscreen_ && event.window.data1 > 0 && event.window.data2 > 0) {
          windowedSize_ = {event.window.data1, event.window.data2};
        }
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The releases may go to another window, which would leave these touches down for ever.
        touches_.CancelAll();
        inFront_ = false;
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        inFront_ = true;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      inFront_ = false;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      inFront_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(event, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      // Touch screens also send mouse events made up from the fingers; the fingers count.
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        mouse_.position = ToScreen(event.motion.x, event.motion.y);
        touches_.Move(kMousePointer, mouse_.position);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID) {
        mouse_.wheel += event.wheel.preciseY;
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives fingers as fractions of the window with y running down. On a 1000 by 800 screen,
      // (0.5, 0.25) becomes (500, 600).
      const glm::vec2 at(event.tfinger.x * static_cast<float>(screenSize_.x),
                         (1.0f - event.tfinger.y) * static_cast<float>(screenSize_.y));
      const TouchTracker::PointerId finger = event.tfinger.fingerId;
      if (event.type == SDL_FINGERDOWN) {
        touches_.Down(finger, at);
      } else if (event.type == SDL_FINGERMOTION) {
        touches_.Move(finger, at);
      } else {
        touches_.Up(finger, at);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event, event.type == SDL_KEYDOWN);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // SDL puts a device index in this field when a pad is added, but an instance id when one is
      // removed; the two are not interchangeable.
      OpenGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // The axis number comes from the event, so it is checked before it indexes the array.
      if (event.caxis.axis < axes_.size()) {
        axes_[event.caxis.axis] = std::clamp(event.caxis.value / kAxisRange, -1.0f, 1.0f);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandleGamepadButton(event, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_TEXTINPUT:
      // One frame may bring several text events, so they are joined in order.
      text_ += event.text.text;
      break;
    default:
      break;
  }
}

void SdlPlatform::HandleMouseButton(const SDL_Event& event, bool down) {
  if (event.button.which == SDL_TOUCH_MOUSEID) {
    return;
  }
  const std::optional<int> button = MapMouseButton(event.button.button);
  if (!button) {
    return;
  }
  const auto i = static_cast<std::size_t>(*button);
  // A click can arrive with no motion before it, as with the first press into a window, so the
  // position is taken from the click too.
  mouse_.position = ToScreen(event.button.x, event.button.y);
  mouse_.held[i] = down;
  (down ? mouse_.pressed : mouse_.released)[i] = true;
  // Only the left button also acts as a touch; the others are seen through the mouse state alone.
  if (*button != 0) {
    return;
  }
  if (down) {
    touches_.Down(kMousePointer, mouse_.position);
  } else {
    touches_.Up(kMousePointer, mouse_.position);
  }
}

void SdlPlatform::HandleKey(const SDL_Event& event, bool down) {
  const std::optional<Key> key = MapKey(event.key.keysym.sym);
  // Auto-repeat would otherwise count as a new press each time.
  if (!key || (down && event.key.repeat != 0)) {
    return;
  }
  // Alt+Enter is the window's, not a press of whatever has the focus.
  const bool altEnter = *key == Key::Enter && (event.key.keysym.mod & KMOD_ALT) != 0;
  // Only the press toggles, or the release would switch straight back. F11 still goes on to the
  // game as a key.
  if (down && (altEnter || *key == Key::F11)) {
    SetFullscreen(!fullscreen_);
  }
  if (!altEnter) {
    SetKey(*key, down);
  }
}

void SdlPlatform::SetKey(Key key, bool down) {
  const auto i = static_cast<std::size_t>(key);
  keys_.held[i] = down;
  (down ? keys_.pressed : keys_.released)[i] = true;
}

void SdlPlatform::HandleGamepadButton(const SDL_Event& event, bool down) {
  if (const std::optional<Key> key = MapGamepadButton(event.cbutton.button)) {
    SetKey(*key, down);
  }
}

void SdlPlatform::OpenGamepad(int deviceIndex) {
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
    gamepads_.push_back(pad);
    log_.Info(std::string("Gamepad ") +
              (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
  }
}

void SdlPlatform::CloseGamepad(int instanceId) {
  const auto gone = std::find_if(gamepads_.begin(), gamepads_.end(), [&](SDL_GameController* pad) {
    // Pads are stored as handles, so each is asked for its instance id to find the one that left.
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instanceId;
  });
  if (gone == gamepads_.end()) {
    return;
  }
  SDL_GameControllerClose(*gone);
  gamepads_.erase(gone);
  // A pad pulled out mid-push leaves no stick leaning.
  axes_ = {};
}

GamepadState SdlPlatform::Sticks() const {
  GamepadState pad;
  pad.present = !gamepads_.empty();
  // SDL's stick y grows downwards; the minus makes up positive, as in screen positions. The axes
  // are stored once for all pads, so the latest motion from any of them counts.
  pad.leftStick =
      OutsideDeadZone({axes_[SDL_CONTROLLER_AXIS_LEFTX], -axes_[SDL_CONTROLLER_AXIS_LEFTY]});
  pad.rightStick =
      OutsideDeadZone({axes_[SDL_CONTROLLER_AXIS_RIGHTX], -axes_[SDL_CONTROLLER_AXIS_RIGHTY]});
  return pad;
}

// True means the window is now in the state asked for, including when it already was. A hidden or
// missing window cannot change and gives false.
bool SdlPlatform::SetFullscreen(bool fullscreen) {
  if (window_ == nullptr || hidden_) {
    return false;
  }
  if (fullscreen == fullscreen_) {
    return true;
  }
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log_.Warning(std::string("The window cannot change to or from fullscreen: ") + SDL_GetError());
    return false;
  }
  fullscreen_ = fullscreen;
  // Updated at once rather than at the next size event, so positions worked out in between use the
  // new size.
  RefreshScreenSize();
  return true;
}

bool SdlPlatform::OpenAddress(std::string_view address) {
  // SDL needs a terminated string, which a string_view does not promise.
  const std::string text(address);
  if (SDL_OpenURL(text.c_str()) != 0) {
    log_.Warning("The browser cannot open " + text + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void SdlPlatform::StartTextInput() {
  SDL_StartTextInput();
}

void SdlPlatform::StopTextInput() {
  SDL_StopTextInput();
}

bool SdlPlatform::textInputActive() const {
  return SDL_IsTextInputActive() == SDL_TRUE;
}

glm::vec2 SdlPlatform::ToScreen(int x, int y) const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // Mouse events come in window units, which differ from pixels on a high-DPI display. With an 800
  // by 600 window and 1600 by 1200 pixels, (100, 50) becomes (200, 1100). The lower bound of 1
  // prevents a division by zero.
  const glm::vec2 scale =
      glm::vec2(screenSize_) / glm::vec2(glm::max(glm::ivec2(width, height), 1));
  return {static_cast<float>(x) * scale.x,
          static_cast<float>(screenSize_.y) - static_cast<float>(y) * scale.y};
}

void SdlPlatform::RefreshScreenSize() {
  SDL_GL_GetDrawableSize(window_, &screenSize_.x, &screenSize_.y);
}

std::string SdlPlatform::PrefPath(Log& log) {
  // SDL creates the folder if needed and returns a string that the caller must free with SDL_free,
  // hence the copy. An empty result tells the caller that there is no folder.
  char* path = SDL_GetPrefPath("", "jellyslide");
  if (path == nullptr) {
    log.Error(std::string("No folder for the game's files: ") + SDL_GetError());
    return {};
  }
  std::string result(path);
  SDL_free(path);
  return result;
}

}  // namespace jelly
