/*
 * Checks that a switch toggles when the player passes through it, and that an object tied to the
 * switch slides to its far end and back. The fixture sets up a trigger and a wall linked to it,
 * and PassThrough supplies one crossing per call.
 */
#include "ElevatorTestStage.h"
#include "engine/physics/Collider.h"
#include "objects/SwitchButton.h"
#include "objects/SwitchButtonObjects.h"

namespace jelly::test {
namespace {

using SwitchState = SwitchButton::SwitchButtonState;

class SwitchButtonTest : public ElevatorStage {
 protected:
  SwitchButtonTest() {
    GameObject& trigger = world.CreateObject("Switch");
    trigger.transform().SetPosition({0, 1, 0});
    trigger.AddComponent<BoxCollider>().SetTrigger(true);
    button = &trigger.AddComponent<SwitchButton>();
    GameObject& wall = world.CreateObject("Wall");
    wall.transform().SetPosition({3, 1, 0});
    wall.AddComponent<SwitchButtonObjects>(button, glm::vec3(0, 0, 2));
    slider = &wall.transform();
  }
  // A block of this tag passes through the switch.
  void PassThrough(std::string_view tag) {
    // The block starts five cells away and is then moved onto the switch, so that it enters the
    // trigger; destroying it lets the next call count as a new crossing.
    GameObject& block = AddBlock(tag, {0, 1, 5});
    block.transform().SetPosition({0, 1, 0});
    Step(1);
    world.DestroyImmediate(block);
  }
  SwitchButton* button = nullptr;
  Transform* slider = nullptr;
};

TEST_F(SwitchButtonTest, OnlyThePlayerTogglesTheSwitch) {
  Step(1);
  EXPECT_EQ(button->State(), SwitchState::OFF);
  PassThrough("IceCube");
  EXPECT_EQ(button->State(), SwitchState::OFF);
  PassThrough("Player");
  EXPECT_EQ(button->State(), SwitchState::ON);
  PassThrough("Player");
  EXPECT_EQ(button->State(), SwitchState::OFF);
}

TEST_F(SwitchButtonTest, ObjectsSlideAFixedStepPerFrameBetweenTheirEnds) {
  Step(1);
  const float step = 2.0f * frameTime;
  PassThrough("Player");  // the switch turns on at the end of that frame
  frameTime = 0.5f;       // later frame times do not change the step
  // At a frame time of 0.5 a recomputed step would be 1.0, and two frames would already reach z =
  // 2.
  Step(2);
  EXPECT_THAT(slider->position(), NearVec(glm::vec3(3, 1, 2 * step)));
  Step(100);
  EXPECT_THAT(slider->position(), NearVec(glm::vec3(3, 1, 2)));
  PassThrough("Player");
  Step(100);
  EXPECT_THAT(slider->position(), NearVec(glm::vec3(3, 1, 0)));
}

}  // namespace
}  // namespace jelly::test
