/*
 * Checks how pointer events turn into per-frame touches, with no window or SDL events involved.
 * Each test feeds Down, Move, Up or CancelAll to its own TouchTracker and drains it with
 * TakeFrame, mostly through ExpectFrame. Draining is what moves a touch from one phase to the
 * next, so adding or dropping a drain shifts the expectations after it. Events carry the caller's
 * pointer ids, such as 7 or 100, while the results carry small finger ids counted from 0.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/TouchTracker.h"

namespace jelly {
namespace {

// Filled by position in the tables below, so the field order matters. The delta is the travel
// since the touch was last reported.
struct Expected {
  int fingerId;
  TouchPhase phase;
  glm::vec2 position;
  glm::vec2 delta;
};

// Takes one frame, so even a call with an empty list advances the tracker. Touches are compared by
// index, which makes their order part of the check. A size mismatch leaves this helper before the
// loop can index past the shorter list, but the calling test carries on.
void ExpectFrame(TouchTracker& tracker, const std::vector<Expected>& expected) {
  const std::vector<Touch> touches = tracker.TakeFrame();
  ASSERT_EQ(touches.size(), expected.size());
  for (std::size_t i = 0; i < touches.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "touch " << i);
    EXPECT_EQ(touches[i].fingerId, expected[i].fingerId);
    EXPECT_EQ(touches[i].phase, expected[i].phase);
    EXPECT_EQ(touches[i].position, expected[i].position);
    EXPECT_EQ(touches[i].deltaPosition, expected[i].delta);
  }
}

TEST(TouchTracker, DragGoesThroughEveryPhase) {
  TouchTracker tracker;
  ExpectFrame(tracker, {});
  tracker.Down(7, {10, 20});
  ExpectFrame(tracker, {{0, TouchPhase::Began, {10, 20}, {0, 0}}});
  tracker.Move(7, {12, 20});
  tracker.Move(7, {15, 24});
  // Both moves fold into one touch measured from the last report: (15, 24) - (10, 20) = (5, 4).
  ExpectFrame(tracker, {{0, TouchPhase::Moved, {15, 24}, {5, 4}}});
  ExpectFrame(tracker, {{0, TouchPhase::Stationary, {15, 24}, {0, 0}}});
  tracker.Move(7, {15, 24});  // a motion event that goes nowhere
  ExpectFrame(tracker, {{0, TouchPhase::Stationary, {15, 24}, {0, 0}}});
  tracker.Up(7, {16, 24});
  ExpectFrame(tracker, {{0, TouchPhase::Ended, {16, 24}, {1, 0}}});
  ExpectFrame(tracker, {});
  tracker.Move(7, {30, 30});  // hovering after the lift is no touch
  ExpectFrame(tracker, {});
}

TEST(TouchTracker, TapWithinOneFrameBeginsThenEnds) {
  TouchTracker tracker;
  tracker.Down(1, {5, 5});
  tracker.Up(1, {5, 5});
  ExpectFrame(tracker, {{0, TouchPhase::Began, {5, 5}, {0, 0}}});
  // No event arrives in between: the release waited a frame because a touch reports one phase at a
  // time.
  ExpectFrame(tracker, {{0, TouchPhase::Ended, {5, 5}, {0, 0}}});
  ExpectFrame(tracker, {});

  // Down, up and down again in one frame: the first tap ends while the second one goes on.
  tracker.Down(1, {1, 1});
  ExpectFrame(tracker, {{0, TouchPhase::Began, {1, 1}, {0, 0}}});
  tracker.Up(1, {1, 1});
  tracker.Down(1, {3, 3});
  tracker.Move(1, {4, 3});
  // The ending tap still holds id 0, so the new press gets 1. Its move to (4, 3) is held back, as
  // Began reports where the pointer went down.
  ExpectFrame(tracker,
              {{0, TouchPhase::Ended, {1, 1}, {0, 0}}, {1, TouchPhase::Began, {3, 3}, {0, 0}}});
  ExpectFrame(tracker, {{1, TouchPhase::Moved, {4, 3}, {1, 0}}});
  ExpectFrame(tracker, {{1, TouchPhase::Stationary, {4, 3}, {0, 0}}});
}

// However the events of a swipe fall into frames, it begins where the pointer went down and
// ends where it came up: the stretch travelled within the first frame is reported in the next,
// so a flick made within one frame still travels.
TEST(TouchTracker, ASwipeBeginsWhereItWentDownHoweverItsEventsFallIntoFrames) {
  struct Case {
    const char* name;
    // Frames of events; each frame is a list of (kind, x): 'd' down, 'm' move, 'u' up, at y 0.
    std::vector<std::vector<std::pair<char, float>>> frames;
    // The touches of all frames in one run, without frame boundaries.
    std::vector<Expected> expected;
  };
  // In the last case the move to 90 gets no report of its own: Ended covers 100 - 50 = 50.
  const Case cases[] = {
      {"a flick within one frame",
       {{{'d', 10}, {'m', 40}, {'m', 90}, {'u', 100}}},
       {{0, TouchPhase::Began, {10, 0}, {0, 0}}, {0, TouchPhase::Ended, {100, 0}, {90, 0}}}},
      {"down and moving in one frame, up in the next",
       {{{'d', 10}, {'m', 60}}, {{'u', 100}}},
       {{0, TouchPhase::Began, {10, 0}, {0, 0}}, {0, TouchPhase::Ended, {100, 0}, {90, 0}}}},
      {"the last move and the release in one frame",
       {{{'d', 10}}, {{'m', 50}}, {{'m', 90}, {'u', 100}}},
       {{0, TouchPhase::Began, {10, 0}, {0, 0}},
        {0, TouchPhase::Moved, {50, 0}, {40, 0}},
        {0, TouchPhase::Ended, {100, 0}, {50, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchTracker tracker;
    std::vector<Touch> seen;
    for (const auto& frame : c.frames) {
      for (const auto& [kind, x] : frame) {
        const glm::vec2 at(x, 0.0f);
        kind == 'd' ? tracker.Down(3, at) : kind == 'm' ? tracker.Move(3, at) : tracker.Up(3, at);
      }
      for (const Touch& t : tracker.TakeFrame()) {
        seen.push_back(t);
      }
    }
    // The one-frame flick has its Ended still waiting here; the second drain would expose a
    // surplus touch.
    for (int frame = 0; frame < 2; ++frame) {
      for (const Touch& t : tracker.TakeFrame()) {
        seen.push_back(t);
      }
    }
    ASSERT_EQ(seen.size(), c.expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "touch " << i);
      EXPECT_EQ(seen[i].phase, c.expected[i].phase);
      EXPECT_EQ(seen[i].position, c.expected[i].position);
      EXPECT_EQ(seen[i].deltaPosition, c.expected[i].delta);
    }
  }
}

TEST(TouchTracker, FingersTakeTheSmallestFreeId) {
  TouchTracker tracker;
  tracker.Down(100, {0, 0});
  tracker.Down(200, {9, 9});
  ExpectFrame(tracker,
              {{0, TouchPhase::Began, {0, 0}, {0, 0}}, {1, TouchPhase::Began, {9, 9}, {0, 0}}});
  tracker.Up(100, {0, 0});
  ExpectFrame(tracker, {{0, TouchPhase::Ended, {0, 0}, {0, 0}},
                        {1, TouchPhase::Stationary, {9, 9}, {0, 0}}});
  tracker.Down(300, {4, 4});
  // Pointer 300 reuses id 0, free since its Ended was taken, yet comes second: the order here is
  // by arrival, not by id.
  ExpectFrame(tracker, {{1, TouchPhase::Stationary, {9, 9}, {0, 0}},
                        {0, TouchPhase::Began, {4, 4}, {0, 0}}});
  EXPECT_TRUE(tracker.IsDown(300));
  EXPECT_FALSE(tracker.IsDown(100));
}

TEST(TouchTracker, CancelEndsEveryTouch) {
  TouchTracker tracker;
  tracker.Down(1, {0, 0});
  tracker.Down(2, {1, 1});
  ExpectFrame(tracker,
              {{0, TouchPhase::Began, {0, 0}, {0, 0}}, {1, TouchPhase::Began, {1, 1}, {0, 0}}});
  tracker.CancelAll();
  // Canceled touches keep their last position and are reported once, with no Up needed.
  ExpectFrame(tracker, {{0, TouchPhase::Canceled, {0, 0}, {0, 0}},
                        {1, TouchPhase::Canceled, {1, 1}, {0, 0}}});
  ExpectFrame(tracker, {});
}

}  // namespace
}  // namespace jelly
