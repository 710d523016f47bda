#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Input.h"

namespace jelly {

// The input script of a headless run: one command per line, blank lines and lines starting
// with '#' skipped.
//   swipe F|R|B|L        a touch swipe along that world direction (+z, +x, -z, -x) on screen
//   swipe-screen DX DY   a touch swipe of that many pixels from the middle of the screen
//   tap X Y Z            a touch at the screen point of that world point
//   rotate left|right    the view turned by 45 degrees
//   wait SECONDS         time passing with no input, at most kMaxWaitSeconds
//   tap-ui PATH          a touch on the interface element at that object path
//                        ("Menu/Canvas/MainMenu/Play"); refused when it is hidden or cannot be
//                        pressed
//   back                 the back key
//   key NAME             a key (escape, enter, space, tab, left, right, up, down, f11, r,
//                        pause...)
//   stick X Y            a gamepad's right stick pushed that way (x right, y up, a lean of at
//                        most 1) for a frame, then let go
class HeadlessScript {
 public:
  // Ten minutes outlast any cycle of a stage; a longer wait is a slip that would run for hours.
  static constexpr float kMaxWaitSeconds = 600.0f;

  struct Command {
    enum class Kind { Swipe, SwipeScreen, Tap, Rotate, Wait, TapUi, Key, Stick };
    Kind kind = Kind::Wait;
    // The world direction of a swipe, the pixels of a screen swipe, the world point of a tap,
    // the lean of a stick.
    glm::vec3 vector{0.0f};
    bool left = false;  // rotate
    float seconds = 0.0f;
    std::string path;                     // tap-ui
    jelly::Key key = jelly::Key::Escape;  // back and key
    int line = 0;
    std::string text;  // an excerpt of the line as written, for messages
  };

  // The commands, or nullopt with `error` naming the first bad line.
  static std::optional<HeadlessScript> Parse(std::string_view text, std::string& error);

  const std::vector<Command>& commands() const { return commands_; }

 private:
  std::vector<Command> commands_;
};

}  // namespace jelly
