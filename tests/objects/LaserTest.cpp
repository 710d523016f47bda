/*
 * Places laser blocks, and controllers on top of them, on an open floor and checks what the beams
 * hit, how stacks turn, and when the hum plays. LaserStage wires in the templates, a level
 * controller that counts repeats and the fake sound sources, so deaths and sounds can be read as
 * plain values. Beams are judged by the end points of the line renderer after at least one frame.
 * One test uses the full level stage instead, so that taps travel through the real input path.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PlayServices.h"
#include "core/SfxSources.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/physics/Collider.h"
#include "objects/Laser.h"
#include "objects/LaserDesertTemplates.h"
#include "objects/MubbleLaser.h"
#include "support/LevelManagerStage.h"
#include "support/StageFixture.h"

namespace jelly::test {
namespace {

// Seven by seven ground cells, with nothing above them to stop a beam.
constexpr const char* kLaserFloor = "#######|#######|#######|#######|#######|#######|#######";

// Sources that only remember whether they play; the mute is the test's to set.
class FakeSources : public SfxSources {
 public:
  // The flag changes only through Play and Stop, so it shows the last order the source was given.
  struct Source : SoundSource {
    void Play() override { playing = true; }
    void Stop() override { playing = false; }
    bool isPlaying() const override { return playing; }
    bool playing = false;
  };
  bool getSfxMuted() const override { return muted; }
  std::unique_ptr<SoundSource> CreateSource(std::string_view clip, bool loop,
                                            float volume) override {
    clips.emplace_back(clip);
    // Checked for each source asked for: a laser's hum has to loop, at a volume of 0.2.
    EXPECT_TRUE(loop);
    EXPECT_FLOAT_EQ(volume, 0.2f);
    auto source = std::make_unique<Source>();
    // Ownership goes to the caller, so this pointer is good only as long as the caller keeps the
    // source.
    last = source.get();
    return source;
  }
  bool muted = false;
  std::vector<std::string> clips;
  Source* last = nullptr;
};

class LaserStage : public StageFixture {
 protected:
  LaserStage() {
    RegisterLaserDesertTemplates(world.templates());
    // The services get the address of the fixture's own member, set before a laser is placed so
    // that its hum finds these sources.
    world.context().Get<PlayServices>().sfxSources = &audio;
    UseLevelController();
  }

  // A laser block at `cell` turned to `yaw`; its behaviour sits on a child.
  Laser& PlaceLaser(const glm::vec3& cell, float yaw = 0.0f, bool twin = false) {
    // Only the yaw is set, about the vertical axis. The twin variant is a separate template, not a
    // setting on the laser.
    GameObject* block = world.Instantiate(twin ? "Prefabs/Editor/LaserX2" : "Prefabs/Editor/Laser",
                                          cell, QuatFromEuler({0.0f, yaw, 0.0f}));
    return *block->GetComponentInChildren<Laser>();
  }
  MubbleLaser& PlaceController(const glm::vec3& cell) {
    return *world.Instantiate("Prefabs/Editor/MubbleLaser", cell)->GetComponent<MubbleLaser>();
  }
  // The line renderer is on the laser's own object, the child, not on the block.
  static const LineRenderer& Beam(const Laser& laser) {
    return *laser.gameObject().GetComponent<LineRenderer>();
  }
  static float Yaw(const Laser& laser) { return laser.transform().eulerAngles().y; }
  // Seconds of frames.
  void Run(float seconds) { Step(static_cast<int>(std::ceil(seconds / frameTime))); }

  FakeSources audio;
};

// The laser stands at (3, 1, 3) in each case, so the player's cell has to be read relative to
// that.
struct BeamCase {
  const char* name;
  bool twin;
  float yaw;
  glm::vec3 player;
  bool killed;
};

class LaserBeams : public LaserStage, public testing::WithParamInterface<BeamCase> {};

TEST_P(LaserBeams, KillAPlayerInTheBeamInTheSameFrame) {
  const BeamCase& c = GetParam();
  Build({kLaserFloor});
  // The player comes from its container template because its cell varies with the case, and the
  // component is on the child named Player.
  GameObject* container = world.Instantiate("Prefabs/Editor/PlayerContainer", c.player);
  PlayerMovementManager& player =
      *container->transform().Find("Player")->gameObject().GetComponent<PlayerMovementManager>();
  Step(1);
  // Shows that the player is alive on this spot without a laser, so a repeat counted later comes
  // from the beam.
  ASSERT_EQ(controller.repeats, 0);
  PlaceLaser({3.0f, 1.0f, 3.0f}, c.yaw, c.twin);
  // Exactly one frame: a beam that needed a second one to kill would fail here.
  Step(1);
  EXPECT_EQ(controller.repeats, c.killed ? 1 : 0);
  (void)player;
}

// Forward is +z at yaw 0 and +x at yaw 90. The single laser hits only that way, so a player at z =
// 0 survives at yaw 0. The twin also fires backward: at yaw 90 its second beam reaches x = 0. The
// last case stands one column beside the beam and must survive.
INSTANTIATE_TEST_SUITE_P(
    Lasers, LaserBeams,
    testing::Values(BeamCase{"SingleForward", false, 0.0f, {3, 1, 6}, true},
                    BeamCase{"SingleNeverBackward", false, 0.0f, {3, 1, 0}, false},
                    BeamCase{"SingleTurnedRight", false, 90.0f, {6, 1, 3}, true},
                    BeamCase{"DoubleBackward", true, 0.0f, {3, 1, 0}, true},
                    BeamCase{"DoubleTurnedLeft", true, 90.0f, {0, 1, 3}, true},
                    BeamCase{"Aside", true, 0.0f, {4, 1, 5}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaserStage, TheBeamStopsAtAnIceCubeAndLeavesItWhole) {
  Build({kLaserFloor, "...P...|.......|.......|.......|.......|.......|...I..."});
  // Laser at z = 3 aims at the player (z = 0) behind it and at the ice cube (z = 6) ahead.
  Laser& laser = PlaceLaser({3.0f, 1.0f, 3.0f}, 180.0f);
  Step(1);
  EXPECT_EQ(controller.repeats, 1) << "the player behind the turned laser";
  const LineRenderer& beam = Beam(laser);
  // The player's cell centre is at z = 0, so the beam coming from z = 3 stops at the near face, z
  // = 0.5.
  EXPECT_NEAR(beam.GetPosition(1).z, 0.5f, 1e-4f);

  // The transform and the laser's recorded rotation are both set, so that the two agree on the new
  // direction.
  laser.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
  laser.SetLastRot({0.0f, 0.0f, 0.0f});
  // The hit above is already counted; what matters is that the count stops growing once the beam
  // points away from the player.
  const int repeats = controller.repeats;
  Step(3);
  EXPECT_EQ(controller.repeats, repeats);
  // The cube is centred on z = 6, so its near face is at 5.5.
  EXPECT_NEAR(beam.GetPosition(1).z, 5.5f, 1e-4f) << "the beam ends at the cube's face";
  EXPECT_TRUE(Ice().gameObject().GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(Ice().SpikeFixed());
}

TEST_F(LaserStage, ABeamMeetingNothingIsFiftyUnitsLong) {
  Build({kLaserFloor});
  const glm::vec3 cell{3.0f, 1.0f, 3.0f};
  const Laser& single = PlaceLaser(cell + glm::vec3(0, 0, 0), 90.0f);
  // Two units higher, so neither block nor beam gets in the other's way.
  const Laser& twin = PlaceLaser(cell + glm::vec3(0, 2, 0), 0.0f, true);
  Step(1);
  // The line starts 0.63 above the cell and ends at 0.5: here from (3, 1.63, 3) to (53, 1.5, 3),
  // since yaw 90 points along +x.
  EXPECT_NEAR(glm::distance(Beam(single).GetPosition(0), cell + glm::vec3(0, 0.63f, 0)), 0.0f,
              1e-4f);
  EXPECT_NEAR(glm::distance(Beam(single).GetPosition(1), cell + glm::vec3(50.0f, 0.5f, 0)), 0.0f,
              1e-3f);
  const glm::vec3 up = cell + glm::vec3(0, 2, 0);
  // The twin draws one line through both directions, so its first point is not at the block but 50
  // units behind it, and the whole line is 100 long.
  EXPECT_NEAR(glm::distance(Beam(twin).GetPosition(0), up + glm::vec3(0, 0.63f, -50.0f)), 0.0f,
              1e-3f);
  EXPECT_NEAR(glm::distance(Beam(twin).GetPosition(1), up + glm::vec3(0, 0.5f, 50.0f)), 0.0f,
              1e-3f);
  EXPECT_FLOAT_EQ(Beam(twin).startWidth(), 0.5f);
}

TEST_F(LaserStage, AControllerTurnsTheWholeStackAQuarterAndATurnFrom270EndsAt0) {
  Build({kLaserFloor});
  // The two lasers start at different angles, so the test also shows that each one turns from its
  // own angle and not to a shared one.
  Laser& top = PlaceLaser({3, 2, 3}, 270.0f);
  Laser& bottom = PlaceLaser({3, 1, 3}, 90.0f);
  MubbleLaser& controller = PlaceController({3, 3, 3});
  Step(1);
  controller.RotateLaser();
  EXPECT_TRUE(top.OnRotation());
  EXPECT_TRUE(bottom.OnRotation());
  Run(0.5f);
  // Half a second at 90 degrees a second is 45 degrees; one degree of slack covers the frame on
  // which the turn starts.
  EXPECT_NEAR(Yaw(top), 270.0f + 45.0f, 1.0f) << "90 degrees a second";
  // Brings the total to 1.2 seconds, more than the one second a quarter turn takes.
  Run(0.7f);
  EXPECT_FALSE(top.OnRotation());
  // 270 + 90 is 360, which must be stored as 0. The comparison is exact, so a remainder left by
  // adding up frames would fail.
  EXPECT_EQ(top.transform().eulerAngles(), glm::vec3(0.0f)) << "exactly, after the yaw wrapped";
  EXPECT_NEAR(Yaw(bottom), 180.0f, 1e-3f);
  // One tap gives one sound, however many lasers the stack holds.
  EXPECT_EQ(sfx.played, std::vector<std::string>{"AudioEvents/InteractFx"});
}

TEST_F(LaserStage, ASecondTapDuringATurnSoundsButTurnsNothing) {
  Build({kLaserFloor});
  Laser& laser = PlaceLaser({3, 1, 3});
  MubbleLaser& controller = PlaceController({3, 2, 3});
  Step(1);
  controller.RotateLaser();
  Run(0.3f);
  // About 27 degrees into the turn. If this tap were queued or added, the laser would end at 180
  // instead of 90.
  controller.RotateLaser();
  Run(2.0f);
  EXPECT_NEAR(Yaw(laser), 90.0f, 1e-3f);
  EXPECT_FALSE(laser.OnRotation());
  EXPECT_EQ(sfx.played.size(), 2u);
  controller.RotateLaser();
  Run(1.5f);
  EXPECT_NEAR(Yaw(laser), 180.0f, 1e-3f) << "a tap at rest turns again";
}

TEST(LaserTaps, TapsOnTheControllerAreCountedAndTheSecondDuringATurnTurnsNothing) {
  // The level stage is used here because it can tap a block and keeps the level's tap count.
  LevelStage stage;
  RegisterLaserDesertTemplates(stage.world.templates());
  stage.Build({"#####|#####|#####|#####|#####", "P....|.....|.....|.....|....."});
  Laser& laser =
      *stage.world.Instantiate("Prefabs/Editor/Laser", {2, 1, 2})->GetComponentInChildren<Laser>();
  stage.world.Instantiate("Prefabs/Editor/MubbleLaser", {2, 2, 2});
  stage.Frames(2);
  stage.TapBlock({2, 2, 2});
  stage.Wait(0.4f);
  // The turn has to be still under way, otherwise the second tap would start a new one.
  EXPECT_TRUE(laser.OnRotation());
  stage.TapBlock({2, 2, 2});
  stage.Wait(1.5f);
  // Both taps count for the level although only the first turned the laser.
  EXPECT_EQ(stage.Info().LaserCount(), 2);
  EXPECT_NEAR(laser.transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(LaserStage, AChainStopsAtAGapAndTheResetBringsBackTheStartAngles) {
  Build({kLaserFloor});
  Laser& near = PlaceLaser({3, 2, 3});
  Laser& below = PlaceLaser({3, 1, 3});
  // Neither above nor below the others, so the chain from the controller cannot reach it.
  Laser& apart = PlaceLaser({5, 1, 5});
  MubbleLaser& controller = PlaceController({3, 3, 3});
  Step(1);
  controller.RotateLaser();
  EXPECT_TRUE(near.OnRotation() && below.OnRotation());
  EXPECT_FALSE(apart.OnRotation());
  // Leaves the turn unfinished, at roughly 36 degrees, so the reset has something to cancel.
  Run(0.4f);
  // Sent to the whole layer by name, the lasers being reached through it and not called directly.
  world.SendMessageToLayer(Layers::kResetObjects, "ResetObject");
  EXPECT_FALSE(near.OnRotation());
  EXPECT_EQ(near.LastRot(), glm::vec3(0.0f));
  // A further frame shows that no leftover turn moves the laser away from its start angle.
  Step(1);
  EXPECT_NEAR(Yaw(near), 0.0f, 1e-3f);
}

TEST_F(LaserStage, ALaserOnAnotherLaserHasNoBaseAndOneOnGroundKeepsIt) {
  Build({kLaserFloor});
  const Laser& onGround = PlaceLaser({3, 1, 3});
  const Laser& stacked = PlaceLaser({3, 2, 3});
  Step(1);
  EXPECT_NE(onGround.LaserBase(), nullptr);
  // For the stacked laser both the reference and the child object have to be gone, as the next
  // check confirms.
  EXPECT_EQ(stacked.LaserBase(), nullptr);
  EXPECT_EQ(stacked.transform().Find("LaserBase"), nullptr);
}

TEST_F(LaserStage, SeveralLasersHumOnceAndTheHumFollowsTheMute) {
  Build({kLaserFloor});
  for (int x = 1; x <= 3; ++x) {
    PlaceLaser({static_cast<float>(x), 1, 1});
  }
  Step(1);
  // Added a frame later and of the other kind, so it would expose a hum started per frame or per
  // template.
  PlaceLaser({5, 1, 5}, 0.0f, true);
  Step(1);
  ASSERT_EQ(audio.clips, std::vector<std::string>{"AudioClips/Laser"});
  EXPECT_TRUE(audio.last->playing);
  audio.muted = true;
  // No message is sent about the mute, so the change must be noticed within the following frame.
  Step(1);
  EXPECT_FALSE(audio.last->playing) << "silenced within a frame";
  audio.muted = false;
  Step(1);
  EXPECT_TRUE(audio.last->playing);
}

TEST_F(LaserStage, AMutedStageStartsItsHumSilent) {
  audio.muted = true;
  Build({kLaserFloor});
  PlaceLaser({3, 1, 3});
  Step(1);
  // The source is created even while muted, only not started, so it is there to play once the mute
  // is lifted.
  ASSERT_NE(audio.last, nullptr);
  EXPECT_FALSE(audio.last->playing);
}

TEST_F(LaserStage, ChangeLaserSwapsTheKindInPlaceUnderTheContainer) {
  Build({kLaserFloor});
  GameObject& lasers = world.CreateObject("LaserContainer");
  // The identity rotation, with w given first, is passed only because the parent comes after it in
  // the argument list.
  GameObject* block = world.Instantiate("Prefabs/Editor/Laser", {2, 1, 2}, glm::quat(1, 0, 0, 0),
                                        &lasers.transform());
  block->GetComponentInChildren<Laser>()->ChangeLaser();
  // Still one child: the new block has taken the old one's place and not joined it.
  ASSERT_EQ(lasers.transform().childCount(), 1);
  // Fetched again through the container after a change, since the earlier block and its laser are
  // no longer the ones in place.
  GameObject& swapped = lasers.transform().GetChild(0)->gameObject();
  EXPECT_EQ(swapped.name(), "Laser");
  EXPECT_EQ(swapped.transform().position(), glm::vec3(2, 1, 2));
  Laser& twin = *swapped.GetComponentInChildren<Laser>();
  // Type 2 is the twin and type 1 the single laser; a second change leads back to 1.
  EXPECT_EQ(twin.LaserType(), 2);
  twin.ChangeLaser();
  ASSERT_EQ(lasers.transform().childCount(), 1);
  EXPECT_EQ(
      lasers.transform().GetChild(0)->gameObject().GetComponentInChildren<Laser>()->LaserType(), 1);
}

}  // namespace
}  // namespace jelly::test
