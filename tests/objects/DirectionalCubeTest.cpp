/*
 * Checks how an arrow block picks its facing and when it turns. The yaw gives a facing, ArePath()
 * decides from the cells ahead whether that facing is good, and a bad one makes the arrow go on in
 * quarter turns. ArrowStage builds the layers and places arrows and fake carriers for this; the
 * tests then ask the arrow directly, step frames, or slide a player onto it. The last test uses
 * the full level stage instead, to bring a tap through the level controller.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/MovingCarrier.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "objects/DirectionalCube.h"
#include "objects/DirectionalTeleportTemplates.h"
#include "support/LevelManagerStage.h"
#include "support/StageFixture.h"

namespace jelly {
namespace {

using test::Stage;

constexpr const char* kTurnSound = "AudioEvents/InteractFx";

// An elevator or stone door standing still or on its way.
class FakeCarrier : public Component, public MovingCarrier {
 public:
  explicit FakeCarrier(bool moving) : moving(moving) {}
  bool OnMove() const override { return moving; }
  // The fake stays where it is; being on the move is just the flag, which a test can switch at any
  // time.
  glm::vec3 Destination() const override { return transform().position(); }
  bool moving;
};

// A stage for one arrow: a full ground layer at y = 0, a floor layer at y = 1, and the arrow's
// level y = 2.
class ArrowStage : public Stage {
 public:
  ArrowStage() { RegisterDirectionalTeleportTemplates(world.templates()); }

  // The ground at y = 0 lies under each gap in the floor layer, yet such a gap still counts as a
  // hole, since the arrow wants its floor directly below the cell at y = 2. Rows left out of a
  // string stay empty.
  void BuildOver(std::string_view floor, std::string_view level) {
    Build({"####|####|####", floor, level});
  }

  // An arrow at `cell` facing `facing`, not yet through a frame.
  DirectionalCube& Arrow(Direction facing, const glm::vec3& cell) {
    GameObject* arrow =
        world.Instantiate("Prefabs/Editor/DirectionalCube", cell,
                          QuatFromEuler({0.0f, DirectionalCube::YawOf(facing), 0.0f}));
    DirectionalCube& cube = *arrow->GetComponent<DirectionalCube>();
    // The facing is taken from the yaw by hand because some tests question the arrow before any
    // frame has run.
    cube.setNewDirection(arrow->transform().eulerAngles().y);
    return cube;
  }

  // Returns the block so that a test can later reach its FakeCarrier and set it moving.
  GameObject& Carrier(std::string_view tag, const glm::vec3& cell, bool moving) {
    GameObject& block = AddBlock(tag, cell);
    block.AddComponent<FakeCarrier>(moving);
    return block;
  }

  int TurnSounds() const {
    int n = 0;
    for (const std::string& s : sfx.played) {
      n += s == kTurnSound ? 1 : 0;
    }
    return n;
  }

  // Rounds to whole degrees, so that small errors from converting the rotation to angles do not
  // break the exact comparisons.
  float Yaw(const DirectionalCube& cube) const {
    return std::round(cube.transform().eulerAngles().y);
  }
};

// Has a neighbour on all four sides, and towards +x also a cell beyond the neighbour, which the
// cases with a piece in the way need.
constexpr glm::vec3 kArrowCell{1.0f, 2.0f, 1.0f};

TEST(DirectionalCubeFacing, YawsAndVectors) {
  struct Case {
    float yaw;
    Direction facing;
    glm::vec3 vector;
  };
  // The yaw is wrapped and rounded before it is matched: -90 becomes 270, and 449.6 becomes 89.6
  // and then 90.
  for (const Case& c :
       {Case{180.0f, Direction::UPRIGHT, {0, 0, 1}}, Case{90.0f, Direction::UPLEFT, {-1, 0, 0}},
        Case{270.0f, Direction::DOWNRIGHT, {1, 0, 0}}, Case{0.0f, Direction::DOWNLEFT, {0, 0, -1}},
        Case{-90.0f, Direction::DOWNRIGHT, {1, 0, 0}},
        Case{449.6f, Direction::UPLEFT, {-1, 0, 0}}}) {
    // A new cube for each yaw, so that no case can pass on the facing left by the one before.
    DirectionalCube cube(Direction::UPRIGHT);
    cube.setNewDirection(c.yaw);
    EXPECT_EQ(cube.CubeDirection(), c.facing) << c.yaw;
    EXPECT_EQ(cube.GetVectorDirection(), c.vector) << c.yaw;
  }
  // A yaw between the four leaves the facing alone.
  DirectionalCube cube(Direction::UPLEFT);
  cube.setNewDirection(45.0f);
  EXPECT_EQ(cube.CubeDirection(), Direction::UPLEFT);
}

// The arrow at (1, 2, 1) points towards +x: the probed cells are (2, 2, 1) on its floor (2, 1, 1)
// and (3, 2, 1) on its floor (3, 1, 1).
TEST(DirectionalCubeArePath, DecisionTable) {
  using Extra = std::function<void(ArrowStage&)>;
  const Extra none;
  // The lambda runs long after this call has returned, so it captures its arguments by value.
  const auto carrier = [](std::string_view tag, glm::vec3 cell, bool moving) {
    return [tag, cell, moving](ArrowStage& s) { s.Carrier(tag, cell, moving); };
  };
  // Sets a piece moving before the arrow looks at it. The layouts with extra floor at (2, 1, 0)
  // and (2, 1, 2) give it somewhere to go sideways. A failed assertion ends this lambda alone, not
  // the test around it.
  const auto push = [](bool ice, glm::vec3 dir) {
    return [ice, dir](ArrowStage& s) {
      ASSERT_TRUE(ice ? s.Ice().AddForce(dir) : s.Player().AddForce(dir));
    };
  };
  struct Case {
    const char* name;
    std::string_view floor;
    std::string_view level;
    bool expected;
    Extra extra;
  };
  // In the strings the second row is z = 1, the arrow's own row, and the third character is x = 2.
  // So "....|##.#" as floor opens a hole at (2, 1, 1), and "....|..I#" as level puts an ice cube
  // at (2, 2, 1) with a wall behind it at (3, 2, 1).
  const Case cases[] = {
      {"free cell with floor", "....|####", "", true, none},
      {"hole", "....|##.#", "", false, none},
      {"wall", "....|####", "....|..#.", false, none},
      {"ramp down the way out as floor", "....|##<#", "", true, none},
      {"ramp up as floor", "....|##>#", "", false, none},
      {"ramp rising away in the cell", "....|####", "....|..>.", true, none},
      {"ramp rising towards the arrow", "....|####", "....|..<.", false, none},
      {"ramp rising away over a hole", "....|##.#", "....|..>.", true, none},
      {"resting ice cube, floor beyond", "....|####", "....|..I.", true, none},
      {"resting ice cube, hole beyond", "....|###.", "....|..I.", false, none},
      {"resting ice cube, ramp beyond", "....|###<", "....|..I.", false, none},
      // The floor probe beyond starts inside whatever stands in that cell: a wall there is
      // looked at first.
      {"resting ice cube, wall beyond", "....|####", "....|..I#", false, none},
      {"resting ice cube, spikes beyond", "....|####", "....|..IS", true, none},
      {"resting ice cube, arrow beyond", "....|####", "....|..I.", true,
       [](ArrowStage& s) {
         s.Arrow(Direction::UPRIGHT, {3, 2, 1});
       }},
      {"resting player, ramp beyond", "....|###<", "....|..P.", true, none},
      {"resting player, ice cube beyond", "....|####", "....|..PI", false, none},
      {"two ice cubes in a row", "....|####", "....|..II", false, none},
      {"moving ice cube, hole beyond", "..#.|###.|..#.", "....|..I.", true,
       push(true, UtilsVorbel::forward)},
      {"moving player in the cell", "..#.|####|..#.", "....|..P.", true,
       push(false, UtilsVorbel::forward)},
      {"ice cube filling the hole", "....|##I#", "", true, none},
      {"resting player in the hole", "....|##P#", "", false, none},
      {"moving player in the hole", "....|##P#", "", true, push(false, UtilsVorbel::back)},
      {"spikes", "....|####", "....|..S.", true, none},
      {"spikes under a resting ice cube", "....|####", "....|..X.", false, none},
      {"another arrow", "....|####", "", true,
       [](ArrowStage& s) {
         s.Arrow(Direction::UPRIGHT, {2, 2, 1});
       }},
      {"resting elevator as floor", "....|##.#", "", true, carrier("MobileCube", {2, 1, 1}, false)},
      {"moving elevator as floor", "....|##.#", "", false, carrier("MobileCube", {2, 1, 1}, true)},
      {"moving stone door as floor", "....|##.#", "", false, carrier("StoneDoor", {2, 1, 1}, true)},
      {"teleport as floor", "....|##.#", "", true,
       [](ArrowStage& s) {
         s.world.Instantiate("Prefabs/Editor/Teleport", {2, 1, 1});
       }},
      {"goal as floor", "....|##G#", "", false, none},
      {"goal in the cell", "....|####", "....|..G.", true, none},
      {"elevator in the cell", "....|####", "", false, carrier("MobileCube", {2, 2, 1}, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own stage, so that pieces and carriers do not carry over.
    ArrowStage s;
    s.BuildOver(c.floor, c.level);
    DirectionalCube& arrow = s.Arrow(Direction::DOWNRIGHT, kArrowCell);
    // An empty function means there is nothing to add. The extras come after the arrow is placed
    // and before it is asked, with no Step() in this loop, so a pushed piece is still on its way.
    if (c.extra) {
      c.extra(s);
    }
    EXPECT_EQ(arrow.ArePath(), c.expected);
  }
}

class DirectionalCubeTest : public ::testing::Test, public ArrowStage {};

TEST_F(DirectionalCubeTest, WalledInTurnsEveryHalfSecondWithoutSound) {
  // Walls on all four sides of the arrow leave it no good facing.
  BuildOver("....|####", ".#..|#.#.|.#..");
  DirectionalCube& arrow = Arrow(Direction::DOWNRIGHT, kArrowCell);
  std::vector<int> turnFrames;
  float yaw = Yaw(arrow);
  for (int frame = 1; frame <= 100; ++frame) {
    Step();
    const float now = Yaw(arrow);
    if (now != yaw) {
      // Wrapping is needed where the yaw passes zero: from 270 to 0 the plain difference is -270,
      // which wraps to 90.
      EXPECT_EQ(WrapAngle(now - yaw), 90.0f) << frame;
      turnFrames.push_back(frame);
      yaw = now;
    }
  }
  // At once, then every half second (30 or 31 frames, by the sum of the frame times).
  ASSERT_EQ(turnFrames.size(), 4u);
  EXPECT_EQ(turnFrames[0], 1);
  for (std::size_t i = 1; i < turnFrames.size(); ++i) {
    EXPECT_NEAR(turnFrames[i] - turnFrames[i - 1], 31, 1);
  }
  EXPECT_EQ(TurnSounds(), 0);
}

TEST_F(DirectionalCubeTest, TurnsFromAHoleOnceAndKeepsAGoodFacing) {
  // Floor only towards -z.
  BuildOver(".#..|.#..", "");
  DirectionalCube& arrow = Arrow(Direction::DOWNRIGHT, kArrowCell);
  // Time for several half-second turns, but the first quarter turn, from 270 to 0, already finds
  // the floor at (1, 1, 0), so one sound is all.
  Step(90);
  EXPECT_EQ(arrow.CubeDirection(), Direction::DOWNLEFT);
  EXPECT_EQ(Yaw(arrow), 0.0f);
  EXPECT_EQ(TurnSounds(), 1);
}

TEST_F(DirectionalCubeTest, TapTurnsToTheNextGoodFacingAndResetRestoresTheFirst) {
  // Floor towards +x and +z; walls towards -x and -z.
  BuildOver("....|####|.#..", ".#..|#...");
  DirectionalCube& arrow = Arrow(Direction::DOWNRIGHT, kArrowCell);
  Step();
  ASSERT_EQ(arrow.CubeDirection(), Direction::DOWNRIGHT);
  // 270 -> 0 (wall) -> 90 (wall) -> 180 (+z, good).
  arrow.Rotate();
  EXPECT_EQ(arrow.CubeDirection(), Direction::UPRIGHT);
  EXPECT_EQ(Yaw(arrow), 180.0f);
  arrow.Rotate();
  EXPECT_EQ(arrow.CubeDirection(), Direction::DOWNRIGHT);
  arrow.Rotate();
  // One sound for each Rotate(), however many quarter turns it takes: the first call passed two
  // walls and still played one.
  EXPECT_EQ(TurnSounds(), 3);
  Step(40);
  EXPECT_EQ(arrow.CubeDirection(), Direction::UPRIGHT);

  // The arrow stands at 180 here, so coming back to 270 shows that the first facing was kept
  // through the taps.
  arrow.ResetObject();
  EXPECT_EQ(arrow.CubeDirection(), Direction::DOWNRIGHT);
  EXPECT_EQ(arrow.OriginDir(), Direction::DOWNRIGHT);
  EXPECT_EQ(Yaw(arrow), 270.0f);
}

TEST_F(DirectionalCubeTest, TurnsAwayFromAnElevatorThatStartsMoving) {
  BuildOver(".#..|##.#", "");
  GameObject& elevator = Carrier("MobileCube", {2, 1, 1}, false);
  DirectionalCube& arrow = Arrow(Direction::DOWNRIGHT, kArrowCell);
  Step();
  // While the elevator rests in the gap at (2, 1, 1) it serves as floor, so this call changes
  // nothing. Once it moves, the next quarter turn finds the floor at (1, 1, 0), towards -z.
  arrow.CheckMobingPlatforms();
  EXPECT_EQ(arrow.CubeDirection(), Direction::DOWNRIGHT);
  elevator.GetComponent<FakeCarrier>()->moving = true;
  arrow.CheckMobingPlatforms();
  EXPECT_EQ(arrow.CubeDirection(), Direction::DOWNLEFT);
}

TEST_F(DirectionalCubeTest, TurnsAPlayerThatSlidesOntoIt) {
  BuildOver("....|####|.#..|.#..", "....|P...");
  UseLevelController();
  Arrow(Direction::UPRIGHT, kArrowCell);
  Step();
  // The player slides from (0, 2, 1) onto the arrow and is sent on towards +z until the floor ends
  // at z = 3. The controller counts the whole way as one movement.
  Move(Player(), UtilsVorbel::right);
  EXPECT_EQ(Player().transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(controller.Count("movements"), 1);
}

TEST(DirectionalCubeTaps, ATapThroughTheLevelControllerTurnsTheArrowAndIsCounted) {
  test::LevelStage stage;
  RegisterDirectionalTeleportTemplates(stage.world.templates());
  stage.Build({"#####|#####|#####|#####|#####", "P....|.....|.....|.....|....."});
  GameObject* arrow = stage.world.Instantiate("Prefabs/Editor/DirectionalCube", {2, 1, 2},
                                              QuatFromEuler({0.0f, 270.0f, 0.0f}));
  // Nothing sets the facing by hand here; after these frames it must agree with the yaw of 270
  // given to the prefab.
  stage.Frames(5);
  DirectionalCube& cube = *arrow->GetComponent<DirectionalCube>();
  ASSERT_EQ(cube.CubeDirection(), Direction::DOWNRIGHT);
  // The plate's top, in the middle of the cell.
  stage.Tap(glm::vec3(2.0f, 1.05f, 2.0f));
  EXPECT_EQ(cube.CubeDirection(), Direction::DOWNLEFT);
  EXPECT_EQ(stage.Info().GetDirectionalsInteracted(), 1);
}

}  // namespace
}  // namespace jelly
