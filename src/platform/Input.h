#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace jelly {

// Screen coordinates are pixels with the origin at the bottom-left corner and y pointing up.

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
  // Movement since the previous frame.
  glm::vec2 deltaPosition{0.0f};
};

enum class Key : std::uint8_t {
  Escape,  // the back key
  Left,
  Right,
  Up,
  Down,
  Q,
  E,
  R,
  K,  // developer builds only
  Space,
  Enter,
  Backspace,
  Tab,
  Delete,
  F1,
  F11,    // the window's fullscreen switch
  F12,    // the developer cheats panel
  Pause,  // the Pause key and a gamepad's Start
  Count
};

struct MouseState {
  glm::vec2 position{0.0f};
  // Button 0 left, 1 right, 2 middle.
  std::array<bool, 3> held{};
  std::array<bool, 3> pressed{};   // went down this frame
  std::array<bool, 3> released{};  // went up this frame
  float wheel = 0.0f;
  bool present = false;  // a mouse exists on this device
};

struct KeyState {
  std::array<bool, static_cast<std::size_t>(Key::Count)> held{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> pressed{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> released{};

  bool Held(Key k) const { return held[static_cast<std::size_t>(k)]; }
  bool Pressed(Key k) const { return pressed[static_cast<std::size_t>(k)]; }
  bool Released(Key k) const { return released[static_cast<std::size_t>(k)]; }
};

// A gamepad's sticks (its buttons arrive as keys). Each stick reads x right and y up, within the
// unit circle, and 0 while it rests inside its dead zone.
struct GamepadState {
  glm::vec2 leftStick{0.0f};
  glm::vec2 rightStick{0.0f};
  bool present = false;  // a gamepad is connected
};

// Everything the player did during one frame.
struct InputFrame {
  std::vector<Touch> touches;
  MouseState mouse;
  KeyState keys;
  GamepadState gamepad;
  std::string text;  // text typed this frame (UTF-8)
};

}  // namespace jelly
