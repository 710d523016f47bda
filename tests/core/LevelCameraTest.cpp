/*
 * Drives the level camera rig through turns, settling, zoom and restart, checking yaw, pitch,
 * height and orthographic size. Input is fed as touches or mouse state one world step at a time,
 * and the tests call StartRotation, ControlCamera and EndRotation themselves, in that order,
 * because no player object does it here. Once a turn ends, the world steps alone bring the yaw to
 * a multiple of 45 degrees, which Settle follows frame by frame. Two small fakes record the turns
 * counted and the guide refreshes.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/InputManager.h"
#include "core/LevelCamera.h"
#include "core/LevelController.h"
#include "core/PlayServices.h"
#include "core/TeleportGuides.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "support/FrameStep.h"

namespace jelly {
namespace {

// The furthest the view may turn in one frame while settling.
constexpr float kStep = LevelCamera::angularVelocity * test::kFrameStep;

class CountingController final : public LevelController {
 public:
  void AddToLevelInfo(std::string_view type, bool /*substract*/) override {
    // Stores a copy, so the entry outlives the view passed in.
    counted.emplace_back(type);
  }
  void RepeatLevel() override {}
  std::vector<std::string> counted;
};

class CountingTeleport final : public Component, public TeleportGuides {
 public:
  void UpdateGuides() override { ++updates; }
  int updates = 0;
};

Touch At(TouchPhase phase, glm::vec2 p, glm::vec2 delta = glm::vec2(0.0f), int id = 0) {
  return {id, phase, p, delta};
}

// Angular distance between two yaws, whatever side of 0/360 they read on.
float YawGap(float a, float b) {
  // 350 against 0 gives 10, not 350, and 360 against 0 gives 0, so a target of 360 matches a yaw
  // read back as 0.
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// The rig of a level: a pivot with the main camera under it, a controller that counts, one
// teleport, and input fed frame by frame.
class LevelCameraTest : public testing::Test {
 protected:
  LevelCameraTest() {
    world.SetScreenSize({1000, 500});
    world.context().Get<PlayServices>().levelController = &controller;
    GameObject& view = world.CreateObject("Main Camera", &pivot.transform());
    view.SetTag("MainCamera");
    camera = &view.AddComponent<Camera>();
    camera->SetOrthographicSize(10.0f);
    // The camera is in place before the rig, because adding the rig already sets the camera's
    // pitch and the pivot's height.
    rig = &pivot.AddComponent<LevelCamera>();
    // The teleport is created after the rig, so the rig has to find it later than the moment it
    // was added.
    GameObject& teleport = world.CreateObject("Teleport");
    teleport.SetTag("TeleportCube");
    guides = &teleport.AddComponent<CountingTeleport>();
  }

  void Frame(std::vector<Touch> touches = {}) {
    // Replaces the touches only; mouse and key state is left as it is.
    InputManager::Connect(world).touches = std::move(touches);
    world.Step(test::kFrameStep);
  }
  void SetYaw(float yaw) { pivot.transform().SetLocalEulerAngles({0, yaw, 0}); }
  // Steps until the view rests, checking that every frame brings it closer to where it goes.
  void Settle() {
    // Taken once, so a target that changed on the way would show up as a growing gap or a wrong
    // end.
    const float target = rig->currentPosY();
    float gap = YawGap(rig->yaw(), target);
    for (int frame = 0; rig->controlCamera(); ++frame) {
      // The longest way in these tests, 180 degrees, takes about 54 frames, so 200 only stops a
      // view that never rests.
      ASSERT_LT(frame, 200) << "never settled";
      Frame();
      const float next = YawGap(rig->yaw(), target);
      ASSERT_LE(next, gap + 1e-3f) << "turned away at yaw " << rig->yaw();
      // Together with the check above, this rules out both a turn the wrong way and a snap to the
      // target.
      ASSERT_LE(gap - next, kStep + 1e-3f) << "jumped at yaw " << rig->yaw();
      gap = next;
    }
    // Exact on purpose: the last step must land on the target, not near it. If the view was
    // already at rest, the loop is skipped and this still holds.
    EXPECT_EQ(gap, 0.0f);
  }
  int CameraCounts() const {
    return static_cast<int>(
        std::count(controller.counted.begin(), controller.counted.end(), std::string("camera")));
  }

  // Declared first because pivot and input below are initialised from it.
  World world;
  CountingController controller;
  GameObject& pivot = world.CreateObject("LevelCamera");
  Camera* camera = nullptr;
  LevelCamera* rig = nullptr;
  CountingTeleport* guides = nullptr;
  InputManager& input = InputManager::Of(world);
};

TEST_F(LevelCameraTest, PerspectiveIsIsometricAtRightAnglesAndSteepHalfWay) {
  struct Case {
    float yaw;
    float pitch;
    float drop;
  };
  // Pitch and drop change evenly between a right angle and the half-way view. At 22.5 both are in
  // the middle: (35.26439 + 45) / 2 = 40.1322 and -4.55 / 2 = -2.275.
  const Case cases[] = {
      {0, 35.26439f, -4.55f},     {45, 45, 0},  {90, 35.26439f, -4.55f},
      {22.5f, 40.1322f, -2.275f}, {315, 45, 0}, {270, 35.26439f, -4.55f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.yaw);
    SetYaw(c.yaw);
    rig->FixCameraPrespective();
    const glm::vec3 euler = camera->transform().localEulerAngles();
    EXPECT_NEAR(euler.x, c.pitch, 1e-3f);
    // The camera's own yaw stays put; the pivot above it does the turning.
    EXPECT_NEAR(euler.y, 45.0f, 1e-3f);
    EXPECT_NEAR(pivot.transform().localPosition().y, c.drop, 1e-4f);
    EXPECT_EQ(pivot.transform().localPosition().x, 0.0f);
  }
}

TEST_F(LevelCameraTest, StartsFromThePivotsYawWithItsPerspective) {
  // No frame has run and nothing was called, so these values come from adding the rig.
  EXPECT_EQ(rig->currentPosY(), 0.0f);
  EXPECT_NEAR(camera->transform().localEulerAngles().x, 35.26439f, 1e-3f);
  EXPECT_NEAR(pivot.transform().localPosition().y, -4.55f, 1e-4f);
}

TEST_F(LevelCameraTest, ReleasedTurnsSettleAtTheNearestEighth) {
  struct Case {
    float released;
    float target;
  };
  // The border between 45 and 90 is 67.5, so 67.4 falls back and 68 goes on. 350 aims at 360
  // instead of 0, which keeps the target on the near side of the yaw.
  const Case cases[] = {
      // A yaw already at rest keeps the target it had.
      {67, 45}, {68, 90}, {90, 90}, {350, 360}, {10, 0}, {200, 180}, {67.4f, 45}, {112.6f, 135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "released at " << c.released);
    SetYaw(c.released);
    rig->StartRotation();
    rig->EndRotation();
    EXPECT_EQ(rig->currentPosY(), c.target);
    EXPECT_EQ(rig->controlCamera(), c.released != c.target);
    Settle();
    // A target of 360 reads back as 0.
    EXPECT_EQ(rig->yaw(), std::fmod(c.target, 360.0f));
    EXPECT_TRUE(rig->RotationButton().visible);
  }
}

TEST_F(LevelCameraTest, SettlingTowards360FromAboveNeverCrossesZero) {
  SetYaw(350);
  rig->EndRotation();
  ASSERT_EQ(rig->currentPosY(), 360.0f);
  std::vector<float> yaws;
  while (rig->controlCamera()) {
    ASSERT_LT(yaws.size(), 10u);
    // 10 degrees need three or four frames; the limit stops a view that circles forever.
    Frame();
    yaws.push_back(rig->yaw());
  }
  // 10 degrees at 3.33 a frame, the last step landing on 360 exactly (read back as 0), and no
  // frame past it.
  ASSERT_GE(yaws.size(), 3u);
  EXPECT_EQ(yaws.back(), 0.0f);
  float previous = 350.0f;
  for (float yaw : yaws) {
    // A yaw of 0 stands for 360. It is remembered as 360 below, so a later frame at, say, 3.3
    // would fail here as having crossed zero.
    EXPECT_TRUE(yaw == 0.0f || yaw > previous) << yaw;
    previous = yaw == 0.0f ? 360.0f : yaw;
  }
  EXPECT_NEAR(camera->transform().localEulerAngles().x, 35.26439f, 1e-3f);
  // One more frame shows that the view stays at rest after arriving.
  Frame();
  EXPECT_EQ(rig->yaw(), 0.0f);
}

TEST_F(LevelCameraTest, EveryChangeOfViewRefreshesTheTeleportGuides) {
  SetYaw(30);
  // 30 is nearer to 45 than to 0, so there are 15 degrees to settle and several frames to count.
  rig->EndRotation();
  int frames = 0;
  while (rig->controlCamera()) {
    Frame();
    ++frames;
  }
  // Equality means one refresh for each settling frame, and none from EndRotation itself.
  EXPECT_EQ(guides->updates, frames);
  Frame();
  EXPECT_EQ(guides->updates, frames);  // at rest, nothing to refresh
}

TEST_F(LevelCameraTest, DoubleTapAndDragTurnsByHalfThePixels) {
  Frame({At(TouchPhase::Began, {300, 200})});
  Frame({At(TouchPhase::Ended, {300, 200})});
  // The second touch at the same spot, two frames after the first, makes the double tap that
  // allows a turn.
  Frame({At(TouchPhase::Began, {300, 200})});
  ASSERT_TRUE(rig->ActivateRotation());
  rig->StartRotation();
  EXPECT_FALSE(rig->RotationButton().visible);
  // Drag 136 pixels right over two frames, then let go: 68 degrees, which settles at 90.
  Frame({At(TouchPhase::Moved, {400, 200}, {100, 0})});
  rig->ControlCamera();
  // 100 pixels give 50 degrees; the 36 of the next frame add 18.
  EXPECT_NEAR(rig->yaw(), 50.0f, 1e-3f);
  Frame({At(TouchPhase::Moved, {436, 200}, {36, 0})});
  rig->ControlCamera();
  Frame({At(TouchPhase::Ended, {436, 200})});
  ASSERT_FALSE(input.getOnTap());
  rig->EndRotation();
  EXPECT_EQ(rig->currentPosY(), 90.0f);
  Settle();
  // The drag and the settling after it are one turn, so they count once.
  EXPECT_EQ(CameraCounts(), 1);
}

TEST_F(LevelCameraTest, TwoFingerTurnFollowsThreeTimesAgainstTheFingers) {
  Frame({At(TouchPhase::Began, {400, 250}, {}, 0), At(TouchPhase::Began, {600, 250}, {}, 1)});
  ASSERT_TRUE(rig->ActivateRotation());
  rig->StartRotation();
  EXPECT_TRUE(rig->TwoFingRot());
  // One finger up, the other down: the line between them turns clockwise by atan(40 / 200).
  Frame({At(TouchPhase::Moved, {400, 270}, {0, 20}, 0),
         At(TouchPhase::Moved, {600, 230}, {0, -20}, 1)});
  const float fingers = input.TwoFingRot();
  ASSERT_NEAR(fingers, glm::degrees(std::atan(0.2f)), 1e-3f);
  rig->ControlCamera();
  // The view turns against the fingers by 1.5 times their angle: about 11.31 degrees clockwise
  // give 360 - 16.96 = 343.04.
  EXPECT_NEAR(rig->yaw(), 360.0f - 1.5f * fingers, 1e-3f);
  // The second finger goes: the turn is rounded to a whole degree.
  Frame({At(TouchPhase::Moved, {400, 250}, {}, 0)});
  rig->ControlCamera();
  // 343.04 becomes 343, which is nearest to 360 and so comes to rest at 0.
  EXPECT_EQ(rig->yaw(), std::round(360.0f - 1.5f * fingers));
  rig->EndRotation();
  EXPECT_FALSE(rig->TwoFingRot());
  Settle();
  EXPECT_EQ(rig->yaw(), 0.0f);
}

TEST_F(LevelCameraTest, TurnStartsOnTheButtonOrWithTurnGestures) {
  rig->SetRotationButton({{900, 80}, {80, 60}, true});
  struct Case {
    glm::vec2 tap;
    bool turn;
  };
  // The width of 80 gives a radius of 40. The tap at (925, 105) is 35.4 away and counts, and so
  // does the one 35 above the centre, though half the height is only 30. At exactly 40 the tap is
  // already outside.
  const Case cases[] = {
      // Within half the button's width of its centre, whatever its height.
      {{900, 80}, true},  {{925, 105}, true},  {{900, 115}, true},
      {{940, 80}, false}, {{900, 121}, false}, {{500, 250}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tap at " << c.tap.x << "," << c.tap.y);
    // Keeps the taps far enough apart that none becomes a double tap, which would start a turn by
    // itself.
    for (int i = 0; i < 20; ++i) {
      Frame();
    }
    Frame({At(TouchPhase::Began, c.tap)});
    EXPECT_EQ(rig->ActivateRotation(), c.turn);
    Frame({At(TouchPhase::Ended, c.tap)});
    // Lifting the finger ends the chance to start, even when the tap was on the button.
    EXPECT_FALSE(rig->ActivateRotation());
  }
}

TEST_F(LevelCameraTest, PinchZoomStaysWithinItsBounds) {
  // Each frame the fingers close (or open) by 90 pixels of 1000: 0.45 units of size.
  struct Case {
    float step;  // pixels each finger moves towards the other per frame
    float startSize;
    // Half the distance between the fingers at the start: 400 puts them at 100 and 900.
    float startGap;
    float bound;
  };
  for (const Case& c : {Case{45, 18, 400, LevelCamera::kMaxOrthographicSize},
                        Case{-45, 7, 40, LevelCamera::kMinOrthographicSize}}) {
    SCOPED_TRACE(testing::Message() << "step " << c.step);
    camera->SetOrthographicSize(c.startSize);
    glm::vec2 left(500 - c.startGap, 250);
    glm::vec2 right(500 + c.startGap, 250);
    Frame({At(TouchPhase::Began, left, {}, 0), At(TouchPhase::Began, right, {}, 1)});
    float previous = camera->orthographicSize();
    // Eight frames are worth 3.6 units. Unbounded, 18 would grow to 21.6 and 7 shrink to 3.4, so
    // both cases run into their bound. The fingers still end 80 pixels apart when closing, so they
    // never cross.
    for (int i = 0; i < 8; ++i) {
      left.x += c.step;
      right.x -= c.step;
      Frame({At(TouchPhase::Moved, left, {c.step, 0}, 0),
             At(TouchPhase::Moved, right, {-c.step, 0}, 1)});
      const float size = camera->orthographicSize();
      EXPECT_GE(size, LevelCamera::kMinOrthographicSize);
      EXPECT_LE(size, LevelCamera::kMaxOrthographicSize);
      // Closing fingers zoom out, opening ones in.
      EXPECT_TRUE(c.step > 0 ? size >= previous : size <= previous);
      previous = size;
    }
    EXPECT_EQ(camera->orthographicSize(), c.bound);
    // Lifts both fingers, so the next case starts a new pinch.
    Frame();
  }
}

TEST_F(LevelCameraTest, MouseWheelZoomsByStepsWithinTheBounds) {
  struct Case {
    float startSize;
    float wheel;  // notches this frame, positive away from the player
    float size;
  };
  const Case cases[] = {
      {10, 1, 10 - LevelCamera::kWheelZoomStep},
      {10, -2, 10 + 2 * LevelCamera::kWheelZoomStep},
      {10, 0.5f, 10 - 0.5f * LevelCamera::kWheelZoomStep},  // a touchpad's fine steps
      {5.5f, 3, LevelCamera::kMinOrthographicSize},
      {19, -4, LevelCamera::kMaxOrthographicSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startSize << " by " << c.wheel);
    camera->SetOrthographicSize(c.startSize);
    // Set directly, because Frame fills in touches only.
    InputManager::Connect(world).mouse.wheel = c.wheel;
    world.Step(test::kFrameStep);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), c.size);
    Frame();
    // Nothing here resets the wheel between the two steps, so this shows that a notch is used up
    // by the step that read it.
    EXPECT_FLOAT_EQ(camera->orthographicSize(), c.size) << "a frame without the wheel zooms";
  }
}

TEST_F(LevelCameraTest, RightButtonDragTurnsAsTheTurnButtonDoes) {
  // Index 1 is the right button. The caller gives held, pressed and released separately, since a
  // press is both held and pressed in its first frame.
  const auto mouse = [this](glm::vec2 at, bool held, bool pressed, bool released) {
    InputFrame& frame = InputManager::Connect(world);
    frame.mouse.present = true;
    frame.mouse.position = at;
    frame.mouse.held[1] = held;
    frame.mouse.pressed[1] = pressed;
    frame.mouse.released[1] = released;
    world.Step(test::kFrameStep);
  };
  mouse({300, 200}, true, true, false);
  ASSERT_TRUE(rig->ActivateRotation());
  rig->StartRotation();
  EXPECT_TRUE(rig->MouseRot());
  EXPECT_FALSE(rig->RotationButton().visible);
  // 136 pixels to the right: 68 degrees, which settles at 90.
  mouse({400, 200}, true, false, false);
  ASSERT_TRUE(rig->GestureHeld());
  rig->ControlCamera();
  EXPECT_NEAR(rig->yaw(), 50.0f, 1e-3f);
  // The 30 pixels upwards play no part; only the 36 to the right add to the turn.
  mouse({436, 230}, true, false, false);
  rig->ControlCamera();
  mouse({436, 230}, false, false, true);
  // The release frame already reads as let go, which is the moment to call EndRotation.
  EXPECT_FALSE(rig->GestureHeld());
  rig->EndRotation();
  EXPECT_FALSE(rig->MouseRot());
  EXPECT_TRUE(rig->RotationButton().visible);
  EXPECT_EQ(rig->currentPosY(), 90.0f);
  Settle();
  EXPECT_EQ(CameraCounts(), 1);
  // The other buttons start nothing.
  InputManager::Connect(world).mouse.pressed[2] = true;
  world.Step(test::kFrameStep);
  EXPECT_FALSE(rig->ActivateRotation());
}

TEST_F(LevelCameraTest, EveryStartOfATurnCountsOnce) {
  rig->StartRotation();
  // The view did not move, so there is nothing to settle, yet the start has been counted.
  rig->EndRotation();  // ends where it began
  EXPECT_FALSE(rig->controlCamera());
  rig->LeftRotate();
  Settle();
  rig->RightRotate();
  Settle();
  EXPECT_EQ(CameraCounts(), 3);
  // Compares all reports with the camera ones: the rig reported nothing of another type.
  EXPECT_EQ(controller.counted.size(), 3u);

  // Clearing the pointer after the rig was built takes effect at once, so the rig looks the
  // controller up at each start.
  world.context().Get<PlayServices>().levelController = nullptr;
  rig->StartRotation();  // nothing to count with, and nothing breaks
  rig->EndRotation();
  EXPECT_EQ(CameraCounts(), 3);
}

TEST_F(LevelCameraTest, LeftAndRightTurnByAnEighthTheShortWay) {
  // One turn after the other, each from where the previous one rests.
  struct Case {
    bool left;
    float target;
    float rests;
  };
  // Right from 0 aims at 315, not -45, and left from 315 aims at 360. The next left turn then aims
  // at 45, not 405, so a full circle does not pile up.
  const Case cases[] = {
      {true, 45, 45},    {true, 90, 90}, {false, 45, 45}, {false, 0, 0},
      {false, 315, 315}, {true, 360, 0}, {true, 45, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.left ? "left to " : "right to ") << c.target);
    c.left ? rig->LeftRotate() : rig->RightRotate();
    EXPECT_EQ(rig->currentPosY(), c.target);
    EXPECT_TRUE(rig->controlCamera());
    // Settle measures the gap around the circle, so going from 0 to 315 the long way would fail as
    // turning away.
    Settle();
    EXPECT_EQ(rig->yaw(), c.rests);
  }
}

TEST_F(LevelCameraTest, RightTurnStepsAtOnceAndTurnsAreNotQueued) {
  Frame();
  rig->RightRotate();
  // RightRotate makes the first step itself, before any world step: 360 - 3.33 = 356.67.
  EXPECT_NEAR(rig->yaw(), 360.0f - kStep, 1e-3f);
  rig->LeftRotate();  // ignored while settling
  rig->RightRotate();
  // Had the ignored calls worked, the target would have moved on from 315 and the count would be
  // above 1.
  EXPECT_EQ(rig->currentPosY(), 315.0f);
  EXPECT_EQ(CameraCounts(), 1);
}

TEST_F(LevelCameraTest, RestartSettlesBackAtTheStartView) {
  struct Case {
    float resting;
    float target;
  };
  // Up to 180 the view goes back down to 0, beyond it up to 360, so a restart turns by at most 180
  // degrees. Exactly 180 goes down.
  for (const Case& c : {Case{135, 0}, Case{180, 0}, Case{225, 360}, Case{315, 360}}) {
    SCOPED_TRACE(testing::Message() << "resting at " << c.resting);
    // One degree short, because a yaw already at rest would keep the previous target.
    SetYaw(c.resting - 1.0f);
    rig->EndRotation();  // comes to rest at c.resting
    Settle();
    ASSERT_EQ(rig->currentPosY(), c.resting);
    rig->ResetObject();
    EXPECT_EQ(rig->currentPosY(), c.target);
    Settle();
    EXPECT_EQ(rig->yaw(), 0.0f);
  }
  rig->ResetObject();  // already there
  // The last case left the target at 360 and the yaw at 0; that counts as the start view, so no
  // turn begins.
  EXPECT_FALSE(rig->controlCamera());
}

TEST_F(LevelCameraTest, RestartDuringAGestureEndsItAndSettles) {
  Frame({At(TouchPhase::Began, {300, 200})});
  rig->StartRotation();
  Frame({At(TouchPhase::Moved, {340, 200}, {40, 0})});
  rig->ControlCamera();
  // 40 pixels at half a degree each.
  ASSERT_NEAR(rig->yaw(), 20.0f, 1e-3f);
  // Sent by name while the finger is still down and without EndRotation, so ResetObject has to
  // close the gesture itself.
  world.SendMessage(pivot, "ResetObject");
  EXPECT_TRUE(rig->RotationButton().visible);
  EXPECT_FALSE(rig->TwoFingRot());
  // From 20 degrees back to 0, with no touches in these frames.
  Settle();
  EXPECT_EQ(rig->yaw(), 0.0f);
}

}  // namespace
}  // namespace jelly
