/*
 * Runs stalactites in a small stage built from text rows and follows them from hanging to landing:
 * where they hang and end, what sets them off, how they gain speed and what the fall does to ice
 * and player. Blocks go in first, then the stalactite, then the world is stepped frame by frame.
 * The results are read from the stalactite, from the emitters under its shadow and from the
 * controller's counters. Two tests loop over cases with a Stage of their own, so no case inherits
 * objects from the one before.
 */
#include <algorithm>
#include <cmath>
#include <string_view>

#include <gtest/gtest.h>

#include "core/CameraShaker.h"
#include "core/UtilsVorbel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "objects/ParticleEmitter.h"
#include "objects/SandStalactiteSnowTemplates.h"
#include "objects/StalactiteCube.h"
#include "objects/StalactiteShadow.h"
#include "support/StageFixture.h"

namespace jelly::test {
namespace {

class FakeShaker : public Component, public CameraShaker {
 public:
  void Shake() override { ++shakes; }
  int shakes = 0;
};

class StalactiteTest : public StageFixture {
 protected:
  StalactiteTest() { RegisterSandStalactiteSnowTemplates(world.templates()); }

  // The main camera, its rig shaking when `shaking`.
  void AddCamera(bool shaking = true) {
    GameObject& rig = world.CreateObject("CameraRig");
    if (shaking) {
      shaker = &rig.AddComponent<FakeShaker>();
    }
    GameObject& view = world.CreateObject("Main Camera", &rig.transform());
    view.SetTag("MainCamera");
    view.AddComponent<Camera>();
  }
  // A stalactite placed in the editor at `cell` and converted for play.
  StalactiteCube& Stalactite(const glm::vec3& cell) {
    // The conversion works out the hanging height and the end cell without a Step, so ceiling and
    // floor must be in the world before this call.
    return StalactiteCube::ConvertForPlay(
        *world.Instantiate("Prefabs/Editor/StalactiteCube", cell));
  }
  // Found by name and dereferenced at once: convert a stalactite first, and ask before a second
  // one makes the name ambiguous.
  GameObject& Shadow() { return *world.Find("Stalactite_Shadow"); }
  // Also false when the shadow has no child of that name, so a false result alone does not prove
  // that the emitter exists and is stopped.
  bool Playing(std::string_view emitter) {
    Transform* child = Shadow().transform().Find(emitter);
    return child != nullptr && child->gameObject().GetComponent<ParticleEmitter>()->isPlaying();
  }
  int Played(std::string_view event) const {
    return static_cast<int>(std::count(sfx.played.begin(), sfx.played.end(), event));
  }
  // Both conditions are needed: before the trigger the stalactite is not falling, but it has not
  // landed either. The frame limit ends a run that never lands, so callers check the position
  // afterwards.
  void StepUntilLanded(StalactiteCube& s, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && (s.IsFalling() || !Landed(s)); ++i) {
      Step();
    }
  }
  // The comparison is exact, so it holds only if the landing sets the end position itself and not
  // a point near it.
  static bool Landed(const StalactiteCube& s) {
    return s.transform().position() == s.EndPosition();
  }

  FakeShaker* shaker = nullptr;
};

TEST_F(StalactiteTest, HangsUnderTheCeilingAndFindsItsFloorAndShadow) {
  Build({"#...", "....", "....", "....", "...."});
  world.Instantiate("Prefabs/Editor/Ground_Forest", {0, 5, 0});
  StalactiteCube& s = Stalactite({0, 1, 0});
  EXPECT_EQ(s.transform().position(), glm::vec3(0, 4, 0));
  EXPECT_EQ(s.EndPosition(), glm::vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(Shadow().transform().position().y, 1.01f);
  const float yaw = s.transform().localEulerAngles().y;
  // remainder measures to the nearest multiple, so a yaw of 89.9999 gives -0.0001 and passes,
  // where fmod would give 89.9999.
  EXPECT_NEAR(std::remainder(yaw, 90.0f), 0.0f, 1e-3f) << "turned to a quarter, not " << yaw;
  EXPECT_TRUE(Playing("StaticParticles"));

  // Without a ceiling it hangs high up.
  StalactiteCube& open = Stalactite({2, 1, 0});
  EXPECT_FLOAT_EQ(open.transform().position().y, 25.0f);
}

TEST_F(StalactiteTest, PlacedOverTheCellItFallsIntoItsShadowStillLiesSeeThroughOnTheFloor) {
  Build({"#", "."});
  world.Instantiate("Prefabs/Editor/Ground_Forest", {0, 3, 0});
  // The editor cell y = 2 lies one above the end cell y = 1, so end and shadow must come from the
  // floor below and not from the placed cell.
  StalactiteCube& s = Stalactite({0, 2, 0});
  EXPECT_EQ(s.EndPosition(), glm::vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(Shadow().transform().position().y, 1.01f);
  EXPECT_LT(Shadow().GetComponent<MeshRenderer>()->color().w, 1.0f) << "a shadow, not a hole";
}

TEST_F(StalactiteTest, AnIceCubeStoppingBeneathTriggersItAndIsDestroyed) {
  UseLevelController();
  AddCamera();
  Build({"#####", "I..#."});
  world.Instantiate("Prefabs/Editor/Ground_Forest", {2, 4, 0});
  StalactiteCube& s = Stalactite({2, 1, 0});
  Move(Ice(), UtilsVorbel::right);
  EXPECT_EQ(Ice().transform().position(), glm::vec3(2, 1, 0));
  EXPECT_EQ(controller.Count("stalactite"), 1);
  EXPECT_TRUE(Playing("FallingParticles"));
  EXPECT_TRUE(Playing("FallingSquareParticles"));
  EXPECT_FALSE(Playing("StaticParticles"));
  StepUntilLanded(s);
  EXPECT_TRUE(Landed(s));
  EXPECT_EQ(controller.Count("hitIce"), 1);
  // Destroyed here means that the collider is off; the object itself stays and can still be looked
  // up.
  EXPECT_FALSE(Ice().gameObject().GetComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(Playing("HitParticles"));
  EXPECT_EQ(controller.Count("stalactite"), 1) << "a landed stalactite stays down";

  world.SendMessageToLayer(Layers::kResetObjects, "ResetObject");
  EXPECT_EQ(s.transform().position(), glm::vec3(2, 3, 0));
  EXPECT_FALSE(s.IsFalling());
  EXPECT_FLOAT_EQ(s.Velocity(), StalactiteCube::kStartVelocity);
  EXPECT_TRUE(Playing("StaticParticles"));
}

TEST_F(StalactiteTest, OverAGapItFallsStraightDownOutOfTheStage) {
  // An elevator carries the player under it; nothing lies below to land on.
  Build({"M..#", "P..."});
  GameObject& elevator = *world.FindGameObjectsWithTag("MobileCube").front();
  StalactiteCube& s = Stalactite({1, 1, 0});
  EXPECT_FLOAT_EQ(s.EndPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(s.EndPosition().z, 0.0f);
  EXPECT_LT(s.EndPosition().y, -13.0f) << "below where a piece falls out of the stage";
  // Moved by hand after the conversion, so the end position was worked out with the gap open. Once
  // the player underneath has set off the fall, both move away to clear the path.
  elevator.transform().SetPosition({1, 0, 0});
  Player().transform().SetPosition({1, 1, 0});
  Step();
  ASSERT_TRUE(s.IsFalling());
  elevator.transform().SetPosition({0, 0, 0});
  Player().transform().SetPosition({0, 1, 0});
  StepUntilLanded(s);
  EXPECT_EQ(s.transform().position(), s.EndPosition());
}

TEST_F(StalactiteTest, TremblesHalfASecondUnlessHungAboveTwenty) {
  struct Case {
    bool ceiling;  // at height 6: it hangs at 5 and trembles
    bool tilted;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.ceiling ? "low" : "high");
    Stage stage;
    RegisterSandStalactiteSnowTemplates(stage.world.templates());
    stage.Build({"#", "P"});
    if (c.ceiling) {
      stage.world.Instantiate("Prefabs/Editor/Ground_Forest", {0, 6, 0});
    }
    StalactiteCube& s = StalactiteCube::ConvertForPlay(
        *stage.world.Instantiate("Prefabs/Editor/StalactiteCube", {0, 1, 0}));
    const float start = s.transform().position().y;
    stage.Step();  // sets it off
    ASSERT_TRUE(s.IsFalling());
    stage.Step(5);
    const glm::vec3 euler = s.transform().localEulerAngles();
    // The left side is true once it has dropped. Hung at 5 it must not be lower after five frames;
    // hung high up it must be.
    EXPECT_EQ(s.transform().position().y < start, !c.tilted);
    if (!c.tilted) {
      // Five drop frames, each adding its acceleration.
      EXPECT_NEAR(s.Velocity(), StalactiteCube::kStartVelocity + 5 * StalactiteCube::acceleration,
                  1e-4f);
      EXPECT_EQ(euler.x, 0.0f);
      EXPECT_EQ(euler.z, 0.0f);
    }
  }
}

TEST_F(StalactiteTest, SpeedGrowsPerFrameUpToThirty) {
  Build({"#", "P"});
  StalactiteCube& s = Stalactite({0, 1, 0});
  Step();
  float last = s.Velocity();
  while (s.IsFalling()) {
    Step();
    EXPECT_LE(s.Velocity(), StalactiteCube::maxVelocity + StalactiteCube::acceleration);
    // The landing frame is left out of the growth check, yet its speed is still stored in last and
    // must exceed 20 below.
    if (s.IsFalling()) {
      EXPECT_GE(s.Velocity(), last);
    }
    last = s.Velocity();
  }
  EXPECT_GT(last, 20.0f);
}

TEST_F(StalactiteTest, EveryCrushRayOnThePlayerKillsAndShakesAgain) {
  struct Case {
    bool shaking;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.shaking ? "with a camera shake" : "without");
    Stage stage;
    RegisterSandStalactiteSnowTemplates(stage.world.templates());
    GameObject& rig = stage.world.CreateObject("CameraRig");
    FakeShaker* fake = c.shaking ? &rig.AddComponent<FakeShaker>() : nullptr;
    GameObject& view = stage.world.CreateObject("Main Camera", &rig.transform());
    view.AddComponent<Camera>();
    stage.Build({"#", "P"});
    StalactiteCube& s = StalactiteCube::ConvertForPlay(
        *stage.world.Instantiate("Prefabs/Editor/StalactiteCube", {0, 1, 0}));
    for (int i = 0; i < 600 && (s.IsFalling() || !(s.transform().position() == s.EndPosition()));
         ++i) {
      stage.Step();
    }
    const int hits = static_cast<int>(
        std::count(stage.sfx.played.begin(), stage.sfx.played.end(), StalactiteCube::kFallHitFx));
    if (!c.shaking) {
      EXPECT_EQ(hits, 0) << "impacts are silent without a camera shake";
      continue;
    }
    // All five rays hit the player in every frame the stalactite passes through it, then once
    // more for the landing.
    EXPECT_GE(fake->shakes, 6);
    // One frame inside the player gives 5 + 1 = 6 shakes, two give 11; taking away the landing
    // leaves a multiple of five.
    EXPECT_EQ((fake->shakes - 1) % 5, 0);
    EXPECT_EQ(hits, fake->shakes);
  }
}

}  // namespace
}  // namespace jelly::test
