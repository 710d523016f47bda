/*
 * Drops sand cubes over ground, over other sand and over nothing, and checks where they stop, how
 * they set each other off and how often the level counts them. Each test marks a cube as falling,
 * or lets a player do it, and then steps the frames. SetFalling waits for a delay and reports to
 * the level controller, while FallImmediate does neither. The tests about counting therefore call
 * UseLevelController first.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "objects/SandCube.h"
#include "objects/SandStalactiteSnowTemplates.h"
#include "support/StageFixture.h"

namespace jelly::test {
namespace {

class SandTest : public StageFixture {
 protected:
  SandTest() { RegisterSandStalactiteSnowTemplates(world.templates()); }

  // A sand cube in its play form, as the play conversion leaves it.
  SandCube& Sand(const glm::vec3& cell) {
    return world.Instantiate("Prefabs/Editor/SandCube", cell)->AddComponent<SandCube>();
  }
  static float Height(const SandCube& sand) { return sand.transform().position().y; }
  int FallHits() const {
    // Counts landings by their sound, so a cube that stops without one adds nothing.
    return static_cast<int>(std::count(sfx.played.begin(), sfx.played.end(), SandCube::kFallHitFx));
  }
};

TEST_F(SandTest, FallsAfterItsDelayAndLandsOnTopOfTheGround) {
  Build({"#"});
  SandCube& sand = Sand({0, 3, 0});
  sand.SetFalling(true);
  Step(5);  // 0.083 s: still waiting
  EXPECT_FLOAT_EQ(Height(sand), 3.0f);
  // Two seconds, ample for the rest of the delay and the two units of fall.
  Step(120);
  EXPECT_FALSE(sand.Falling());
  // The ground block is at y = 0, so the cube rests exactly one cell higher.
  EXPECT_EQ(sand.transform().position(), glm::vec3(0, 1, 0));
  EXPECT_EQ(FallHits(), 1);

  sand.ResetObject();
  EXPECT_EQ(sand.transform().position(), glm::vec3(0, 3, 0));
  EXPECT_FALSE(sand.Falling());
}

TEST_F(SandTest, WithNothingBelowItStopsJustUnderMinusThirty) {
  SandCube& sand = Sand({0, 0, 0});
  sand.SetFalling(true);
  Step(600);
  EXPECT_FALSE(sand.Falling());
  const float y = Height(sand);
  EXPECT_LT(y, SandCube::kLowest);
  // The check for the lower limit comes once a frame, so the cube may overshoot by up to one
  // frame's travel, velocity times frame time, plus a little rounding.
  EXPECT_GT(y, SandCube::kLowest - SandCube::velocity * frameTime - 1e-4f);
  // Having stopped, it has to stay at that height.
  Step(10);
  EXPECT_FLOAT_EQ(Height(sand), y);
  EXPECT_EQ(FallHits(), 0);
}

TEST_F(SandTest, AColumnOverAHoleCollapsesFromTheTopDown) {
  UseLevelController();
  // Listed from the bottom up, so index 2 is the top cube.
  std::vector<SandCube*> column{&Sand({0, 0, 0}), &Sand({0, 1, 0}), &Sand({0, 2, 0})};
  column[2]->SetFalling(true);
  int frames = 0;
  // Ends on the very frame the middle cube starts, the only moment to see that the bottom one is
  // still at rest.
  while (!column[1]->Falling() && frames < 60) {
    Step();
    ++frames;
  }
  ASSERT_TRUE(column[1]->Falling()) << "the top cube never set off the one below";
  EXPECT_FALSE(column[0]->Falling()) << "the bottom one goes only when the middle one meets it";
  Step(900);
  for (const SandCube* sand : column) {
    EXPECT_FALSE(sand->Falling());
    EXPECT_LT(Height(*sand), SandCube::kLowest);
  }
  // Only the cube a piece set falling counts; the ones it pushed did not.
  EXPECT_EQ(controller.Count("sand"), 1);
}

TEST_F(SandTest, AFallingCubeLandsOnRestingSandAfterPushingItDown) {
  Build({"#"});
  SandCube& below = Sand({0, 1, 0});
  SandCube& above = Sand({0, 3, 0});
  above.SetFalling(true);
  Step(240);
  // The lower cube is pushed but has ground right under it, so it stays at y = 1 and the upper one
  // comes to rest on it at y = 2.
  EXPECT_EQ(below.transform().position(), glm::vec3(0, 1, 0));
  EXPECT_EQ(above.transform().position(), glm::vec3(0, 2, 0));
  EXPECT_FALSE(above.Falling());
  EXPECT_FALSE(below.Falling());
}

TEST_F(SandTest, WritingFallingAgainRestartsTheDelayAndCountsAgain) {
  UseLevelController();
  SandCube& sand = Sand({0, 0, 0});
  sand.SetFalling(true);
  Step(5);
  sand.SetFalling(true);
  // Ten frames after the first write but only five after the second. The delay ends between five
  // and eight frames, so without the restart the cube would already have dropped.
  Step(5);
  EXPECT_FLOAT_EQ(Height(sand), 0.0f) << "the second write gave it the whole delay again";
  Step(3);
  EXPECT_LT(Height(sand), 0.0f);
  EXPECT_EQ(controller.Count("sand"), 2);
  // Any value counts, stopping it too.
  sand.SetFalling(false);
  // The two earlier writes plus this one.
  EXPECT_EQ(controller.Count("sand"), 3);
  const float y = Height(sand);
  Step(5);
  EXPECT_FLOAT_EQ(Height(sand), y);
}

TEST_F(SandTest, FallImmediateDropsOnTheNextFrameWithoutCounting) {
  UseLevelController();
  SandCube& sand = Sand({0, 0, 0});
  // Starts the drop without the delay, so a single frame is enough to see it.
  sand.FallImmediate(true);
  Step();
  EXPECT_LT(Height(sand), 0.0f);
  EXPECT_EQ(controller.Count("sand"), 0);
}

TEST_F(SandTest, APlayerPassingOverSandSetsItFalling) {
  UseLevelController();
  // The gap in the floor at x = 1 is filled by the sand. The wall at x = 4 ends the slide at x =
  // 3, so the player crosses the sand and does not stop on it.
  Build({"#.###", "P...#"});
  SandCube& sand = Sand({1, 0, 0});
  Move(Player(), UtilsVorbel::right);
  EXPECT_EQ(controller.Count("sand"), 1);
  Step(600);
  EXPECT_LT(Height(sand), SandCube::kLowest);
}

}  // namespace
}  // namespace jelly::test
