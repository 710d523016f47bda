/*
 * Places buttons, weights and stone doors on a small stage and checks how pressing a plate moves
 * the doors of its colour. A test puts a weight or an ice cube on a plate, runs the stage until it
 * settles, and reads the button, the door's position and the sounds played. Pulse buttons follow
 * the weight, latching ones hold until a restart, and switches toggle on arrival.
 */
#include <string>
#include <vector>

#include "ElevatorTestStage.h"

namespace jelly::test {
namespace {

using State = StoneDoor::E_POSITIONS;

constexpr const char* kPressed = "AudioEvents/PressurePlatePressed";
constexpr const char* kReleased = "AudioEvents/PressurePlateUnPressed";

class ButtonTest : public ElevatorStage {
 protected:
  // A door of colour 2 driven by the buttons, and one of colour 1 that no button drives.
  void Doors() {
    door = &Door({4, 0, 0}, 2);
    other = &Door({4, 0, 2}, 1);
  }
  // Moves the weight ten cells along z, which takes it off its plate at the same height.
  void Lift(GameObject& weight) { weight.transform().Translate({0, 0, 10}); }
  const glm::vec4& PlateColour(const Button& b) {
    return b.PressureBlock()->gameObject().GetComponent<MeshRenderer>()->color();
  }
  StoneDoor* door = nullptr;
  StoneDoor* other = nullptr;
};

TEST_F(ButtonTest, TwoPulseButtonsOfOneColourHoldTheDoorsUntilBothAreReleased) {
  Doors();
  Button& a = PlateAt({0, 1, 0}, 2, "Prefabs/Editor/ButtonPulse");
  Button& b = PlateAt({2, 1, 0}, 2, "Prefabs/Editor/ButtonPulse");
  GameObject& onA = Weight({0, 1, 0});
  GameObject& onB = Weight({2, 1, 0});
  Run();
  EXPECT_TRUE(a.Pressed());
  EXPECT_TRUE(b.Pressed());
  EXPECT_EQ(PlateColour(a), ColourIds::Active()[2]);
  EXPECT_THAT(At(*door), NearVec(glm::vec3(4, 1, 0)));
  EXPECT_THAT(At(*other), NearVec(glm::vec3(4, 0, 2)));

  Lift(onA);
  Run();
  EXPECT_FALSE(a.Pressed());
  EXPECT_EQ(PlateColour(a), ColourIds::Idle()[2]);
  EXPECT_THAT(At(*door), NearVec(glm::vec3(4, 1, 0))) << "still held by the other button";

  Lift(onB);
  Run();
  EXPECT_THAT(At(*door), NearVec(glm::vec3(4, 0, 0)));
  EXPECT_EQ(Played(kPressed), 2);
  EXPECT_EQ(Played(kReleased), 2);
}

TEST_F(ButtonTest, ALatchingButtonStaysPressedUntilTheLevelRestarts) {
  Doors();
  Button& button = PlateAt({0, 1, 0}, 2);
  ASSERT_EQ(button.ButtonType(), Button::EnumButtonType::BUTTON);
  // This plate never gets a weight; it is there to show that a restart plays the release of an
  // unpressed button as well.
  PlateAt({2, 1, 0}, 1);
  GameObject& weight = Weight({0, 1, 0});
  UseLevelController();
  Run();
  Lift(weight);
  Run();
  EXPECT_TRUE(button.Pressed());
  EXPECT_THAT(At(*door), NearVec(glm::vec3(4, 1, 0)));

  // Drops the press sounds and any others so far, so that the count below covers the restart
  // alone.
  sfx.played.clear();
  controller.RepeatLevel();
  EXPECT_FALSE(button.Pressed());
  // The state changes within the restart call itself, while the door's position is checked only
  // after the stage has run.
  EXPECT_EQ(door->State(), State::START);
  // Every button plays its release once, pressed or not.
  EXPECT_EQ(Played(kReleased), 2);
  Run();
  EXPECT_THAT(At(*door), NearVec(glm::vec3(4, 0, 0)));
}

TEST_F(ButtonTest, ASwitchTogglesOncePerArrival) {
  Doors();
  Button& button = PlateAt({0, 1, 0}, 2, "Prefabs/Editor/ButtonSwitch");
  GameObject& weight = Weight({0, 1, 0});
  const auto arrive = [&] {
    weight.transform().SetPosition({0, 1, 0});
    Run();
  };
  const auto leave = [&] {
    Lift(weight);
    Run();
  };
  // One entry per arrival. Leaving is checked against the same value, as only the next arrival may
  // change it.
  const std::vector<bool> expected{true, false, true};
  for (bool raised : expected) {
    arrive();
    Step(20);  // staying on it toggles nothing
    EXPECT_EQ(button.Pressed(), raised);
    EXPECT_NEAR(At(*door).y, raised ? 1.0f : 0.0f, 1e-3f);
    leave();
    EXPECT_EQ(button.Pressed(), raised);
  }
}

TEST_F(ButtonTest, AnIceCubePushedOntoThePlatePressesIt) {
  Doors();
  Button& button = PlateAt({3, 1, 0}, 2);
  // The cube starts at x = 1 and one push sends it across the free cells to x = 3, where the wall
  // at x = 4 stops it on the plate.
  Build({"#####", "PI..#"});
  Move(Player(), UtilsVorbel::right);
  Run();
  EXPECT_THAT(At(Ice()), NearVec(glm::vec3(3, 1, 0)));
  EXPECT_TRUE(button.Pressed());
  EXPECT_THAT(At(*door), NearVec(glm::vec3(4, 1, 0)));
}

TEST_F(ButtonTest, ThePlateMovesAFixedStepPerFrameAndEndsExactly) {
  Button& button = PlateAt({0, 1, 0}, 0, "Prefabs/Editor/ButtonPulse");
  Transform& plate = *button.PressureBlock();
  EXPECT_FALSE(plate.children().front()->gameObject().activeSelf()) << "the light is hidden";
  GameObject& weight = Weight({0, 1, 0});
  frameTime = 0.1f;  // the step does not follow the frame time
  Step(1);
  EXPECT_FLOAT_EQ(plate.localPosition().y, -0.01f);
  Step(10);
  // Eleven steps of 0.01 would reach -0.11, but the plate stops at -0.06. The comparison is exact,
  // so the last step has to set the end value and not leave a sum of rounded steps.
  EXPECT_EQ(plate.localPosition(), glm::vec3(0, -0.06f, 0));
  Lift(weight);
  Step(1);
  // One step up from -0.06; the way back uses the same step and also ends exactly, at 0.
  EXPECT_FLOAT_EQ(plate.localPosition().y, -0.05f);
  Step(10);
  EXPECT_EQ(plate.localPosition(), glm::vec3(0));
}

}  // namespace
}  // namespace jelly::test
