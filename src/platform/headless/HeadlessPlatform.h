#pragma once

#include <map>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/Platform.h"
#include "platform/TextInput.h"

namespace jelly {

struct HeadlessOptions {
  glm::ivec2 screenSize{1280, 720};
  float frameTime = 1.0f / 60.0f;
  // BeginFrame returns false once this many frames have run; 0 runs until Quit().
  int frameLimit = 0;
};

// A platform with no window and no devices, for tests and tools: every frame lasts the same
// fixed time and the input is whatever was scripted for it. Frames are numbered from 0 in the
// order BeginFrame delivers them.
class HeadlessPlatform final : public Platform, public TextInput {
 public:
  // Pass as a frame number to mean the frame the next BeginFrame delivers.
  static constexpr int kNextFrame = -1;

  explicit HeadlessPlatform(HeadlessOptions options = {}) : options_(options) {}

  bool BeginFrame(InputFrame& input) override;
  void EndFrame() override {}

  float frameTime() const override { return options_.frameTime; }
  double timeSinceStart() const override { return timeSinceStart_; }
  glm::ivec2 screenSize() const override { return options_.screenSize; }

  void SetFrameTime(float seconds) { options_.frameTime = seconds; }
  void SetScreenSize(glm::ivec2 size) { options_.screenSize = size; }

  // Typing is only recorded: scripted text arrives whether it is started or not.
  void StartTextInput() override { textInput_ = true; }
  void StopTextInput() override { textInput_ = false; }
  bool textInputActive() const override { return textInput_; }
  // The next BeginFrame returns false.
  void Quit() { quit_ = true; }
  // How many frames have begun so far (also the number of the next one).
  int frameCount() const { return frameCount_; }

  // --- Input script ---
  void QueueTouch(int frame, const Touch& touch);
  // A finger that touches down at `from` on `frame`, moves in `frames` equal steps and lifts at
  // `to`: Began, then Moved for frames - 1 frames, then Ended, each carrying its own movement.
  void QueueSwipe(int frame, glm::vec2 from, glm::vec2 to, int frames, int fingerId = 0);
  // A finger that touches down on `frame` and lifts on the next one without moving.
  void QueueTap(int frame, glm::vec2 position, int fingerId = 0);
  // A key that goes down on `frame`, is held for `heldFrames` frames and released after them.
  void QueueKeyPress(int frame, Key key, int heldFrames = 1);
  void QueueText(int frame, std::string_view text);
  // A connected gamepad whose right stick leans so on `frame` (back at rest after it).
  void QueueRightStick(int frame, glm::vec2 lean);

 private:
  int FrameNumber(int frame) const { return frame == kNextFrame ? frameCount_ : frame; }
  InputFrame& Scripted(int frame) { return script_[FrameNumber(frame)]; }

  HeadlessOptions options_;
  std::map<int, InputFrame> script_;
  int frameCount_ = 0;
  double timeSinceStart_ = 0.0;
  bool quit_ = false;
  bool textInput_ = false;
};

}  // namespace jelly
