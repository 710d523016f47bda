/*
 * Runs the visual effects in a bare world, frame by frame at a fixed length: splashes, particles,
 * the jelly body with its springs and shadow, the co-op markers and the camera shake. The fixture
 * registers the templates, so tests create most effects by prefab path, trigger them and step
 * until the expected state is reached. Splashes and one-shot particles remove themselves when
 * done, so their tests keep the object's name and look it up in the world instead of following a
 * pointer that may have gone stale.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "core/PlayCoreTemplates.h"
#include "core/PlayerMovementManager.h"
#include "core/UtilsVorbel.h"
#include "effects/CameraShake.h"
#include "effects/EffectTemplates.h"
#include "effects/FragmentBody.h"
#include "effects/JellySurface.h"
#include "effects/MubbleSplash.h"
#include "effects/ParticleController.h"
#include "effects/PlayerCoopScaffolging.h"
#include "effects/Spring_Jnts.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "support/FrameStep.h"

namespace jelly {
namespace {

class EffectsTest : public ::testing::Test {
 protected:
  // The templates have to be registered before a test instantiates a prefab by its path.
  EffectsTest() {
    world.log().SetEcho(false);
    RegisterPlayCoreTemplates(world.templates());
    RegisterEffectTemplates(world.templates());
  }

  // A floor of ground blocks whose top is y = 0.
  void Floor(int half) {
    // Covers 2 * half + 1 blocks each way, so Floor(12) lays 25 x 25 and Floor(1) lays 3 x 3. The
    // blocks sit at y = -1 and are one unit high, which puts their tops at 0.
    for (int x = -half; x <= half; ++x) {
      for (int z = -half; z <= half; ++z) {
        GameObject& block = world.CreateObject("Ground");
        block.SetTag(std::string(tags::GroundMesh));
        block.transform().SetPosition({x, -1, z});
        block.AddComponent<BoxCollider>();
      }
    }
  }

  // Steps until the condition holds; false if it never did within the time.
  template <typename F>
  bool StepUntil(F done, float seconds) {
    // The condition is tested before each step and once more after the last, so a change made by
    // the final step still counts. Given a condition that is false throughout, this is a plain
    // wait.
    for (float t = 0.0f; t < seconds; t += test::kFrameStep) {
      if (done()) {
        return true;
      }
      world.Step(test::kFrameStep);
    }
    return done();
  }

  // The returned pointer is good only until the splash removes itself; a caller that steps past
  // that point needs the name.
  GameObject* SpawnSplash(const char* path, const glm::vec3& dir, int force) {
    GameObject* splash = world.Instantiate(path, {0, 0, 0});
    splash->GetComponent<MubbleSplash>()->AddImpulse(dir, force);
    return splash;
  }

  World world;
};

struct SplashCase {
  const char* path;
  glm::vec3 dir;
  int force;
};

class SplashTest : public EffectsTest, public ::testing::WithParamInterface<SplashCase> {};

// Every kill force throws its fragments; on a wide floor they land, lie still on it, then the
// splash shrinks them, sinks and goes.
TEST_P(SplashTest, FragmentsRestOnTheFloorThenSinkAwayAndGo) {
  Floor(12);
  GameObject* splash = SpawnSplash(GetParam().path, GetParam().dir, GetParam().force);
  // Counted afresh at each call. The FragmentBody components go while the child objects stay, so
  // zero bodies with ten children left means that the fragments have settled but the splash has
  // not yet gone.
  const auto bodies = [&] { return splash->GetComponentsInChildren<FragmentBody>().size(); };
  ASSERT_EQ(bodies(), 10u);
  world.Step(test::kFrameStep);
  bool flew = false;
  for (FragmentBody* b : splash->GetComponentsInChildren<FragmentBody>()) {
    flew |= glm::length(b->velocity()) > 1.0f;
  }
  EXPECT_TRUE(flew);
  ASSERT_TRUE(StepUntil([&] { return bodies() == 0; }, 15.0f));
  ASSERT_EQ(splash->transform().childCount(), 10);
  for (Transform* piece : splash->transform().children()) {
    // The position is the centre of the piece, so half its world height is taken off: a piece 0.4
    // high whose centre is at 0.2 has its bottom at 0, on the floor.
    const float bottom = piece->position().y - 0.5f * piece->lossyScale().y;
    EXPECT_NEAR(bottom, 0.0f, 0.02f) << "a fragment must lie on the floor";
  }
  // Height and name are copied while the splash still exists, because the wait below runs on past
  // its removal.
  const float start = splash->transform().position().y;
  const std::string name = splash->name();
  bool sank = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        // This lookup must come first: once the splash is gone its pointer may not be followed, so
        // the condition returns before it reads the transform.
        if (world.Find(name) == nullptr) {
          return true;
        }
        sank |= splash->transform().position().y < start - 0.01f;
        return false;
      },
      6.0f));
  EXPECT_TRUE(sank);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, SplashTest,
    ::testing::Values(SplashCase{"Prefabs/Effects/MubbleSplash", {1, 0, 0}, 350},
                      SplashCase{"Prefabs/Effects/MubbleSplash", {0, 0, 0}, 1000},
                      SplashCase{"Prefabs/Effects/MubbleSplashCoop", {0, 0, 1}, 200},
                      SplashCase{"Prefabs/Effects/IceCube_Fracture", {0, 0, 0}, 2500}),
    [](const auto& info) {
      // Keeps what follows the last slash, so the first case's name contains MubbleSplash and ends
      // in _350. Without a slash, rfind gives npos, npos + 1 wraps to 0 and the whole path is
      // kept.
      const std::string_view path = info.param.path;
      return CaseName(info.index, path.substr(path.rfind('/') + 1)) + "_" +
             std::to_string(info.param.force);
    });

// No floor is built, so the fragments have nothing to settle on, and the splash must still be gone
// within ten seconds.
TEST_F(EffectsTest, SplashOffTheStageFallsAwayAndGoes) {
  GameObject* splash = SpawnSplash("Prefabs/Effects/MubbleSplash", {0, 0, 0}, 350);
  const std::string name = splash->name();
  EXPECT_TRUE(StepUntil([&] { return world.Find(name) == nullptr; }, 10.0f));
}

TEST_F(EffectsTest, OneShotParticlesPlayThenRemoveThemselves) {
  GameObject* effect = world.Instantiate("Prefabs/Effects/GemCollect", {0, 1, 0});
  auto* controller = effect->GetComponent<ParticleController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->Particles().size(), 1u);
  EXPECT_FALSE(controller->isPlaying());
  controller->Play();
  EXPECT_TRUE(controller->isPlaying());
  EXPECT_FALSE(controller->Particles().front()->particles().empty());
  const std::string name = effect->name();
  // One frame after Play the effect must still be there; otherwise an effect that vanished at once
  // would pass the wait below.
  world.Step(test::kFrameStep);
  ASSERT_NE(world.Find(name), nullptr);
  EXPECT_TRUE(
      StepUntil([&] { return world.Find(name) == nullptr; }, controller->lifetime() + 0.1f));
}

TEST_F(EffectsTest, StoppedEmitterLetsItsParticlesLiveOut) {
  ParticleSettings s;
  s.rate = 30.0f;
  auto& emitter = world.CreateObject("Emitter").AddComponent<ParticleSystem>(true, s);
  // At 30 a second, half a second emits about 15 particles, well over the 5 asked for.
  StepUntil([] { return false; }, 0.5f);
  EXPECT_GT(emitter.particles().size(), 5u);
  emitter.Stop();
  // The youngest particle can be no older than the stop, so the wait is one full lifetime, with
  // 0.05 s to spare for whole frames.
  EXPECT_TRUE(StepUntil([&] { return emitter.particles().empty(); }, s.lifetime + 0.05f));
}

class JellyTest : public EffectsTest {
 protected:
  // The floor is laid before the player is created, and one frame runs so that the test bodies
  // start from a stage already in motion.
  void SetUp() override {
    Floor(1);
    container = world.Instantiate("Prefabs/Editor/PlayerContainer", {0, 0, 0});
    player = container->GetComponentInChildren<PlayerMovementManager>();
    surface = container->GetComponentInChildren<JellySurface>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(surface, nullptr);
    world.Step(test::kFrameStep);
  }

  // The tests match joints by index between separate calls, so the order of this list must not
  // change from one call to the next.
  std::vector<Spring_Jnts*> Joints() { return container->GetComponentsInChildren<Spring_Jnts>(); }

  GameObject* container = nullptr;
  PlayerMovementManager* player = nullptr;
  JellySurface* surface = nullptr;
};

TEST_F(JellyTest, BodyLeftAloneKeepsStill) {
  std::vector<glm::vec3> before;
  for (Spring_Jnts* j : Joints()) {
    before.push_back(j->transform().position());
  }
  ASSERT_EQ(before.size(), JellySurface::JointOffsets().size());
  StepUntil([] { return false; }, 1.0f);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(glm::length(Joints()[i]->transform().position() - before[i]), 0.0f, 1e-5f);
  }
  EXPECT_NEAR(surface->height(), JellySurface::kHeight, 1e-3f);
}

TEST_F(JellyTest, SmashSquashesTheBodyWhichRecovers) {
  player->Smash();
  world.Step(test::kFrameStep);
  world.Step(test::kFrameStep);
  EXPECT_LT(surface->height(), JellySurface::kHeight - 0.08f);
  int frames = 0;
  // The squash is compared with exactly zero, so it has to end there and not merely fade towards
  // it. The limit of 100 frames keeps a squash that never ends from hanging the test.
  while (Joints().front()->squash() != 0.0f && frames < 100) {
    world.Step(test::kFrameStep);
    ++frames;
  }
  EXPECT_LE(frames, 16);
  // The height gets two more seconds after the squash has ended, since it need not be back at rest
  // in the same frame.
  StepUntil([] { return false; }, 2.0f);
  EXPECT_NEAR(surface->height(), JellySurface::kHeight, 0.02f);
}

TEST_F(JellyTest, ImpulseJoltsEveryJointWhichSwingsBack) {
  std::vector<glm::vec3> rest;
  for (Spring_Jnts* j : Joints()) {
    rest.push_back(j->RestPosition());
  }
  player->Impulse({1, 0, 0});
  // No step comes between the impulse and this check: an impulse of length 1 moves each joint 0.2
  // along x at once, and the springs act only in the frames that follow.
  for (std::size_t i = 0; i < rest.size(); ++i) {
    EXPECT_NEAR(Joints()[i]->transform().position().x - rest[i].x, 0.2f, 1e-5f);
  }
  StepUntil([] { return false; }, 6.0f);
  for (std::size_t i = 0; i < rest.size(); ++i) {
    EXPECT_LT(glm::length(Joints()[i]->transform().position() - rest[i]), 0.02f);
  }
}

// The contact shadow lies on the floor right under the piece wherever it slides, and shows only
// there: not over a ramp's slope, nor off the stage or high over it as the jelly falls.
TEST_F(JellyTest, ContactShadowLiesOnTheFloorUnderThePiece) {
  // The ramp has the same collider and height as the floor blocks beside it, so it is the tag that
  // must hide the shadow at x = 2.
  GameObject& ramp = world.CreateObject("Ramp");
  ramp.SetTag(std::string(tags::RampMesh));
  ramp.transform().SetPosition({2, -1, 0});
  ramp.AddComponent<BoxCollider>();
  Transform& piece = *container->transform().Find(tags::Player);
  Transform& shadow = *piece.Find("BlobShadow");
  const auto* disc = shadow.gameObject().GetComponent<MeshRenderer>();
  ASSERT_NE(disc, nullptr);
  const float rest = piece.position().y;
  // PrepareDrawing updates the shadow without a step of the world, so the piece stays exactly
  // where the test puts it.
  world.PrepareDrawing();
  ASSERT_TRUE(disc->enabled());
  const float floor = shadow.position().y;
  EXPECT_NEAR(floor, rest, 0.02f) << "the piece stands on the floor";
  struct Case {
    glm::vec3 at;
    bool shown;
  };
  // The floor's blocks run from -1 to 1, so x = 5 is off the stage. A piece 0.0001 below its rest
  // height must keep its shadow, and the last case shows the shadow coming back after it was
  // hidden.
  for (const Case& c : {Case{{1.0f, rest, -1.0f}, true}, Case{{0.4f, rest - 1e-4f, 0.7f}, true},
                        Case{{2.0f, rest, 0.0f}, false}, Case{{5.0f, rest, 0.0f}, false},
                        Case{{0.0f, rest + 2.0f, 0.0f}, false}, Case{{-1.0f, rest, 1.0f}, true}}) {
    piece.SetPosition(c.at);
    world.PrepareDrawing();
    EXPECT_EQ(disc->enabled(), c.shown) << c.at.x << " " << c.at.y << " " << c.at.z;
    if (c.shown) {
      EXPECT_NEAR(glm::length(shadow.position() - glm::vec3(c.at.x, floor, c.at.z)), 0.0f, 1e-4f);
    }
  }
}

// The co-op partner wears its own colour; the selected player its marker, the other a shield.
TEST_F(EffectsTest, CoopMarkersFollowTheSelection) {
  GameObject* coop = world.Instantiate("Prefabs/Editor/PlayerCoop", {0, 0, 0});
  GameObject* solo = world.Instantiate("Prefabs/Editor/PlayerContainer", {2, 0, 0});
  const auto bodyColour = [](GameObject* c) {
    return c->GetComponentInChildren<JellySurface>()->gameObject().GetComponent<MeshRenderer>();
  };
  world.Step(test::kFrameStep);
  EXPECT_NE(bodyColour(coop)->mesh()->colors.front(), bodyColour(solo)->mesh()->colors.front());
  Transform& piece = *coop->transform().Find(tags::Player);
  auto* marker = piece.gameObject().GetComponent<PlayerCoopScaffolging>();
  ASSERT_NE(marker, nullptr);
  struct Case {
    void (PlayerCoopScaffolging::*call)();
    bool selected;
    bool shield;
    bool particles;
  };
  // The calls run on one marker without a reset, so each must also undo the one before: Activate
  // has to hide the shield that Desactive showed.
  for (const Case& c : {Case{&PlayerCoopScaffolging::Desactive, false, true, false},
                        Case{&PlayerCoopScaffolging::Activate, true, false, true},
                        Case{&PlayerCoopScaffolging::NoFriends, false, false, true}}) {
    (marker->*c.call)();
    EXPECT_EQ(piece.Find("Selected")->gameObject().activeSelf(), c.selected);
    EXPECT_EQ(piece.Find("Shield")->gameObject().activeSelf(), c.shield);
    EXPECT_EQ(
        piece.Find("MubbleParticles")->gameObject().GetComponent<ParticleSystem>()->isPlaying(),
        c.particles);
  }
}

TEST_F(EffectsTest, CameraShakeTiltsBrieflyThenRestsOnItsYaw) {
  GameObject& rig = world.CreateObject("LevelCamera");
  // The yaw is not zero, so a shake that ended by clearing the whole rotation would be noticed.
  rig.transform().SetLocalEulerAngles({0, 30, 0});
  auto& shake = rig.AddComponent<CameraShake>();
  shake.Shake();
  world.Step(test::kFrameStep);
  const glm::vec3 tilted = rig.transform().localEulerAngles();
  EXPECT_NEAR(tilted.y, 30.0f, 1e-3f);
  // Another jolt during the shake starts its quarter second again.
  StepUntil([] { return false; }, 0.2f);
  // By the check below, 0.4 s have passed since the first jolt but only 0.2 s since this one. A
  // quarter second counted from here is still running, and its last 0.05 s fit into the 0.1 s
  // wait.
  shake.Shake();
  StepUntil([] { return false; }, 0.2f);
  EXPECT_TRUE(shake.shaking());
  EXPECT_TRUE(StepUntil([&] { return !shake.shaking(); }, 0.1f));
  const glm::vec3 rest = rig.transform().localEulerAngles();
  EXPECT_NEAR(rest.x, 0.0f, 1e-3f);
  EXPECT_NEAR(rest.y, 30.0f, 1e-3f);
  EXPECT_NEAR(rest.z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace jelly
