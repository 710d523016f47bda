/*
 * Checks the platform that runs without a window, where input is queued in advance for numbered
 * frames. The Queue calls schedule touches, keys and text, and RunFrames then plays the frames and
 * collects what each one received. Frames count from 0 on a new platform. Time advances by a fixed
 * step per frame, so the results do not depend on the machine's speed.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace jelly {
namespace {

// Runs `count` frames and returns their input.
std::vector<InputFrame> RunFrames(HeadlessPlatform& platform, int count) {
  std::vector<InputFrame> frames(count);
  for (auto& frame : frames) {
    EXPECT_TRUE(platform.BeginFrame(frame));
    platform.EndFrame();
  }
  return frames;
}

TEST(HeadlessPlatform, SwipeGoesBeganMovedEndedWithDeltasThatAddUp) {
  HeadlessPlatform platform;
  // Uses up two frames first, so kNextFrame has to mean the third frame and not the first.
  RunFrames(platform, 2);
  const glm::vec2 from{100.0f, 200.0f};
  const glm::vec2 to{400.0f, 110.0f};
  // Three steps take four frames: Began at the start point, two Moved, then Ended at the end
  // point. The last 2 is the finger id.
  platform.QueueSwipe(HeadlessPlatform::kNextFrame, from, to, 3, 2);
  const auto frames = RunFrames(platform, 5);

  const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                               TouchPhase::Ended};
  glm::vec2 previous = from;
  glm::vec2 travelled{0.0f};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(frames[i].touches.size(), 1u);
    const Touch& touch = frames[i].touches[0];
    EXPECT_EQ(touch.fingerId, 2);
    EXPECT_EQ(touch.phase, phases[i]);
    EXPECT_EQ(touch.deltaPosition, touch.position - previous);
    travelled += touch.deltaPosition;
    previous = touch.position;
  }
  EXPECT_EQ(frames[0].touches[0].position, from);
  EXPECT_EQ(frames[3].touches[0].position, to);
  // The deltas must add up to (300, -90); the tolerance allows for rounding in the sum.
  EXPECT_FLOAT_EQ(travelled.x, (to - from).x);
  EXPECT_FLOAT_EQ(travelled.y, (to - from).y);
  EXPECT_TRUE(frames[4].touches.empty());
}

TEST(HeadlessPlatform, TapAndTouchesOnTheSameFrameCombine) {
  HeadlessPlatform platform;
  platform.QueueTap(1, {5.0f, 6.0f});
  // Shares frame 1 with the start of the tap. Touches come out in the order they were queued, so
  // the tap is first and finger 7 second.
  platform.QueueTouch(1, {7, TouchPhase::Stationary, {1.0f, 1.0f}, {}});
  const auto frames = RunFrames(platform, 3);
  EXPECT_TRUE(frames[0].touches.empty());
  ASSERT_EQ(frames[1].touches.size(), 2u);
  EXPECT_EQ(frames[1].touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(frames[1].touches[1].fingerId, 7);
  ASSERT_EQ(frames[2].touches.size(), 1u);
  EXPECT_EQ(frames[2].touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(frames[2].touches[0].position, glm::vec2(5.0f, 6.0f));
  EXPECT_EQ(frames[2].touches[0].deltaPosition, glm::vec2(0.0f));
}

TEST(HeadlessPlatform, KeyPressIsPressedThenHeldThenReleased) {
  HeadlessPlatform platform;
  // Held for two frames, 0 and 1. The release is reported on frame 2, where the key no longer
  // counts as held.
  platform.QueueKeyPress(0, Key::Escape, 2);
  platform.QueueText(1, "ab");
  const auto frames = RunFrames(platform, 4);
  const struct {
    bool pressed, held, released;
  } expected[] = {
      {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i].keys.Pressed(Key::Escape), expected[i].pressed);
    EXPECT_EQ(frames[i].keys.Held(Key::Escape), expected[i].held);
    EXPECT_EQ(frames[i].keys.Released(Key::Escape), expected[i].released);
    EXPECT_FALSE(frames[i].keys.Held(Key::Space));
  }
  EXPECT_EQ(frames[1].text, "ab");
}

TEST(HeadlessPlatform, FixedTimeScreenSizeFrameLimitAndQuit) {
  // Screen size, seconds per frame and frame limit. Three frames of 0.5 s make 1.5 s, and the
  // fourth BeginFrame returns false.
  HeadlessPlatform platform({{640, 480}, 0.5f, 3});
  EXPECT_EQ(platform.screenSize(), glm::ivec2(640, 480));
  RunFrames(platform, 3);
  EXPECT_FLOAT_EQ(platform.frameTime(), 0.5f);
  EXPECT_DOUBLE_EQ(platform.timeSinceStart(), 1.5);
  InputFrame input;
  EXPECT_FALSE(platform.BeginFrame(input));

  HeadlessPlatform unlimited;
  EXPECT_FLOAT_EQ(unlimited.frameTime(), 1.0f / 60.0f);
  RunFrames(unlimited, 100);
  // Without a limit only Quit ends the run, and the refused frame is not counted.
  unlimited.Quit();
  EXPECT_FALSE(unlimited.BeginFrame(input));
  EXPECT_EQ(unlimited.frameCount(), 100);
}

}  // namespace
}  // namespace jelly
