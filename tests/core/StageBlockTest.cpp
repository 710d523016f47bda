#include <array>
#include <string>
#include <vector>

#include "core/DirectionalBlock.h"
#include "core/LevelSwitches.h"
#include "core/MovingCarrier.h"
#include "core/SandBlock.h"
#include "core/StalactiteBlock.h"
#include "core/TeleportLink.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "support/StageFixture.h"

// The blocks of other kinds, as the movement engine sees them through their interfaces.
namespace jelly::test {
namespace {

using T = Node::Types;

class FakeCarrier : public Component, public MovingCarrier {
 public:
  FakeCarrier(bool moving, const glm::vec3& destination)
      : moving_(moving), destination_(destination) {}
  bool OnMove() const override { return moving_; }
  glm::vec3 Destination() const override { return destination_; }

 private:
  bool moving_;
  glm::vec3 destination_;
};

class FakeTeleport : public Component, public TeleportLink {
 public:
  glm::vec3 GetNeightbourPos(int dir) const override {
    return dir >= 0 && dir < 4 ? exits[static_cast<std::size_t>(dir)] : UtilsVorbel::zero;
  }
  std::array<glm::vec3, 4> exits{};
};

class FakeArrow : public Component, public DirectionalBlock {
 public:
  explicit FakeArrow(const glm::vec3& e) : e_(e) {}
  glm::vec3 GetVectorDirection() const override { return e_; }

 private:
  glm::vec3 e_;
};

class FakeStalactite : public Component, public StalactiteBlock {};

class FakeSand : public Component, public SandBlock {
 public:
  void SetFalling(bool value) override {
    falling = value;
    ++writes;
  }
  bool falling = false;
  int writes = 0;
};

class StageBlockTest : public StageFixture {
 protected:
  StageBlockTest() { UseLevelController(); }

  glm::vec3 PlayerAt() { return Player().transform().position(); }

  // An arrow lies flat on the floor of its cell, as in play.
  void AddArrow(const glm::vec3& cell, const glm::vec3& e) {
    GameObject& arrow = AddBlock("DirectionalCube", cell);
    arrow.AddComponent<FakeArrow>(e);
    BoxCollider& plate = *arrow.GetComponent<BoxCollider>();
    plate.SetCenter({0, 0, 0});
    plate.SetSize({1, 0.1f, 1});
  }

  FakeTeleport& AddTeleport(const glm::vec3& cell) {
    return AddBlock("TeleportCube", cell).AddComponent<FakeTeleport>();
  }
};

struct CarrierCase {
  const char* name;
  float y;
  float destinationY;
  bool moving;
  float stopX;
  int movements;
};

// The player steps towards an elevator at floor level that may still be travelling.
TEST_F(StageBlockTest, ElevatorIsBoardedOnlyWhenItIsOrWillBeLevel) {
  const CarrierCase cases[] = {
      {"LevelAndStill", 0.0f, 0.0f, false, 5.0f, 1},
      // Boarded, but no move starts from a moving carrier; the checkpoint has already taken
      // the move back.
      {"ArrivingLevel", 0.0f, 0.0f, true, 2.0f, 0},
      {"HeadingElsewhere", 0.0f, 1.0f, true, 1.0f, 1},
      {"StillFarBelow", -0.5f, 0.0f, true, 1.0f, 1},
      {"StillOffLevel", -0.5f, -0.5f, false, 1.0f, 1},
  };
  for (const CarrierCase& c : cases) {
    Stage stage;
    stage.UseLevelController();
    stage.Build({"##.###", "P....."});
    stage.AddBlock("MobileCube", {2, c.y, 0})
        .AddComponent<FakeCarrier>(c.moving, glm::vec3(2, c.destinationY, 0));
    stage.Move(stage.Player(), UtilsVorbel::right);
    EXPECT_EQ(stage.Player().transform().position(), glm::vec3(c.stopX, 1, 0)) << c.name;
    EXPECT_EQ(stage.controller.Count("movements"), c.movements) << c.name;
  }
}

TEST_F(StageBlockTest, NoMoveStartsFromAMovingCarrier) {
  Build({"M###", "P..."});
  world.FindWithTag("MobileCube")->AddComponent<FakeCarrier>(true, glm::vec3(0, 3, 0));
  EXPECT_FALSE(Player().AddForce(UtilsVorbel::right));
  EXPECT_FALSE(Player().IsMoving());
}

TEST_F(StageBlockTest, TeleportJumpsToTheLinkedExit) {
  Build({"##.####.##", "P........."});
  AddTeleport({7, 0, 0});
  FakeTeleport& entry = AddTeleport({2, 0, 0});
  entry.exits[UtilsVorbel::RIGHT] = {7, 1, 0};
  Player().AddForce(UtilsVorbel::right);
  EXPECT_EQ(TypesOf(Player()), (std::vector<T>{T::Obstacle, T::Teleport})) << Describe(Player());
  Settle();
  EXPECT_EQ(PlayerAt(), glm::vec3(9, 1, 0));
  EXPECT_EQ(controller.Count("teleport"), 1);
  EXPECT_EQ(controller.Count("movements"), 1);
  EXPECT_TRUE(world.context().Get<LevelSwitches>().enableRotation);
}

TEST_F(StageBlockTest, TeleportWithABlockedExitIsPassedOnTheEntrySide) {
  Build({"##.####.##", "P......#.."});
  AddTeleport({7, 0, 0});
  AddTeleport({2, 0, 0}).exits[UtilsVorbel::RIGHT] = {7, 1, 0};
  Move(Player(), UtilsVorbel::right);
  EXPECT_EQ(PlayerAt(), glm::vec3(6, 1, 0));
  EXPECT_EQ(controller.Count("teleport"), 0);
  // Planning on from the teleport counts again, with nothing taken back.
  EXPECT_EQ(controller.Count("movements"), 2);
}

TEST_F(StageBlockTest, ArrowTurnsTheMove) {
  Build({"####|...#|...#|...#", "P..."});
  AddArrow({3, 1, 0}, UtilsVorbel::forward);
  Player().AddForce(UtilsVorbel::right);
  EXPECT_EQ(TypesOf(Player()), std::vector<T>{T::DirectionalCube}) << Describe(Player());
  Settle();
  EXPECT_EQ(PlayerAt(), glm::vec3(3, 1, 3));
  EXPECT_EQ(controller.Count("movements"), 1);
  EXPECT_EQ(sfx.played, std::vector<std::string>{"AudioEvents/MubbleMove"});
}

TEST_F(StageBlockTest, ArrowAtAWallEndsTheMoveOnTheArrow) {
  Build({"####|...#", "P...|...#"});
  AddArrow({3, 1, 0}, UtilsVorbel::forward);
  Move(Player(), UtilsVorbel::right);
  EXPECT_EQ(PlayerAt(), glm::vec3(3, 1, 0));
  EXPECT_EQ(controller.Count("movements"), 1);
}

TEST_F(StageBlockTest, ArrowPushesAPieceStandingInItsWay) {
  Build({"####|...#|...#|...#", "P...|...I"});
  AddArrow({3, 1, 0}, UtilsVorbel::forward);
  Move(Player(), UtilsVorbel::right);
  // The cube is sent on, and the player follows it one cell.
  EXPECT_EQ(Ice().transform().position(), glm::vec3(3, 1, 3));
  EXPECT_EQ(PlayerAt(), glm::vec3(3, 1, 1));
  // The push counts only if the cube could have gone the way the player came.
  EXPECT_EQ(controller.Count("iceMovements"), 0);
}

TEST_F(StageBlockTest, StalactiteAboveThePathIsACheckpoint) {
  Build({"######", "P....."});
  GameObject& stalactite = AddBlock("StalactiteCube", {3, 5, 0});
  stalactite.AddComponent<FakeStalactite>();
  Player().AddForce(UtilsVorbel::right);
  EXPECT_EQ(TypesOf(Player()), (std::vector<T>{T::StalactiteCube, T::SaveCube, T::Normal}))
      << Describe(Player());
  // It comes down to the player's level before the player gets there.
  stalactite.transform().SetPosition({3, 1.5f, 0});
  Settle();
  EXPECT_EQ(PlayerAt(), glm::vec3(2, 1, 0));
}

TEST_F(StageBlockTest, StalactiteHighAboveIsPassed) {
  Build({"######", "P....."});
  AddBlock("StalactiteCube", {3, 5, 0}).AddComponent<FakeStalactite>();
  Move(Player(), UtilsVorbel::right);
  EXPECT_EQ(PlayerAt(), glm::vec3(5, 1, 0));
  EXPECT_EQ(controller.Count("movements"), 1);
}

TEST_F(StageBlockTest, SandCubePassedOverStartsFalling) {
  Build({"##.###", "P....."});
  FakeSand& sand = AddBlock("SandCube", {2, 0, 0}).AddComponent<FakeSand>();
  Move(Player(), UtilsVorbel::right);
  EXPECT_TRUE(sand.falling);
  EXPECT_EQ(sand.writes, 1);
  EXPECT_EQ(PlayerAt(), glm::vec3(5, 1, 0));
  EXPECT_EQ(controller.Count("movements"), 1);
}

// What an arrow does when a piece in the cell it points at cannot move, and when a chain of
// moves comes back to an arrow that already sent a piece that way: every piece ends in a cell of
// its own, on the grid.
struct ArrowAt {
  glm::vec3 cell;
  glm::vec3 direction;
};

struct ArrowCase {
  std::string name;
  std::vector<std::string> layers;
  std::vector<ArrowAt> arrows;
  glm::vec3 swipe;
  glm::vec3 player;
  // Where the ice cube ends, when the stage has one.
  glm::vec3 ice;
  bool loopCutOff;
};

class ArrowEffect : public StageBlockTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowEffect, EndsWithEveryPieceInACellOfItsOwn) {
  const ArrowCase& c = GetParam();
  std::vector<std::string_view> layers(c.layers.begin(), c.layers.end());
  if (layers.size() == 2) {
    Build({layers[0], layers[1]});
  } else {
    Build({layers[0], layers[1], layers[2]});
  }
  for (const ArrowAt& a : c.arrows) {
    AddArrow(a.cell, a.direction);
  }
  Step(1);
  Player().AddForce(c.swipe);
  EXPECT_LT(Settle(), 1200) << "the move never ended";
  EXPECT_EQ(Player().transform().position(), c.player);
  if (!iceCubes.empty()) {
    EXPECT_EQ(Ice().transform().position(), c.ice);
  }
  bool warned = false;
  for (const auto& line : world.log().Captured()) {
    warned = warned || line.text.find("round for ever") != std::string::npos;
  }
  EXPECT_EQ(warned, c.loopCutOff);
}

INSTANTIATE_TEST_SUITE_P(
    Arrows, ArrowEffect,
    ::testing::Values(
        // The arrow turns the player towards an ice cube with a wall behind it: the player stops
        // on the arrow, before the cube.
        ArrowCase{"BlockedIceStopsThePlayerOnTheArrow",
                  {"###|..#|..#", "P..|..I|..#"},
                  {{{2, 1, 0}, UtilsVorbel::forward}},
                  UtilsVorbel::right,
                  {2, 1, 0},
                  {2, 1, 1},
                  false},
        ArrowCase{"ArrowsFacingEachOtherEndTheMove",
                  {"#####", "P...."},
                  {{{2, 1, 0}, UtilsVorbel::right}, {{4, 1, 0}, UtilsVorbel::left}},
                  UtilsVorbel::right,
                  {2, 1, 0},
                  {},
                  true},
        // The player and a cube bounce each other between the arrows: the chain ends too.
        ArrowCase{"APieceBetweenFacingArrowsEndsTheChain",
                  {"###|###", ".I.|..P"},
                  {{{0, 1, 0}, UtilsVorbel::right}, {{2, 1, 0}, UtilsVorbel::left}},
                  UtilsVorbel::back,
                  {2, 1, 0},
                  {1, 1, 0},
                  true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace jelly::test
