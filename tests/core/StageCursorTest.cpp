#include "core/StageCursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LevelManagerFakes.h"
#include "core/SfxPlayer.h"
#include "engine/GameObject.h"
#include "support/LevelManagerStage.h"

namespace jelly::test {
namespace {

constexpr glm::vec2 kScreenRight{1, 0};
constexpr glm::vec2 kScreenLeft{-1, 0};
constexpr glm::vec2 kScreenUp{0, 1};
constexpr glm::vec2 kScreenDown{0, -1};

// A floor with the player in its middle and blocks a tap acts on around it, seen along +z: the
// screen's right is +x and its up is +z.
class StageCursorTest : public testing::Test, public LevelStage {
 protected:
  StageCursorTest() : LevelStage({3, 1, 3}) {}

  void SetUp() override {
    Build({"#######|#######|#######|#######|#######|#######|#######",
           "M......|.......|.......|...P.MM|.......|.......|......."});
    AddBlock("DirectionalCube", {3, 1, 6}).SetName("Arrow");
    AddBlock("MubbleLaser", {1, 1, 4}).SetName("Laser");
    for (GameObject* block : world.FindGameObjectsWithTag("MobileCube")) {
      block->AddComponent<FakeElevator>();
      const glm::vec3 at = block->transform().position();
      block->SetName(at == glm::vec3(0, 1, 0)   ? "Corner"
                     : at == glm::vec3(5, 1, 3) ? "Near"
                                                : "Far");
    }
    SetViewYaw(315.0f);
    cursor = &level->gameObject().AddComponent<StageCursor>();
    Wait(0.1f);
  }

  GameObject* Block(std::string_view name) {
    for (GameObject* block : StageCursor::Tappable(world)) {
      if (block->name() == name) {
        return block;
      }
    }
    return nullptr;
  }
  glm::vec2 ScreenOf(const GameObject& block) const {
    return glm::vec2(camera->WorldToScreenPoint(StageCursor::CentreOf(block)));
  }
  void Stick(glm::vec2 lean, const KeyState& keys = {}) {
    InputFrame& frame = InputManager::Connect(world);
    frame.gamepad.present = true;
    frame.gamepad.rightStick = lean;
    frame.keys = keys;
    world.Step(frameTime);
  }
  // Pushes the stick out that way for a frame and lets it go.
  void Flick(glm::vec2 direction) {
    Stick(direction);
    Stick({0, 0});
  }

  StageCursor* cursor = nullptr;
};

TEST_F(StageCursorTest, TheStickLeadsToTheNearestBlockAheadOnTheScreen) {
  struct Case {
    const char* from;  // nullptr: the player
    glm::vec2 direction;
    const char* next;  // nullptr: none
  };
  const Case cases[] = {
      {nullptr, kScreenRight, "Near"},  // the nearer of two in a row
      {"Near", kScreenRight, "Far"},
      {"Far", kScreenRight, nullptr},  // nothing further that way
      {nullptr, kScreenUp, "Arrow"},   // the laser lies too far to the side
      {nullptr, kScreenLeft, "Laser"},
      {nullptr, kScreenDown, "Corner"},
      {"Near", kScreenLeft + kScreenUp, "Arrow"},
      // The arrow lies a little up, the near elevator a little down but further along.
      {"Laser", kScreenRight, "Arrow"},
      // Both as far to the side; the laser is nearer ahead.
      {"Arrow", kScreenDown, "Laser"},
      {"Corner", kScreenUp, "Laser"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.from ? c.from : "player") << " towards " << c.direction.x
                                    << "," << c.direction.y);
    const glm::vec2 from =
        c.from != nullptr ? ScreenOf(*Block(c.from)) : ScreenOf(Player().gameObject());
    const GameObject* next =
        StageCursor::NextTarget(*camera, from, c.direction, StageCursor::Tappable(world));
    EXPECT_EQ(next != nullptr ? next->name() : "none", c.next != nullptr ? c.next : "none");
  }
}

TEST_F(StageCursorTest, PlayersAreTappableOnlyOnACoopStage) {
  const auto players = [this] {
    int n = 0;
    for (const GameObject* block : StageCursor::Tappable(world)) {
      n += block->CompareTag("Player") ? 1 : 0;
    }
    return n;
  };
  EXPECT_EQ(StageCursor::Tappable(world).size(), 5u);
  EXPECT_EQ(players(), 0);
  world.Instantiate("Prefabs/Editor/PlayerCoop", glm::vec3(5, 1, 5));
  EXPECT_EQ(players(), 2);
}

TEST_F(StageCursorTest, FlicksMoveItAHeldStickRepeatsAndATouchPutsItAway) {
  const auto ticks = [this] {
    return std::count(sfx.played.begin(), sfx.played.end(), kFocusMoveSound);
  };
  EXPECT_EQ(cursor->target(), nullptr);
  Stick({0.5f, 0.0f});
  EXPECT_EQ(cursor->target(), nullptr) << "a lean short of the push moves nothing";
  Flick(kScreenRight);
  EXPECT_EQ(cursor->target(), Block("Near"));
  Flick(kScreenRight);
  EXPECT_EQ(cursor->target(), Block("Far"));
  EXPECT_EQ(ticks(), 2) << "each move ticks";
  Flick(kScreenRight);
  EXPECT_EQ(cursor->target(), Block("Far")) << "it stays at the last block";
  EXPECT_EQ(ticks(), 2) << "and staying is silent";

  // Held out to the left: once at once, again after the delay.
  Stick(kScreenLeft);
  EXPECT_EQ(cursor->target(), Block("Near"));
  for (float t = 0.0f; t < StageCursor::kRepeatDelay - 2 * frameTime; t += frameTime) {
    Stick(kScreenLeft * 0.5f);  // leaning less, but not back at rest
  }
  EXPECT_EQ(cursor->target(), Block("Near"));
  Stick(kScreenLeft);
  Stick(kScreenLeft);
  Stick(kScreenLeft);
  EXPECT_EQ(cursor->target()->name(), "Laser");
  Stick({0, 0});

  Frame({Began({10, 10})});
  EXPECT_EQ(cursor->target(), nullptr);
  Frame({Ended({10, 10})});
}

TEST_F(StageCursorTest, APushWithNothingThatWayStillShowsItOnTheNearestBlock) {
  // In the top right corner, with every block to the left or below.
  Player().transform().SetPosition({6, 1, 6});
  ASSERT_EQ(StageCursor::NextTarget(*camera, ScreenOf(Player().gameObject()), kScreenRight,
                                    StageCursor::Tappable(world)),
            nullptr);
  Flick(kScreenRight);
  EXPECT_EQ(cursor->target(), Block("Far"));
}

TEST_F(StageCursorTest, ATapsTheBlockUnderItOnlyWhileTheLevelTakesTaps) {
  Flick(kScreenRight);
  ASSERT_EQ(cursor->target(), Block("Near"));
  KeyState enter;
  enter.pressed[static_cast<std::size_t>(Key::Enter)] = true;
  Stick({0, 0}, enter);
  EXPECT_EQ(Block("Near")->GetComponent<FakeElevator>()->changes, 1);
  EXPECT_EQ(Info().elevatorInteractionCount, 1);

  LevelManager::SetEnableMobileCubes(world, false);
  Stick({0, 0}, enter);
  EXPECT_EQ(Block("Near")->GetComponent<FakeElevator>()->changes, 1);
  LevelManager::SetEnableMobileCubes(world, true);
  level->PlayerEnd("Editor");
  Stick({0, 0}, enter);
  EXPECT_EQ(Block("Near")->GetComponent<FakeElevator>()->changes, 1);
}

}  // namespace
}  // namespace jelly::test
