/*
 * Checks when routines resume and when they are stopped. A test starts a coroutine with
 * StartRoutine, which runs it up to its first wait, and then drives it with Step. Runner's
 * coroutines log the frame they run in, so a resume that comes too early, too late or twice shows
 * up in the frames list. The first Step is frame 1, and marks made before it read 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/World.h"

namespace jelly {
namespace {

// Records, per step of a routine, the frame it ran in.
struct Runner : Component {
  std::vector<std::uint64_t> frames;
  void Mark() { frames.push_back(world().frameCount()); }

  Routine Frames(int n) {
    Mark();
    for (int i = 0; i < n; ++i) {
      co_await NextFrame{};
      Mark();
    }
  }
  Routine Seconds(float s) {
    co_await WaitSeconds{s};
    Mark();
  }
  Routine RealSeconds(float s) {
    co_await WaitRealSeconds{s};
    Mark();
  }
  // The coroutine keeps a reference, not a copy, so the caller's flag must outlive the wait and
  // can be flipped between steps.
  Routine Until(const bool& flag) {
    co_await WaitUntil{[&flag] { return flag; }};
    Mark();
  }
  Routine Parent() {
    co_await Frames(2);
    Mark();
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      Mark();
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void Steps(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) {
      world.Step(dt);
    }
  }
  World world;
  Runner& runner = world.CreateObject("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, FrameWaitsResumeOncePerFrame) {
  runner.StartRoutine(runner.Frames(3));  // runs at once up to its first wait
  Steps(5);
  EXPECT_EQ(runner.frames, (std::vector<std::uint64_t>{0, 1, 2, 3}));
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, GameSecondsFollowTimeScaleAndRealSecondsDoNot) {
  world.SetTimeScale(0.5f);
  runner.StartRoutine(runner.Seconds(0.3f));      // game time 0.05 per frame: 6 frames
  runner.StartRoutine(runner.RealSeconds(0.3f));  // real time 0.1 per frame: 3 frames
  Steps(10);
  ASSERT_EQ(runner.frames.size(), 2u);
  // The real-time wait was started second but ends first, at frame 3, so it fills slot 0.
  EXPECT_EQ(runner.frames[0], 3u);
  EXPECT_EQ(runner.frames[1], 6u);
}

TEST_F(RoutineTest, ConditionWaitsUntilItHolds) {
  bool flag = true;  // even a condition that already holds waits for the next frame
  runner.StartRoutine(runner.Until(flag));
  EXPECT_TRUE(runner.frames.empty());
  Steps(1);
  EXPECT_EQ(runner.frames, (std::vector<std::uint64_t>{1}));

  flag = false;
  runner.frames.clear();
  // The world is at frame 1 here. Three steps with the flag down reach frame 4, so the step after
  // raising it logs 5.
  runner.StartRoutine(runner.Until(flag));
  Steps(3);
  EXPECT_TRUE(runner.frames.empty());
  flag = true;
  Steps(1);
  EXPECT_EQ(runner.frames, (std::vector<std::uint64_t>{5}));
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
  runner.StartRoutine(runner.Parent());
  Steps(4);
  // The child marks frames 0, 1, 2; the parent goes on in the frame the child ended.
  EXPECT_EQ(runner.frames, (std::vector<std::uint64_t>{0, 1, 2, 2}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
  const RoutineId id = runner.StartRoutine(runner.Forever());
  Steps(2);
  EXPECT_TRUE(runner.IsRoutineRunning(id));
  runner.StopRoutine(id);
  Steps(2);
  EXPECT_EQ(runner.frames.size(), 2u);

  runner.StartRoutine(runner.Forever());
  // Deactivating the owner ends its routine and reactivating does not revive it, so the count
  // stays at the 2 marks made before StopRoutine.
  runner.gameObject().SetActive(false);
  runner.gameObject().SetActive(true);
  Steps(2);
  EXPECT_EQ(runner.frames.size(), 2u);

  runner.StartRoutine(runner.Forever());
  world.Destroy(runner.gameObject());
  // Outside a frame Destroy ends the routines at once, before any Step. The runner reference is
  // dead from here on, so only the world is asked.
  EXPECT_EQ(world.routines().runningCount(), 0u);
  Steps(2);
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
  struct SelfDestruct : Component {
    Routine Run() {
      co_await NextFrame{};
      // The owner goes away while its own coroutine is still executing. The body runs on to the
      // next wait, where it must stay suspended for good.
      world().DestroyImmediate(gameObject());
      co_await NextFrame{};
      ADD_FAILURE() << "resumed after its owner was destroyed";
    }
  };
  auto& s = world.CreateObject("s").AddComponent<SelfDestruct>();
  s.StartRoutine(s.Run());
  Steps(3);
  EXPECT_EQ(world.Find("s"), nullptr);
}

}  // namespace
}  // namespace jelly
