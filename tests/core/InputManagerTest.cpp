#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "core/InputManager.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "platform/Platform.h"
#include "support/FrameStep.h"

namespace jelly {
namespace {

Touch Began(glm::vec2 p, int id = 0) {
  return {id, TouchPhase::Began, p, glm::vec2(0.0f)};
}
Touch Moved(glm::vec2 p, glm::vec2 delta, int id = 0) {
  return {id, TouchPhase::Moved, p, delta};
}
Touch Ended(glm::vec2 p, int id = 0) {
  return {id, TouchPhase::Ended, p, glm::vec2(0.0f)};
}

// A 1000 x 500 screen: 5 % is 50 pixels across and 25 pixels up.
class InputManagerTest : public testing::Test {
 protected:
  InputManagerTest() { world.SetScreenSize({1000, 500}); }

  void Frame(std::vector<Touch> touches = {}, MouseState mouse = {}) {
    InputFrame& frame = InputManager::Connect(world);
    frame.touches = std::move(touches);
    frame.mouse = mouse;
    world.Step(test::kFrameStep);
  }
  // Down, one move, up; the last frame is the one that reports the tap-up.
  void Swipe(glm::vec2 from, glm::vec2 to) {
    Frame({Began(from)});
    Frame({Moved(to, to - from)});
    Frame({Ended(to)});
  }
  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frame();
    }
  }
  void Tap(glm::vec2 at) {
    Frame({Began(at)});
    Frame({Ended(at)});
  }
  // Two fingers that both move this frame.
  void TwoFingerFrame(glm::vec2 p0, glm::vec2 d0, glm::vec2 p1, glm::vec2 d1) {
    Frame({Moved(p0, d0, 0), Moved(p1, d1, 1)});
  }

  World world;
  InputManager& input = InputManager::Of(world);
};

// A swipe that starts on a button is the button's: the stage is told to leave it alone, while
// the raw readings (the slide, the tap-up) still report it for the parts that follow touches.
TEST_F(InputManagerTest, ATouchThatStartsOnAButtonIsWithheldFromTheStageOnly) {
  ui::RectTransform& canvas =
      ui::Widgets::RectOf(ui::Widgets::CreateCanvas(world, "Canvas").gameObject());
  ui::Button& button = ui::Widgets::CreateButton(canvas, "Pause", "", glm::vec4(1.0f));
  ui::Widgets::RectOf(button.gameObject())
      .SetAnchor({0.0f, 0.0f})
      .SetPivot({0, 0})
      .SetSizeDelta({100, 100});
  Frame({Began({50, 50})});
  EXPECT_TRUE(input.withheldFromStage());
  Frame({Moved({400, 50}, {350, 0})});
  Frame({Ended({400, 50})});
  EXPECT_TRUE(input.IsSlide());
  EXPECT_TRUE(input.withheldFromStage());
  Idle(1);
  EXPECT_FALSE(input.withheldFromStage());
  Swipe({400, 50}, {50, 50});
  EXPECT_TRUE(input.IsSlide());
  EXPECT_FALSE(input.withheldFromStage());
}

TEST_F(InputManagerTest, TapUpAgainstSlideAtTheThresholds) {
  struct Case {
    glm::vec2 travel;
    bool tapUp;
    bool slide;
  };
  const Case cases[] = {
      {{0, 0}, true, false},    {{49, 24}, true, false},
      {{50, 0}, true, false},    // exactly 5 % across is not yet a slide
      {{50, 25}, false, false},  // exactly 5 % both ways is neither
      {{60, 0}, true, true},     // a straight swipe is both
      {{0, -30}, true, true},   {{-60, 30}, false, true},
  };
  const glm::vec2 start(500, 250);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "travel " << c.travel.x << "," << c.travel.y);
    Swipe(start, start + c.travel);
    EXPECT_EQ(input.IsTapUp(), c.tapUp);
    EXPECT_EQ(input.IsSlide(), c.slide);
    EXPECT_EQ(input.BeginPosition(), start);
    EXPECT_EQ(input.EndPosition(), start + c.travel);
    EXPECT_FALSE(input.getOnTap());
    Idle(20);  // far enough apart that the next swipe is no double tap
  }
}

TEST_F(InputManagerTest, EventsLastExactlyOneUpdate) {
  const glm::vec2 a(100, 100);
  const glm::vec2 b(300, 120);
  Frame({Began(a)});
  EXPECT_TRUE(input.IsTapDown());
  EXPECT_TRUE(input.getOnTap());
  EXPECT_EQ(input.tapPosition(), a);

  Frame({Moved(b, b - a)});
  EXPECT_FALSE(input.IsTapDown());
  EXPECT_EQ(input.getCurrentPos(), b);
  EXPECT_EQ(input.InputVector(), b - a);

  Frame({Ended(b)});
  EXPECT_TRUE(input.IsSlide());
  EXPECT_EQ(input.getCurrentPos(), glm::vec2(0.0f));  // nothing held any more

  Frame();
  EXPECT_FALSE(input.IsSlide());
  EXPECT_FALSE(input.IsTapUp());
  EXPECT_FALSE(input.IsTapDown());
}

// The swipe's vector runs from where it began to where it ended, however its frames went: a
// flick that ends with no move reported (all of it in one frame of the window) is not read
// along a line to the previous gesture, and the stretch of the last frame counts.
TEST_F(InputManagerTest, TheSwipeVectorRunsFromItsBeginningToItsEnd) {
  struct Case {
    const char* name;
    std::vector<std::vector<Touch>> frames;
  };
  const glm::vec2 from(500, 250);
  const glm::vec2 to(500, 400);
  const Case cases[] = {
      {"a flick", {{Began(from)}, {Ended(to)}}},
      {"the last stretch arriving with the end",
       {{Began(from)}, {Moved({500, 300}, {0, 50})}, {Ended(to)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Swipe({100, 100}, {400, 100});  // an earlier gesture, elsewhere and the other way
    Idle(20);
    for (const std::vector<Touch>& frame : c.frames) {
      Frame(frame);
    }
    EXPECT_TRUE(input.IsSlide());
    EXPECT_EQ(input.InputVector(), to - from);
    Idle(20);
  }
}

TEST_F(InputManagerTest, DoubleTapNeedsAQuickSecondTouchNearTheFirst) {
  struct Case {
    int idleFrames;  // between the lift and the second touch
    glm::vec2 offset;
    bool doubleTap;
  };
  const Case cases[] = {
      {10, {0, 0}, true},    // 11 frames, 0.18 s
      {10, {30, 10}, true},  // 0.036 of the screen away
      {12, {0, 0}, false},   // 13 frames, 0.22 s
      {10, {0, 30}, false},  // 0.06 of the screen height away
      {0, {-45, 0}, true},
  };
  const glm::vec2 first(400, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.idleFrames << " frames, offset " << c.offset.x << "," << c.offset.y);
    Tap(first);
    Idle(c.idleFrames);
    Frame({Began(first + c.offset)});
    EXPECT_EQ(input.isDoubleTApp(), c.doubleTap);
    // A double tap is a turn gesture, not a tap going down.
    EXPECT_EQ(input.IsTapDown(), !c.doubleTap);
    Frame({Ended(first + c.offset)});
    EXPECT_EQ(input.isDoubleTApp(), c.doubleTap);  // on until every finger is off
    Idle(20);
    EXPECT_FALSE(input.isDoubleTApp());
  }
}

TEST_F(InputManagerTest, SecondFingerLiftedMidSwipeRestartsTheSwipeWhereTheFirstFingerIs) {
  Frame({Began({100, 100})});
  Frame({Moved({200, 100}, {100, 0})});
  Frame({Moved({220, 100}, {20, 0}, 0), Began({600, 300}, 1)});
  EXPECT_TRUE(input.TwoFingers());
  Frame({Moved({240, 100}, {20, 0}, 0), Ended({600, 300}, 1)});
  EXPECT_TRUE(input.TwoFingers());
  EXPECT_FALSE(input.IsTapUp());

  Frame({Moved({250, 100}, {10, 0})});
  EXPECT_FALSE(input.TwoFingers());
  EXPECT_EQ(input.BeginPosition(), glm::vec2(250, 100));
  EXPECT_EQ(input.EndPosition(), glm::vec2(250, 100));

  Frame({Moved({400, 100}, {150, 0})});
  Frame({Ended({400, 100})});
  EXPECT_TRUE(input.IsSlide());
  EXPECT_EQ(input.InputVector(), glm::vec2(150, 0));
}

TEST_F(InputManagerTest, TwoFingersTurningAcrossUpGiveASmallTurn) {
  // The line between the fingers swings from just left of up to just right of it (1.15 degrees
  // clockwise), and back.
  const glm::vec2 p0(500, 250);
  const float clockwise = 2.0f * glm::degrees(std::atan(1.0f / 100.0f));
  struct Case {
    float side;  // where the second finger starts: -1 left of up, +1 right
    float turn;
  };
  for (const Case& c : {Case{-1.0f, clockwise}, Case{1.0f, -clockwise}}) {
    Frame({Began(p0, 0), Began(p0 + glm::vec2(c.side, 100), 1)});
    EXPECT_TRUE(input.TwoFingers());
    EXPECT_FALSE(input.IsTapDown());
    // The fingers move opposite ways, so they turn; the separation stays the same.
    TwoFingerFrame(p0 + glm::vec2(c.side, 0), {c.side, 0}, p0 + glm::vec2(0, 100), {-c.side, 0});
    EXPECT_NEAR(input.TwoFingRot(), c.turn, 1e-3f);
    EXPECT_NEAR(input.PitchValue(), 0.0f, 1e-5f);
    Frame();
    EXPECT_FALSE(input.TwoFingers());
    EXPECT_EQ(input.TwoFingRot(), 0.0f);
  }
}

TEST_F(InputManagerTest, TwoFingersMovingTogetherDoNotTurnAndClosingFingersPinch) {
  Frame({Began({400, 250}, 0), Began({600, 250}, 1)});
  TwoFingerFrame({400, 300}, {0, 50}, {600, 300}, {0, 50});
  EXPECT_EQ(input.TwoFingRot(), 0.0f);
  EXPECT_NEAR(input.PitchValue(), 0.0f, 1e-6f);

  TwoFingerFrame({450, 300}, {50, 0}, {550, 300}, {-50, 0});
  EXPECT_NEAR(input.PitchValue(), 0.1f, 1e-5f);  // 200 to 100 pixels of 1000
  TwoFingerFrame({400, 300}, {-50, 0}, {600, 300}, {50, 0});
  EXPECT_NEAR(input.PitchValue(), -0.1f, 1e-5f);
}

TEST_F(InputManagerTest, TwoFingersLiftedTogetherLeaveNoTapHeld) {
  Frame({Began({100, 100})});
  Frame({Moved({120, 100}, {20, 0}, 0), Began({600, 300}, 1)});
  Frame({Ended({120, 100}, 0), Ended({600, 300}, 1)});
  Frame();
  EXPECT_FALSE(input.getOnTap());
  EXPECT_FALSE(input.TwoFingers());
  EXPECT_FALSE(input.IsTapUp());
}

TEST_F(InputManagerTest, CancelledTouchMovesButNeverComesUp) {
  Frame({Began({100, 100})});
  Frame({{0, TouchPhase::Canceled, {180, 100}, {80, 0}}});
  EXPECT_EQ(input.CurrentPosition(), glm::vec2(180, 100));
  EXPECT_FALSE(input.IsTapUp());
  EXPECT_FALSE(input.IsSlide());
  Frame();
  EXPECT_FALSE(input.IsTapUp());
  EXPECT_FALSE(input.IsSlide());
  EXPECT_FALSE(input.getOnTap());
}

TEST_F(InputManagerTest, MouseClicksWithoutTouchesGiveTapEventsAtTheLastTouchPositions) {
  MouseState press;
  press.present = true;
  press.position = {700, 400};
  press.pressed[0] = true;
  MouseState release = press;
  release.pressed[0] = false;
  release.released[0] = true;

  Frame({}, press);
  EXPECT_TRUE(input.IsTapDown());
  EXPECT_FALSE(input.getOnTap());
  EXPECT_EQ(input.tapPosition(), glm::vec2(0.0f));
  Frame({}, release);
  EXPECT_TRUE(input.IsTapUp());
  EXPECT_FALSE(input.IsSlide());

  Tap({100, 50});
  Idle(20);
  Frame({}, press);
  EXPECT_TRUE(input.IsTapDown());
  EXPECT_EQ(input.tapPosition(), glm::vec2(100, 50));
  EXPECT_EQ(input.PointerPosition(), glm::vec2(700, 400));
}

TEST_F(InputManagerTest, BackKeyShowsForTheFrameItWentDown) {
  InputFrame& frame = InputManager::Connect(world);
  frame.keys.pressed[static_cast<std::size_t>(Key::Escape)] = true;
  world.Step(test::kFrameStep);
  EXPECT_TRUE(input.BackButtonPressed());
  Frame();
  EXPECT_FALSE(input.BackButtonPressed());
}

// Hands out scripted frames, then asks to quit.
class ScriptedPlatform final : public Platform {
 public:
  bool BeginFrame(InputFrame& input) override {
    if (frames.empty()) {
      return false;
    }
    input = frames.front();
    frames.pop_front();
    return true;
  }
  void EndFrame() override {}
  float frameTime() const override { return test::kFrameStep; }
  double timeSinceStart() const override { return 0.0; }
  glm::ivec2 screenSize() const override { return {200, 100}; }

  std::deque<InputFrame> frames;
};

TEST_F(InputManagerTest, PlatformFramesReachTheWorldOncePerStep) {
  ScriptedPlatform platform;
  platform.frames.resize(3);
  platform.frames[0].touches = {Began({10, 10})};
  platform.frames[1].touches = {Ended({21, 10})};  // 5.5 % of a 200-pixel screen
  ASSERT_TRUE(InputManager::StepWithPlatform(world, platform));
  EXPECT_TRUE(input.IsTapDown());
  ASSERT_TRUE(InputManager::StepWithPlatform(world, platform));
  EXPECT_TRUE(input.IsSlide());
  EXPECT_EQ(world.screenSize(), glm::ivec2(200, 100));
  ASSERT_TRUE(InputManager::StepWithPlatform(world, platform));
  EXPECT_FALSE(input.IsSlide());
  EXPECT_FALSE(InputManager::StepWithPlatform(world, platform));
  EXPECT_EQ(world.frameCount(), 3u);
}

TEST(InputManagerWorlds, EachWorldHasItsOwnInput) {
  World a;
  World b;
  InputManager::Connect(a).touches = {Began({500, 300})};
  InputManager::Connect(b);
  a.Step(test::kFrameStep);
  b.Step(test::kFrameStep);
  EXPECT_TRUE(InputManager::Of(a).IsTapDown());
  EXPECT_FALSE(InputManager::Of(b).IsTapDown());
}

}  // namespace
}  // namespace jelly
