/*
 * Builds small stages from rows of letters, drives their pieces frame by frame and checks where
 * they end, how they die and what a restart puts back. A swipe given through AddForce only plans a
 * slide; Step advances it by frames, while Move and Settle run until the pieces rest. Deaths are
 * observed through recording splashes swapped in for the real effects, and through the
 * controller's counters where a test has called UseLevelController. That call comes before Build,
 * and without it no restart happens. Tests that loop over cases make a fresh stage per round, so
 * counts and effects never carry over.
 */
#include <optional>
#include <string>
#include <vector>

#include "core/SoftBodyJoint.h"
#include "core/SplashEffect.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "support/StageFixture.h"

namespace jelly::test {
namespace {

// For vectors that went through a normalize or a subtraction and may be off by a rounding error.
// Resting positions are compared with == instead, because pieces are expected to land exactly on
// their cell.
bool Near(const glm::vec3& a, const glm::vec3& b) {
  return glm::distance(a, b) < 1e-4f;
}

// Stands in for the effects' splash: remembers how it was thrown.
class RecordingSplash : public Component, public SplashEffect {
 public:
  // A later throw overwrites an earlier one, so only the last is kept.
  void AddImpulse(const glm::vec3& dir, int force) override {
    impulse = dir;
    thrownWith = force;
  }
  glm::vec3 impulse{0.0f};
  // Some deaths are thrown with a zero impulse, which looks just like the initial value; a force
  // other than 0 is what shows that AddImpulse ran.
  int thrownWith = 0;
};

// A stage whose death effects record how they were thrown.
class SplashStage : public Stage {
 public:
  // Registration happens in the constructor, so the recorders are in place before a test can build
  // a stage or kill a piece.
  SplashStage() {
    for (const char* path : {"Prefabs/Effects/MubbleSplash", "Prefabs/Effects/MubbleSplashCoop",
                             "Prefabs/Effects/IceCube_Fracture"}) {
      world.templates().Register(path,
                                 [](GameObject& root) { root.AddComponent<RecordingSplash>(); });
    }
  }

  // The effects spawned so far, in order.
  std::vector<GameObject*> Splashes() const {
    std::vector<GameObject*> out;
    // The effects are taken to be the only children of this object. The lookup is not checked, so
    // a world without it would crash here.
    for (Transform* t : world.Find("LevelObjects")->transform().children()) {
      out.push_back(&t->gameObject());
    }
    return out;
  }

  // Works only for objects spawned from one of the three registered templates, as the component is
  // dereferenced unchecked.
  static const RecordingSplash& Thrown(GameObject* splash) {
    return *splash->GetComponent<RecordingSplash>();
  }
};

class PieceTest : public ::testing::Test, public SplashStage {};

// Counts the calls that reach one joint, so that a joint skipped or served twice shows up.
class FakeJoint : public Component, public SoftBodyJoint {
 public:
  void FirstImpulse(const glm::vec3& dir) override { jolts.push_back(dir); }
  void AddSmash() override { ++smashes; }
  std::vector<glm::vec3> jolts;
  int smashes = 0;
};

TEST_F(PieceTest, AnyFrameTimeEndsExactlyOnTheNode) {
  // At 7 units per second the five cells take about 0.71 s. A frame of 1/7 s covers one cell, 0.5
  // s covers 3.5 and leaves a short rest, and 1 s would overshoot the end in a single step.
  for (float dt : {1.0f / 60.0f, 1.0f / 7.0f, 0.5f, 1.0f}) {
    Stage stage;
    stage.frameTime = dt;
    stage.Build({"######", "P....."});
    stage.Move(stage.Player(), UtilsVorbel::right);
    EXPECT_EQ(stage.Player().transform().position(), glm::vec3(5, 1, 0)) << "frame time " << dt;
  }
}

TEST_F(PieceTest, IdlePiecesStandOnTheirGroundAtAnyHeight) {
  // At these heights the ground probe's origin (feet + 0.1) rounds to a hair more than 0.1
  // above the ground.
  for (float y : {0.0f, -2.0f, 7.0f, 0.5f}) {
    Stage stage;
    stage.offset = {0.0f, y, 0.0f};
    stage.Build({"###", "PI."});
    EXPECT_TRUE(stage.Player().HaveGround()) << "height " << y + 1.0f;
    EXPECT_TRUE(stage.Ice().HaveGround()) << "height " << y + 1.0f;
    // Standing still costs each piece its first ground probe, and no fall.
    const std::uint64_t before = stage.world.probes().rayCount();
    stage.Step(1);
    EXPECT_EQ(stage.world.probes().rayCount() - before, 2u) << "height " << y + 1.0f;
  }
}

TEST_F(PieceTest, AStepWithNothingPlannedStaysPut) {
  Build({"###", "PI."});
  // The casts give both pieces one common type, which the braced list needs.
  for (MobileObjectManager* piece :
       {static_cast<MobileObjectManager*>(&Player()), static_cast<MobileObjectManager*>(&Ice())}) {
    const glm::vec3 at = piece->transform().position();
    // Called directly rather than through Step, so the result for an empty plan can be read.
    EXPECT_FALSE(piece->CalulateMovement());
    EXPECT_EQ(piece->transform().position(), at);
  }
}

TEST_F(PieceTest, SlideTakesSevenUnitsPerSecond) {
  Build({"########", "P......."});
  // 7 cells at 7 units per second, in frames of 1/60 s.
  const int frames = Move(Player(), UtilsVorbel::right);
  // Seven cells in one second make 60 frames; the margin of 2 allows for frames spent starting and
  // stopping.
  EXPECT_NEAR(frames, 60, 2);
}

TEST_F(PieceTest, PlayerLeansIntoTheRampOnTheWayUp) {
  Build({"######", "P.>##.", "......"});
  Player().AddForce(UtilsVorbel::right);
  // The loop ends once the EndRamp node is next, that is, while the piece is still on the slope.
  // IsMoving is tested first so that front() is not read after the slide has ended.
  while (Player().IsMoving() && Player().Path().front().Type() != Node::Types::EndRamp) {
    Step(1);
  }
  // A lean of -45 degrees, read back in the range 0 to 360.
  EXPECT_NEAR(Player().transform().eulerAngles().z, 315.0f, 1e-3f);
  Settle();
  EXPECT_NEAR(Player().transform().eulerAngles().z, 0.0f, 1e-3f);
  // Facing the move: a yaw of 180 for a move to the right.
  EXPECT_NEAR(Player().transform().eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(PieceTest, PiecesMeetingHeadOnPushTheOtherBack) {
  // On the whole-unit grid and on a half-unit one: stops snap to the stage's own cells.
  for (const glm::vec3& offset : {glm::vec3(0.0f), glm::vec3(0.5f, 0.0f, 0.5f)}) {
    Stage stage;
    stage.offset = offset;
    stage.UseLevelController();
    stage.Build({"#######", "P.....I"});
    stage.Player().AddForce(UtilsVorbel::right);
    stage.Ice().AddForce(UtilsVorbel::left);
    stage.Settle();
    // Taking the offset away turns stage cells back into whole numbers: with an offset of 0.5, a
    // stop at x = 3.5 is cell 3.
    const glm::vec3 player = stage.Player().transform().position() - offset;
    // The player saw the cube first: both stop, and the cube is sent back the player's way.
    EXPECT_EQ(player, glm::round(player));
    // The bounds prove a meeting in mid-stage: the player got past its first cell, yet stopped
    // short of cell 5, where it would rest had the cube never left cell 6.
    EXPECT_GT(player.x, 1.0f);
    EXPECT_LT(player.x, 5.0f);
    EXPECT_EQ(stage.Ice().transform().position(), glm::vec3(6, 1, 0) + offset);
    // The cube is set off twice, by the swipe and by the player, but the count goes up only once.
    EXPECT_EQ(stage.controller.Count("iceMovements"), 1);
  }
}

TEST_F(PieceTest, ARestartOffARampEndStillSeesPiecesAhead) {
  UseLevelController();
  Build({"#######", "P.....I"});
  // The player died just after the end of a ramp, before reaching its next node.
  Player().SetLastRamp(true);
  controller.RepeatLevel();
  // The player has to finish growing in first, since a push given during the reset is ignored.
  Settle();
  Player().AddForce(UtilsVorbel::right);
  Ice().AddForce(UtilsVorbel::left);
  Settle();
  // As on any first slide, the player sees the cube first and sends it back.
  EXPECT_EQ(Ice().transform().position(), glm::vec3(6, 1, 0));
  EXPECT_GT(Player().transform().position().x, 1.0f);
}

// The id picks both the letter built into the stage and the player fetched from it. The kill is a
// plain function pointer, so its lambdas cannot capture anything.
struct DeathCase {
  const char* name;
  int id;
  void (*kill)(PlayerMovementManager&);
  const char* effect;
  glm::vec3 impulse;
  int force;
};

const DeathCase kDeaths[] = {
    {"KillFromAside",
     0,
     [](PlayerMovementManager& p) {
       // The length of 2 shows that the direction is normalized: the splash is expected to get {0,
       // 0, 1}.
       p.Kill({0, 0, 2});
     },
     "MubbleSplash",
     {0, 0, 1},
     350},
    {"CoopKillFromAside",
     1,
     [](PlayerMovementManager& p) {
       p.Kill({0, 0, 2});
     },
     "MubbleSplashCoop",
     {0, 0, 1},
     350},
    {"CoopCrushed",
     1,
     [](PlayerMovementManager& p) { p.Kill(); },
     "MubbleSplashCoop",
     {0, 0, 0},
     1000},
    {"CoopOnSpikesUsesTheSingleSplash",
     1,
     [](PlayerMovementManager& p) { p.Dead(); },
     "MubbleSplash",
     {0, 0, 0},
     200},
};

TEST_F(PieceTest, DeathsThrowTheirSplashAndRestart) {
  for (const DeathCase& c : kDeaths) {
    SplashStage stage;
    stage.UseLevelController();
    stage.Build({"####", c.id == 0 ? "P..." : "Q..."});
    PlayerMovementManager& player = stage.Player(c.id);
    // Away from its start, so that the splash at x = 2 and the restart at x = 0 cannot be mistaken
    // for one another.
    player.transform().SetPosition({2, 1, 0});
    c.kill(player);
    const std::vector<GameObject*> splashes = stage.Splashes();
    ASSERT_EQ(splashes.size(), 1u) << c.name;
    EXPECT_EQ(splashes[0]->name(), c.effect) << c.name;
    EXPECT_EQ(splashes[0]->transform().position(), glm::vec3(2, 1, 0)) << c.name;
    EXPECT_TRUE(Near(Thrown(splashes[0]).impulse, c.impulse)) << c.name;
    EXPECT_EQ(Thrown(splashes[0]).thrownWith, c.force) << c.name;
    EXPECT_EQ(stage.sfx.played, std::vector<std::string>{"AudioEvents/MubbleDead"}) << c.name;
    EXPECT_EQ(stage.controller.repeats, 1) << c.name;
    EXPECT_EQ(player.transform().position(), glm::vec3(0, 1, 0)) << c.name;
    // No frame has run since the kill, so the player is back at its start but has not begun to
    // grow in.
    EXPECT_TRUE(player.IsResetting()) << c.name;
  }
}

TEST_F(PieceTest, KillWhileMovingLeansTheSplashIntoTheMove) {
  Build({"######", "P....."});
  Player().AddForce(UtilsVorbel::right);
  // The slide must be under way, or the splash would get the sideways direction alone, as in the
  // table above.
  Step(3);
  Player().Kill({0, 0, 1});
  // Half the move is added to the given direction before normalizing: (0.5, 0, 1) becomes about
  // (0.45, 0, 0.89).
  EXPECT_TRUE(Near(Thrown(Splashes().at(0)).impulse, glm::normalize(glm::vec3(0.5f, 0, 1))));
}

TEST_F(PieceTest, SpikesInThePathKillAndRestart) {
  UseLevelController();
  Build({"#####", "P..S."});
  Move(Player(), UtilsVorbel::right);
  ASSERT_EQ(Splashes().size(), 1u);
  EXPECT_EQ(Splashes()[0]->name(), "MubbleSplash");
  // Dying in mid-slide throws the splash along the move, whereas the same death standing still
  // gives a zero impulse.
  EXPECT_TRUE(Near(Thrown(Splashes()[0]).impulse, UtilsVorbel::right));
  EXPECT_EQ(controller.repeats, 1);
  EXPECT_EQ(Player().transform().position(), glm::vec3(0, 1, 0));
}

// Spikes right beside a piece are entered like spikes farther off (the player dies, a pushed
// ice cube ends on them); spikes with an ice cube in them are a wall.
struct BesideSpikesCase {
  const char* name;
  std::string_view floor;
  int deaths;
  int movements;
  glm::vec3 player;
  // Empty when the stage has no cube; Ice() is then not called at all.
  std::optional<glm::vec3> ice;
  bool iceFixed;
};

// A push that sends the cube off counts as a movement although the player stays in its cell. The
// cube built into the spikes reports false for SpikeFixed, unlike one that was pushed onto them.
const BesideSpikesCase kBesideSpikes[] = {
    {"PlayerDies", "PS..", 1, 1, {0, 1, 0}, std::nullopt, false},
    {"PushedIceSticks", "PIS.", 0, 1, {0, 1, 0}, glm::vec3(2, 1, 0), true},
    {"StuckIceIsAWall", "PX..", 0, 0, {0, 1, 0}, glm::vec3(1, 1, 0), false},
};

TEST_F(PieceTest, SpikesBesideThePieceAreEntered) {
  for (const BesideSpikesCase& c : kBesideSpikes) {
    SplashStage stage;
    stage.UseLevelController();
    stage.Build({"####", c.floor});
    stage.Move(stage.Player(), UtilsVorbel::right);
    EXPECT_EQ(stage.Splashes().size(), static_cast<std::size_t>(c.deaths)) << c.name;
    EXPECT_EQ(stage.controller.repeats, c.deaths) << c.name;
    EXPECT_EQ(stage.controller.Count("movements"), c.movements) << c.name;
    EXPECT_EQ(stage.Player().transform().position(), c.player) << c.name;
    if (c.ice) {
      EXPECT_EQ(stage.Ice().transform().position(), *c.ice) << c.name;
      EXPECT_EQ(stage.Ice().SpikeFixed(), c.iceFixed) << c.name;
    }
  }
}

TEST_F(PieceTest, WithoutAControllerNothingRestarts) {
  Build({"#####", "P..S."});
  Move(Player(), UtilsVorbel::right);
  // One death, and the player stays where it died.
  EXPECT_EQ(Splashes().size(), 1u);
  EXPECT_EQ(Player().transform().position(), glm::vec3(3, 1, 0));
  EXPECT_FALSE(Player().IsMoving());
}

TEST_F(PieceTest, IceOnSpikesStaysUntilTheRestart) {
  UseLevelController();
  Build({"######", "P.I.S."});
  Move(Player(), UtilsVorbel::right);
  EXPECT_EQ(Ice().transform().position(), glm::vec3(4, 1, 0));
  EXPECT_TRUE(Ice().SpikeFixed());
  // Pushed again, the cube does not move, and the player stops in front of it.
  Move(Player(), UtilsVorbel::right);
  // The first slide ended at x = 1, before the cube's old cell. This one runs on to x = 3, the
  // last free cell before the spikes.
  EXPECT_EQ(Player().transform().position(), glm::vec3(3, 1, 0));
  EXPECT_EQ(Ice().transform().position(), glm::vec3(4, 1, 0));
  EXPECT_TRUE(Splashes().empty());

  controller.RepeatLevel();
  Settle();
  EXPECT_EQ(Ice().transform().position(), glm::vec3(2, 1, 0));
  EXPECT_FALSE(Ice().SpikeFixed());
  EXPECT_EQ(Player().transform().position(), glm::vec3(0, 1, 0));
}

TEST_F(PieceTest, ARestartDropsAPushNotYetUnderWay) {
  UseLevelController();
  Build({"######", "P.I..#"});
  // Pushed, and the level restarts in the same frame, before the cube has taken a step.
  Ice().AddForce(UtilsVorbel::right);
  controller.RepeatLevel();
  // Checked before any frame runs, so it is the restart itself that drops the plan. Otherwise the
  // cube could slide on to x = 4, in front of the wall.
  EXPECT_FALSE(Ice().IsMoving());
  Settle();
  EXPECT_EQ(Ice().transform().position(), glm::vec3(2, 1, 0));
}

TEST_F(PieceTest, ShatteredIceIsGoneUntilTheRestart) {
  UseLevelController();
  Build({"######", "P.I..."});
  // The object outlives the shattering, with its looks switched off, which is how the restart can
  // bring the same cube back.
  GameObject& cube = Ice().gameObject();
  Ice().Kill();
  ASSERT_EQ(Splashes().size(), 1u);
  EXPECT_EQ(Splashes()[0]->name(), "IceCube_Fracture");
  EXPECT_EQ(Thrown(Splashes()[0]).thrownWith, 2500);
  EXPECT_EQ(controller.Count("hitIce"), 1);
  EXPECT_FALSE(cube.transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(cube.GetComponent<MeshRenderer>()->enabled());
  // The player slides through the cell as if nothing were there.
  Move(Player(), UtilsVorbel::right);
  EXPECT_EQ(Player().transform().position(), glm::vec3(5, 1, 0));

  controller.RepeatLevel();
  Settle();
  EXPECT_TRUE(cube.transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_TRUE(cube.GetComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(cube.GetComponent<MeshRenderer>()->enabled());
  // Placed at the far end by hand to come at the cube from the other side; stopping at x = 3
  // proves that the cube blocks cell 2 again.
  Player().transform().SetPosition({5, 1, 0});
  Move(Player(), UtilsVorbel::left);
  EXPECT_EQ(Player().transform().position(), glm::vec3(3, 1, 0));
}

TEST_F(PieceTest, FallingBelowTheStageRestartsThroughTheController) {
  UseLevelController();
  // Rows run from the bottom up, so the player starts at y = 2 with nothing beneath it.
  Build({"...", "...", "P.."});
  // The frame limit keeps the test from hanging if the restart never comes.
  for (int frame = 0; frame < 400 && controller.repeats == 0; ++frame) {
    Step(1);
  }
  ASSERT_EQ(controller.repeats, 1);
  EXPECT_EQ(Player().transform().position(), glm::vec3(0, 2, 0));
  EXPECT_TRUE(Player().IsResetting());
  EXPECT_EQ(sfx.played, std::vector<std::string>{"AudioEvents/MubbleDead"});
  // A fall plays the death sound but, unlike the other deaths, spawns no splash.
  EXPECT_TRUE(Splashes().empty());
}

TEST_F(PieceTest, FallingWithoutAControllerGoesOn) {
  Build({"...", "...", "P.."});
  Step(400);
  EXPECT_LT(Player().transform().position().y, -13.0f);
  EXPECT_TRUE(sfx.played.empty());
}

TEST_F(PieceTest, GrowsInAfterAResetAndIgnoresMovesMeanwhile) {
  UseLevelController();
  Build({"####", "P..."});
  Move(Player(), UtilsVorbel::right);
  controller.RepeatLevel();
  EXPECT_EQ(Player().transform().localScale(), glm::vec3(0.0f));
  EXPECT_TRUE(Player().IsResetting());
  // Only its look grows in: its box fills its cell for the probes from the first frame.
  Step(1);
  // The ray runs from y = 2.5 down to 1.5, so it can meet the top of a full-size box at 2 but not
  // the floor at 1.
  const std::optional<RayHit> probe =
      world.probes().Raycast({0.0f, 2.5f, 0.0f}, UtilsVorbel::down, 1.0f);
  ASSERT_TRUE(probe.has_value());
  EXPECT_EQ(probe->object, &Player().gameObject());
  EXPECT_NEAR(probe->point.y, 2.0f, 1e-4f);
  for (const auto& line : world.log().Captured()) {
    EXPECT_EQ(line.text.find("no volume"), std::string::npos) << line.text;
  }
  Player().AddForce(UtilsVorbel::right);
  Step(1);
  // The push is dropped, not kept for later: the player is still at rest a frame afterwards.
  EXPECT_FALSE(Player().IsMoving());
  EXPECT_EQ(Player().transform().position(), glm::vec3(0, 1, 0));
  // This makes 18 frames, or 0.3 s, just short of the third of a second; the five after it bring
  // the total to 23, about 0.38 s.
  Step(16);
  EXPECT_TRUE(Player().IsResetting());
  // A third of a second in all.
  Step(5);
  EXPECT_FALSE(Player().IsResetting());
  EXPECT_EQ(Player().transform().localScale(), glm::vec3(1.0f));
  Move(Player(), UtilsVorbel::right);
  EXPECT_EQ(Player().transform().position(), glm::vec3(3, 1, 0));
}

TEST_F(PieceTest, SwipesJoltAndTapsSquashEverySoftBodyJoint) {
  Build({"####", "P..."});
  // The joints hang below the first child of the player's parent, not below the player itself, so
  // the calls have to search there.
  Transform& body = *Player().transform().parent()->GetChild(0);
  std::vector<FakeJoint*> joints;
  for (int i = 0; i < 3; ++i) {
    joints.push_back(&world.CreateObject("Joint", &body).AddComponent<FakeJoint>());
  }
  Player().Impulse(UtilsVorbel::right);
  Player().Smash();
  for (const FakeJoint* joint : joints) {
    EXPECT_EQ(joint->jolts, std::vector<glm::vec3>{UtilsVorbel::right});
    EXPECT_EQ(joint->smashes, 1);
  }
}

TEST_F(PieceTest, MoveImmediateCarriesTheVisualAlong) {
  Build({"####", "P..."});
  Move(Player(), UtilsVorbel::right);
  Transform& player = Player().transform();
  Transform* container = player.parent();
  Transform* visual = container->GetChild(0);
  const glm::vec3 offset = visual->position() - player.position();
  // An x between two cells tells the two results apart: the player snaps to 10, while the visual
  // keeps its offset from the unrounded 10.2.
  Player().MoveImmediate({10.2f, 4.0f, -2.0f});
  EXPECT_EQ(player.position(), glm::vec3(10, 4, -2));
  // The parent and the child order must survive the move, because the visual is looked up as the
  // container's first child.
  EXPECT_EQ(player.parent(), container);
  EXPECT_EQ(container->GetChild(0), visual);
  EXPECT_TRUE(Near(visual->position() - glm::vec3(10.2f, 4.0f, -2.0f), offset));
}

}  // namespace
}  // namespace jelly::test
