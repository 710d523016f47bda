#include <cstring>
#include <functional>

#include <SDL.h>
#include <gtest/gtest.h>

#include "GlContext.h"
#include "platform/sdl/ImGuiOverlay.h"

namespace jelly {
namespace {

// Feeds the hidden window SDL events and reads them back as the game sees them: pixels from the
// bottom-left corner of the 64 x 64 drawable.
class SdlPlatformTest : public GlContextTest {
 protected:
  void SetUp() override {
    GlContextTest::SetUp();
    Frame();  // drop whatever earlier tests left behind
  }

  InputFrame Frame() {
    InputFrame input;
    EXPECT_TRUE(platform().BeginFrame(input));
    return input;
  }

  // The developer overlay over the hidden window, logging nowhere.
  std::unique_ptr<ImGuiOverlay> Overlay() {
    overlayLog_.SetEcho(false);
    return ImGuiOverlay::Create(platform(), overlayLog_);
  }

  // ImGui sizes a new window over its first frames.
  static void DrawUntilSized(ImGuiOverlay& overlay, const DeveloperPanel& panel) {
    for (int frame = 0; frame < 3; ++frame) {
      overlay.Draw(panel);
    }
  }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }

  static void KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    Push(e);
  }

 private:
  Log overlayLog_;
};

// A click that falls on the developer panel is the panel's, press and release, even with no
// motion before it to tell ImGui where the pointer is (a first click into the window, a finger);
// beside the panel the game has it. While the panel is hidden the game has every click.
TEST_F(SdlPlatformTest, TheDeveloperPanelKeepsTheClicksThatFallOnIt) {
  std::unique_ptr<ImGuiOverlay> overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  const DeveloperPanel panel{"Cheats", {{"Go", [] {}}}, {}, {}};
  struct Click {
    const char* where;
    bool shown;
    int x;
    int y;
    bool game;
  };
  // The panel stands 16 px from the left and bottom edges and grows up out of the window.
  for (const Click& c :
       {Click{"on the panel", true, 30, 40, false}, Click{"left of it", true, 6, 40, true},
        Click{"below it", true, 30, 60, true}, Click{"where it hides", false, 30, 40, true}}) {
    SCOPED_TRACE(c.where);
    if (c.shown) {
      DrawUntilSized(*overlay, panel);
    } else {
      overlay->Skip();
    }
    Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    Mouse(SDL_MOUSEBUTTONUP, c.x, c.y);
    const InputFrame down = Frame();
    const InputFrame up = Frame();
    EXPECT_EQ(down.touches.size(), c.game ? 1u : 0u);
    EXPECT_EQ(up.touches.size(), c.game ? 1u : 0u);
  }
}

// A press on the panel whose release the window never hears (the focus went elsewhere, the
// button was let go outside, the release was dropped) is forgotten: the next click beside the
// panel is the game's whole, press and release, and not held for ever.
TEST_F(SdlPlatformTest, APanelPressWhoseReleaseIsLostLeavesTheNextClickToTheGame) {
  std::unique_ptr<ImGuiOverlay> overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  const DeveloperPanel panel{"Cheats", {{"Go", [] {}}}, {}, {}};
  DrawUntilSized(*overlay, panel);
  struct Loss {
    const char* how;
    std::function<void()> events;
  };
  const Loss losses[] = {
      {"the window lost the focus",
       [] {
         SDL_Event e{};
         e.type = SDL_WINDOWEVENT;
         e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
         Push(e);
       }},
      {"let go outside the window",
       [] {
         SDL_Event e{};
         e.type = SDL_MOUSEMOTION;
         e.motion.x = 40;
         e.motion.y = 10;
         e.motion.state = 0;
         Push(e);
       }},
      {"the release dropped", [] {}},
  };
  for (const Loss& loss : losses) {
    SCOPED_TRACE(loss.how);
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    loss.events();
    EXPECT_TRUE(Frame().touches.empty());
    Mouse(SDL_MOUSEBUTTONDOWN, 6, 40);
    const InputFrame down = Frame();
    Mouse(SDL_MOUSEBUTTONUP, 6, 40);
    const InputFrame up = Frame();
    ASSERT_EQ(down.touches.size(), 1u);
    EXPECT_EQ(down.touches[0].phase, TouchPhase::Began);
    ASSERT_EQ(up.touches.size(), 1u);
    EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Frame().touches.empty());
    overlay->Draw(panel);
  }
}

TEST_F(SdlPlatformTest, MouseDragIsFingerZero) {
  EXPECT_EQ(platform().screenSize(), kWindowSize);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 4);
  InputFrame input = Frame();
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].fingerId, 0);
  EXPECT_EQ(input.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(input.touches[0].position, glm::vec2(10, 60));  // y flipped
  EXPECT_TRUE(input.mouse.present);
  EXPECT_TRUE(input.mouse.pressed[0]);
  EXPECT_TRUE(input.mouse.held[0]);

  Mouse(SDL_MOUSEMOTION, 14, 8);
  input = Frame();
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.touches[0].deltaPosition, glm::vec2(4, -4));
  EXPECT_FALSE(input.mouse.pressed[0]);
  EXPECT_TRUE(input.mouse.held[0]);
  EXPECT_EQ(input.mouse.position, glm::vec2(14, 56));

  input = Frame();
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].phase, TouchPhase::Stationary);

  Mouse(SDL_MOUSEBUTTONUP, 14, 8);
  input = Frame();
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(input.mouse.released[0]);
  EXPECT_FALSE(input.mouse.held[0]);
  EXPECT_TRUE(Frame().touches.empty());

  // Moving without a button is no touch.
  Mouse(SDL_MOUSEMOTION, 30, 30);
  input = Frame();
  EXPECT_TRUE(input.touches.empty());
  EXPECT_EQ(input.mouse.position, glm::vec2(30, 34));
}

TEST_F(SdlPlatformTest, FingersCountAndMouseEventsMadeFromThemDoNot) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 42;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  Push(finger);
  Mouse(SDL_MOUSEBUTTONDOWN, 32, 16, SDL_TOUCH_MOUSEID);
  InputFrame input = Frame();
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].fingerId, 0);
  EXPECT_EQ(input.touches[0].position, glm::vec2(32, 48));
  EXPECT_FALSE(input.mouse.pressed[0]);

  finger.type = SDL_FINGERUP;
  Push(finger);
  Mouse(SDL_MOUSEBUTTONUP, 32, 16, SDL_TOUCH_MOUSEID);
  input = Frame();
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].phase, TouchPhase::Ended);
  EXPECT_FALSE(input.mouse.released[0]);
}

TEST_F(SdlPlatformTest, KeysAndText) {
  KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
  KeyEvent(SDL_KEYDOWN, SDLK_q);
  KeyEvent(SDL_KEYDOWN, SDLK_z);  // not a game key
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "\xC3\xA9");
  Push(text);
  InputFrame input = Frame();
  EXPECT_TRUE(input.keys.Pressed(Key::Escape));
  EXPECT_TRUE(input.keys.Held(Key::Q));
  EXPECT_FALSE(input.keys.Pressed(Key::E));
  EXPECT_EQ(input.text, "\xC3\xA9");

  KeyEvent(SDL_KEYDOWN, SDLK_q, 1);  // auto-repeat is no new press
  input = Frame();
  EXPECT_FALSE(input.keys.Pressed(Key::Q));
  EXPECT_TRUE(input.keys.Held(Key::Q));
  EXPECT_TRUE(input.text.empty());

  KeyEvent(SDL_KEYUP, SDLK_q);
  KeyEvent(SDL_KEYUP, SDLK_ESCAPE);
  input = Frame();
  EXPECT_TRUE(input.keys.Released(Key::Q));
  EXPECT_FALSE(input.keys.Held(Key::Q));
  EXPECT_FALSE(input.keys.Held(Key::Escape));
}

// A gamepad plays as the keys: the pad as the arrows, A as Enter, B as the back key, Start as
// Pause, X as Tab, Y as R, the shoulders as Q and E; the left stick leans as the arrows and the
// right stick reaches the game as it is. SDL's virtual controller stands in for one plugged in.
TEST_F(SdlPlatformTest, AGamepadsButtonsAreKeysAndItsSticksLean) {
  // A hidden window's platform leaves the pads alone (a shown one starts them after its first
  // frame), and has no focus, which pads' events otherwise need.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  const int device = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* joystick = SDL_JoystickOpen(device);
  ASSERT_NE(joystick, nullptr) << SDL_GetError();
  Frame();  // the platform opens the new controller
  const struct {
    SDL_GameControllerButton button;
    Key key;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, Key::Enter},        {SDL_CONTROLLER_BUTTON_B, Key::Escape},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},     {SDL_CONTROLLER_BUTTON_START, Key::Pause},
      {SDL_CONTROLLER_BUTTON_X, Key::Tab},          {SDL_CONTROLLER_BUTTON_Y, Key::R},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Q}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::E}};
  for (const auto& c : cases) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, c.button, SDL_PRESSED), 0) << SDL_GetError();
    EXPECT_TRUE(Frame().keys.Pressed(c.key)) << SDL_GameControllerGetStringForButton(c.button);
    SDL_JoystickSetVirtualButton(joystick, c.button, SDL_RELEASED);
    EXPECT_TRUE(Frame().keys.Released(c.key));
  }
  // SDL's y runs down; the game's up.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, SDL_JOYSTICK_AXIS_MIN);
  InputFrame leaning = Frame();
  EXPECT_TRUE(leaning.gamepad.present);
  EXPECT_TRUE(leaning.keys.Pressed(Key::Left));
  EXPECT_NEAR(leaning.gamepad.leftStick.x, -1.0f, 1e-3f);
  EXPECT_NEAR(leaning.gamepad.rightStick.y, 1.0f, 1e-3f);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 5000);  // inside the dead zone
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, 0);
  leaning = Frame();
  EXPECT_TRUE(leaning.keys.Released(Key::Left));
  EXPECT_EQ(leaning.gamepad.leftStick, glm::vec2(0.0f));
  EXPECT_EQ(leaning.gamepad.rightStick, glm::vec2(0.0f));
  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(device);
  Frame();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(SdlPlatformTest, FrameTimeIsRealAndBounded) {
  SDL_Delay(20);
  Frame();
  EXPECT_GE(platform().frameTime(), 0.015f);
  EXPECT_LE(platform().frameTime(), 1.0f / 3.0f);
  EXPECT_GT(platform().timeSinceStart(), 0.0);
}

}  // namespace
}  // namespace jelly
