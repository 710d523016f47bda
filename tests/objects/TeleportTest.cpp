#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/TeleportGuides.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "objects/DirectionalTeleportTemplates.h"
#include "objects/TeleportFX.h"
#include "support/LevelManagerStage.h"

namespace jelly {
namespace {

using test::LevelStage;
using Types = Node::Types;

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr const char* kGuideNames[] = {"Guide_FORWARD", "Guide_RIGHT", "Guide_BACK", "Guide_LEFT"};

// Seen from the view at rest at yaw 0, the lower teleport S and the upper one T touch on the
// screen: the view runs along (1, -1, 1), and T's +x edge lies just over S.
constexpr glm::vec3 kLower{3.0f, 0.0f, 2.0f};
constexpr glm::vec3 kUpper{1.0f, 1.0f, 1.0f};

// Every exit must be `only` in direction `dir` and zero elsewhere, with the guides to match.
void ExpectExits(const TeleportFX& teleport, int dir, const glm::vec3& only) {
  for (int d = 0; d < UtilsVorbel::MAX; ++d) {
    const glm::vec3 expected = d == dir ? only : UtilsVorbel::zero;
    EXPECT_EQ(teleport.GetNeightbourPos(d), expected) << "direction " << d;
    const Transform* guide = teleport.transform().Find(kGuideNames[d]);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->gameObject().activeSelf(), expected != UtilsVorbel::zero) << "guide " << d;
  }
}

void ExpectNoExits(const TeleportFX& teleport) {
  ExpectExits(teleport, -1, {});
}

class TeleportStage : public LevelStage {
 public:
  TeleportStage() { RegisterDirectionalTeleportTemplates(world.templates()); }

  TeleportFX& Teleport(const glm::vec3& cell) {
    return *world.Instantiate("Prefabs/Editor/Teleport", cell)->GetComponent<TeleportFX>();
  }

  void View(float yaw) {
    SetViewYaw(yaw);
    TeleportGuides::UpdateAll(world);
  }

  // The distinct paths the player goes through during a move in `dir`, as node types and places.
  using Step = std::pair<Types, glm::vec3>;
  std::vector<std::vector<Step>> MoveRecording(const glm::vec3& dir) {
    std::vector<std::vector<Step>> seen;
    Player().AddForce(dir);
    for (int frame = 0; frame < 300 && Player().IsMoving(); ++frame) {
      Frame();
      std::vector<Step> now;
      for (const Node& n : Player().Path()) {
        now.emplace_back(n.Type(), n.Position());
      }
      if (!now.empty() && (seen.empty() || seen.back() != now)) {
        seen.push_back(std::move(now));
      }
    }
    return seen;
  }
};

class TeleportTest : public ::testing::Test, public TeleportStage {};

TEST(TeleportGuides, LineUpAtSeveralViewYaws) {
  struct Case {
    float yaw;
    glm::vec3 offset;  // T - S
    int sDir;          // S's exit towards T
    int tDir;          // T's exit towards S
  };
  // Each view turned by 90 degrees turns the pair with it; at 45 the view runs along (1, -1, 0).
  for (const Case& c : {Case{0.0f, {-2, 1, -1}, UtilsVorbel::LEFT, UtilsVorbel::RIGHT},
                        Case{90.0f, {-1, 1, 2}, UtilsVorbel::FORWARD, UtilsVorbel::BACK},
                        Case{180.0f, {2, 1, 1}, UtilsVorbel::RIGHT, UtilsVorbel::LEFT},
                        Case{270.0f, {1, 1, -2}, UtilsVorbel::BACK, UtilsVorbel::FORWARD},
                        Case{45.0f, {-2, 1, 0}, UtilsVorbel::LEFT, UtilsVorbel::RIGHT},
                        // At one height each side takes the other for the upper one.
                        Case{0.0f, {-1, 0, 0}, UtilsVorbel::LEFT, UtilsVorbel::RIGHT}}) {
    SCOPED_TRACE(testing::Message() << c.yaw << " " << c.offset.x << "," << c.offset.z);
    TeleportStage stage;
    TeleportFX& s = stage.Teleport(kLower);
    TeleportFX& t = stage.Teleport(kLower + c.offset);
    stage.View(c.yaw);
    ExpectExits(s, c.sDir, kLower + c.offset + kUp);
    ExpectExits(t, c.tDir, kLower + kUp);
  }
}

TEST(TeleportGuides, WhatStandsInTheSightLinesBreaksThePassage) {
  struct Case {
    const char* name;
    const char* path;
    glm::vec3 cell;
  };
  for (const Case& c : {
           Case{"a block hiding the upper edge", "Prefabs/Editor/Ground_Forest",
                kUpper + glm::vec3(-1, 2, -1)},
           Case{"a block past the upper edge", "Prefabs/Editor/Ground_Forest",
                kUpper + glm::vec3(1, 0, 0)},
           Case{"an ice cube past the upper edge, not on a teleport", "Prefabs/Editor/IceCube",
                kUpper + glm::vec3(1, 0, 0)},
       }) {
    SCOPED_TRACE(c.name);
    TeleportStage stage;
    TeleportFX& lower = stage.Teleport(kLower);
    TeleportFX& upper = stage.Teleport(kUpper);
    stage.world.Instantiate(c.path, c.cell);
    stage.View(0.0f);
    ExpectNoExits(lower);
    ExpectNoExits(upper);
  }
}

TEST_F(TeleportTest, PiecesStandingOnTheTeleportsKeepThePassage) {
  TeleportFX& lower = Teleport(kLower);
  TeleportFX& upper = Teleport(kUpper);
  world.Instantiate("Prefabs/Editor/PlayerContainer", kUpper + kUp);
  world.Instantiate("Prefabs/Editor/IceCube", kLower + kUp);
  View(0.0f);
  ExpectExits(lower, UtilsVorbel::LEFT, kUpper + kUp);
  ExpectExits(upper, UtilsVorbel::RIGHT, kLower + kUp);
}

TEST_F(TeleportTest, ATurnOfTheViewDropsThePassageAndHidesItsGuides) {
  TeleportFX& lower = Teleport(kLower);
  TeleportFX& upper = Teleport(kUpper);
  Frame();  // the level starts and works the passages out
  ExpectExits(lower, UtilsVorbel::LEFT, kUpper + kUp);
  rig->LeftRotate();
  Wait(1.0f);
  ASSERT_NEAR(rig->yaw(), 45.0f, 1e-3f);
  ExpectNoExits(lower);
  ExpectNoExits(upper);
  // A single teleport, or a stage without a view, has no passage at all.
  camera->gameObject().SetActive(false);
  View(0.0f);
  ExpectNoExits(lower);
}

// The ground of the moves: the lower teleport S at (3, 0, 2) with ground at (4, 0, 2) and
// (5, 0, 2); the upper teleport T at (1, 1, 1) with ground at (0, 1, 1). The teleports are there
// when the level starts, which works their passages out.
class TeleportMoveTest : public TeleportTest {
 protected:
  void BuildWith(std::string_view ground, std::string_view level1, std::string_view level2) {
    Teleport(kLower);
    Teleport(kUpper);
    Build({ground, level1, level2});
  }
};

TEST_F(TeleportMoveTest, AHigherExitJumpsBesideItAndSlidesOnIt) {
  BuildWith("......|......|....##", "......|#.....|.....P", "");
  const glm::vec3 exit = kUpper + kUp;
  const glm::vec3 d = UtilsVorbel::left;
  const auto seen = MoveRecording(d);
  // The jump lands beside the exit, and the slide onto it plans the rest from there.
  const std::vector<Step> jump{
      {Types::Teleport, kLower + kUp}, {Types::Normal, exit - d}, {Types::SaveCube, exit}};
  EXPECT_NE(std::find(seen.begin(), seen.end(), jump), seen.end());
  // On from the exit onto the ground beyond.
  EXPECT_EQ(Player().transform().position(), exit + d);
  EXPECT_EQ(Info().GetUsedTeleports(), 1);
}

TEST_F(TeleportMoveTest, ALowerExitStepsOnAndDropsOntoIt) {
  BuildWith("......|......|....##", "......|#.....|......", "......|P.....");
  const glm::vec3 exit = kLower + kUp;
  const glm::vec3 d = UtilsVorbel::right;
  const auto seen = MoveRecording(d);
  const std::vector<Step> jump{{Types::Teleport, kUpper + kUp + d}, {Types::SaveCube, exit}};
  EXPECT_NE(std::find(seen.begin(), seen.end(), jump), seen.end());
  // On from the exit to the end of the ground.
  EXPECT_EQ(Player().transform().position(), glm::vec3(5, 1, 2));
  EXPECT_EQ(Info().GetUsedTeleports(), 1);
}

TEST_F(TeleportMoveTest, AWallOnTheExitLetsThePieceSlideOnPast) {
  // The wall stands on T, so the view no longer sees T's edge.
  BuildWith("......|......|..#.##", "......|#.....|.....P", "......|.#....");
  EXPECT_EQ(world.Find("Teleport")->GetComponent<TeleportFX>()->GetNeightbourPos(UtilsVorbel::LEFT),
            UtilsVorbel::zero);
  MoveRecording(UtilsVorbel::left);
  EXPECT_EQ(Player().transform().position(), glm::vec3(2, 1, 2));
  EXPECT_EQ(Info().GetUsedTeleports(), 0);
}

}  // namespace
}  // namespace jelly
