/*
 * Plays back a script of input frames kept in a map by frame number. The Queue methods fill
 * entries ahead of time, several of them able to add to the same frame, and BeginFrame hands out
 * the entry of the current number, then advances the counter and the clock by the fixed frame
 * time.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>

namespace jelly {

bool HeadlessPlatform::BeginFrame(InputFrame& input) {
  if (quit_ || (options_.frameLimit > 0 && frameCount_ >= options_.frameLimit)) {
    return false;
  }
  const auto it = script_.find(frameCount_);
  if (it != script_.end()) {
    // An entry is used up on delivery, so input queued for a frame already begun never arrives.
    input = std::move(it->second);
    script_.erase(it);
  } else {
    input = InputFrame{};
  }
  ++frameCount_;
  timeSinceStart_ += options_.frameTime;
  return true;
}

void HeadlessPlatform::QueueTouch(int frame, const Touch& touch) {
  Scripted(frame).touches.push_back(touch);
}

void HeadlessPlatform::QueueSwipe(int frame, glm::vec2 from, glm::vec2 to, int frames,
                                  int fingerId) {
  // Resolved once up front, because later steps add to it: kNextFrame plus 1 would otherwise name
  // frame 0.
  const int first = FrameNumber(frame);
  const int steps = std::max(frames, 1);
  QueueTouch(first, {fingerId, TouchPhase::Began, from, glm::vec2(0.0f)});
  glm::vec2 previous = from;
  // From x 0 to 30 in 3 steps on frame 5: Began at 0 on frame 5, Moved to 10 and 20 on 6 and 7,
  // Ended at 30 on 8.
  for (int step = 1; step <= steps; ++step) {
    // The last step lands exactly on `to`, free of rounding.
    const glm::vec2 position =
        step == steps ? to : from + (to - from) * (static_cast<float>(step) / steps);
    const TouchPhase phase = step == steps ? TouchPhase::Ended : TouchPhase::Moved;
    QueueTouch(first + step, {fingerId, phase, position, position - previous});
    previous = position;
  }
}

void HeadlessPlatform::QueueTap(int frame, glm::vec2 position, int fingerId) {
  const int first = FrameNumber(frame);
  QueueTouch(first, {fingerId, TouchPhase::Began, position, glm::vec2(0.0f)});
  QueueTouch(first + 1, {fingerId, TouchPhase::Ended, position, glm::vec2(0.0f)});
}

void HeadlessPlatform::QueueKeyPress(int frame, Key key, int heldFrames) {
  const auto index = static_cast<std::size_t>(key);
  const int first = FrameNumber(frame);
  // Held for 2 frames from frame 10, a key is pressed on 10, held on 10 and 11, and released on
  // 12.
  const int release = first + std::max(heldFrames, 1);
  Scripted(first).keys.pressed[index] = true;
  for (int f = first; f < release; ++f) {
    Scripted(f).keys.held[index] = true;
  }
  Scripted(release).keys.released[index] = true;
}

void HeadlessPlatform::QueueText(int frame, std::string_view text) {
  // Texts queued for the same frame are joined in call order.
  Scripted(frame).text += text;
}

void HeadlessPlatform::QueueRightStick(int frame, glm::vec2 lean) {
  GamepadState& pad = Scripted(frame).gamepad;
  pad.present = true;
  // Unlike touches and text, a second lean for the same frame replaces the first.
  pad.rightStick = lean;
}

}  // namespace jelly
