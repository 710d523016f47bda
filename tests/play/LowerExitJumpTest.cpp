// A jump through a teleport to a lower exit keeps the view still while it lasts, and gives the
// view back when it ends, however it ends.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/LevelSwitches.h"
#include "core/PlayerMovementManager.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "play/HeadlessRun.h"

namespace jelly::test {
namespace {

// A raised strip ending in a teleport that the starting view lines up with a lower one, whose
// exit leads on along a floor.
std::string Stage(bool iceAfterTheExit) {
  std::string text;
  const auto add = [&text](const std::string& record) {
    text += (text.empty() ? "" : "$") + record;
  };
  const auto ground = [&add](int x, int y, int z) {
    add("Prefabs/Editor/Ground_Forest%TRANSLATE," + std::to_string(x) + "," + std::to_string(y) +
        "," + std::to_string(z) + "/ROTATION,0,0,0/PARENT,GroundContainer");
  };
  ground(3, 4, 5);
  ground(4, 4, 5);
  add("Prefabs/Editor/Teleport%TRANSLATE,5,4,5/ROTATION,0,0,0");
  add("Prefabs/Editor/Teleport%TRANSLATE,7,3,6/ROTATION,0,0,0");
  for (int x = 8; x <= 11; ++x) {
    ground(x, 3, 6);
  }
  add("Prefabs/Editor/PlayerContainer%TRANSLATE,3,5,5/");
  if (iceAfterTheExit) {
    add("Prefabs/Editor/IceCube%TRANSLATE,8,4,6/ROTATION,0,0,0");
  }
  return text;
}

struct JumpCase {
  std::string name;
  bool iceAfterTheExit;
  float playerEndsAtX;
};

class LowerExitJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(LowerExitJump, TheViewMayTurnAgainOnceTheJumpEnds) {
  HeadlessRun run;
  std::string error;
  ASSERT_TRUE(run.Load(Stage(GetParam().iceAfterTheExit), std::nullopt, error)) << error;
  run.Run(*HeadlessScript::Parse("swipe R", error));
  const auto* player = run.world().FindObjectOfType<PlayerMovementManager>();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->IsMoving());
  EXPECT_FLOAT_EQ(player->transform().position().x, GetParam().playerEndsAtX);
  EXPECT_FLOAT_EQ(player->transform().position().y, 4.0f) << "it went through the teleport";
  EXPECT_TRUE(run.world().context().Get<LevelSwitches>().enableRotation);
}

INSTANTIATE_TEST_SUITE_P(Jumps, LowerExitJump,
                         ::testing::Values(JumpCase{"RunsItsCourse", false, 11.0f},
                                           JumpCase{"CutShortByAnIceCube", true, 7.0f}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace jelly::test
