/*
 * Plays desert levels frame by frame and checks buttons, doors and spikes through their effect on
 * each other. DesertStage registers the prefab templates, and its helpers place buttons and doors
 * on a flat floor and move ice cubes on and off the buttons. The tests then step frames and read
 * states, gem counts, positions and sounds. SpikesStage builds on it and hangs the spikes under
 * one shared container, whose SpikesContainer component drives their cycle. Gem counts are read
 * after at least one frame has run, and the cycle is started once the spikes are in the container.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EditorTextInfo.h"
#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "looks/BlockLooks.h"
#include "objects/DesertButtonTimer.h"
#include "objects/DesertDoor.h"
#include "objects/DesertSpikes.h"
#include "objects/LaserDesertTemplates.h"
#include "objects/Spikes.h"
#include "objects/SpikesContainer.h"
#include "support/StageFixture.h"

namespace jelly::test {
namespace {

using ButtonState = DesertButtonTimer::ButtonState;

// One layer of the stage: eight cells along x, with '|' between the three rows along z. It is
// built as y = 0, so things standing on it have y = 1.
constexpr const char* kDesertFloor = "########|########|########";
// Where the ice cubes wait when they press nothing.
constexpr float kAsideZ = 2.0f;

class DesertStage : public StageFixture {
 protected:
  // The templates must be registered before a helper instantiates one of the prefabs by its path.
  DesertStage() {
    RegisterLaserDesertTemplates(world.templates());
    UseLevelController();
  }

  DesertButtonTimer& PlaceButton(const glm::vec3& cell, int id = 0) {
    auto& button =
        *world.Instantiate("Prefabs/Editor/Desert_Button", cell)->GetComponent<DesertButtonTimer>();
    button.SetID(id);
    // This sets the scale of the waits below: Run(2.2f) outlasts a countdown, while Run(0.5f) and
    // Run(1.0f) end inside it.
    button.timeToDesactive = 2.0f;
    return button;
  }
  DesertDoor& PlaceDoor(const glm::vec3& cell, int id = 0) {
    auto& door = *world.Instantiate("Prefabs/Editor/Desert_Door", cell)->GetComponent<DesertDoor>();
    door.SetID(id);
    return door;
  }
  // Ice cube `i` onto the cell of `button`, or off it to the back row.
  void Press(std::size_t i, const DesertButtonTimer& button) {
    Ice(i).MoveImmediate(button.transform().position());
  }
  // The cube keeps the column of the button it leaves instead of going back to its starting cell.
  // The buttons stand in row z = 0, so row 2 is clear of them.
  void Leave(std::size_t i) {
    const glm::vec3 p = Ice(i).transform().position();
    Ice(i).MoveImmediate({p.x, p.y, kAsideZ});
  }
  // Rounds up to whole frames, so a wait is not cut short: with frames of 0.02 s, 0.05 s would
  // take 3 frames.
  void Run(float seconds) { Step(static_cast<int>(std::ceil(seconds / frameTime))); }
  // A ring is lit while its colour equals the button's first material colour. One dark ring is
  // enough for false.
  static bool RingsLit(const DesertButtonTimer& button) {
    for (const GameObject* ring : button.Levels()) {
      if (ring->GetComponent<MeshRenderer>()->color() != button.E_Mats[0]) {
        return false;
      }
    }
    return true;
  }
};

TEST_F(DesertStage, ADoorOpensOnlyWhileAllThreeButtonsAreLitTogether) {
  Build({kDesertFloor, "........|........|III....."});
  std::vector<DesertButtonTimer*> buttons;
  for (float x : {0.0f, 2.0f, 4.0f}) {
    buttons.push_back(&PlaceButton({x, 1, 0}));
  }
  PlaceButton({6, 1, 0}, 1);  // another colour counts for another door
  DesertDoor& door = PlaceDoor({7, 1, 1});
  // The door's gem count is read after a frame has run with the buttons and the door in place.
  Step(1);
  ASSERT_EQ(door.CurrentGems(), 3);

  // One after another, each countdown over before the next press: never three at once.
  for (std::size_t i = 0; i < 3; ++i) {
    Press(i, *buttons[i]);
    Step(1);
    EXPECT_EQ(door.ActiveGems(), 1);
    Leave(i);
    Run(2.2f);
    EXPECT_EQ(buttons[i]->State(), ButtonState::Stanby);
    EXPECT_EQ(door.ActiveGems(), 0) << "the countdown switched its gem off";
  }
  EXPECT_FALSE(door.Active());

  // Two counting down and the third pressed: open.
  for (std::size_t i = 0; i < 3; ++i) {
    // The first button has counted for about 1.0 s of its 2 s when the third is pressed (two waits
    // of 0.5 s and two single frames), so all three gems are lit together.
    Press(i, *buttons[i]);
    Step(1);
    Leave(i);
    Run(0.5f);
  }
  EXPECT_TRUE(door.Active());
  Run(0.6f);
  EXPECT_EQ(door.transform().position(), glm::vec3(7, 0, 1)) << "sunk one unit";

  // Locked: long after the pieces left, every button stays pressed with lit rings.
  Run(5.0f);
  for (const DesertButtonTimer* b : buttons) {
    EXPECT_EQ(b->State(), ButtonState::Fix);
    EXPECT_TRUE(RingsLit(*b));
  }
  EXPECT_EQ(sfx.played.back(), "AudioEvents/Jingle");

  // No frame runs between this message and the checks, so the reset must put the door and the
  // buttons back at once.
  world.SendMessageToLayer(Layers::kResetObjects, "ResetObject");
  EXPECT_EQ(door.transform().position(), glm::vec3(7, 1, 1));
  EXPECT_FALSE(door.Active());
  EXPECT_EQ(door.ActiveGems(), 0);
  EXPECT_EQ(buttons[0]->State(), ButtonState::Stanby);
}

TEST_F(DesertStage, APieceBackOnACountingButtonPressesItWithoutASecondGem) {
  Build({kDesertFloor, "........|........|I......."});
  DesertButtonTimer& button = PlaceButton({0, 1, 0});
  // A second button of the same colour makes the door need two gems. The single lit one therefore
  // cannot open it, which would fix the button under test.
  PlaceButton({2, 1, 0});
  DesertDoor& door = PlaceDoor({7, 1, 1});
  Step(1);
  Press(0, button);
  Step(1);
  Leave(0);
  Run(1.0f);
  EXPECT_EQ(button.State(), ButtonState::Active);
  EXPECT_FALSE(RingsLit(button)) << "the first rings have risen and gone dark";
  Press(0, button);
  Step(1);
  EXPECT_EQ(button.State(), ButtonState::Pressed);
  EXPECT_TRUE(RingsLit(button));
  EXPECT_EQ(door.ActiveGems(), 1);
  // The countdown starts afresh from here: 2.2 s later the gem is off and the rings are back at
  // the button's own position.
  Leave(0);
  Run(2.2f);
  EXPECT_EQ(door.ActiveGems(), 0);
  for (const GameObject* ring : button.Levels()) {
    EXPECT_EQ(ring->transform().position(), button.transform().position());
  }
}

// The gems a door shows follow the number of buttons of its colour, held between 1 and 5: no
// button still gives 1 gem, and 7 buttons give 5.
struct GemsCase {
  int buttons;
  int gems;
};

class DesertGems : public DesertStage, public testing::WithParamInterface<GemsCase> {};

TEST_P(DesertGems, TheDoorShowsOneToFiveGemsAndOpensWhenThatManyAreLit) {
  const GemsCase& c = GetParam();
  Build({kDesertFloor, "........|........|IIIIIII."});
  std::vector<DesertButtonTimer*> buttons;
  for (int i = 0; i < c.buttons; ++i) {
    buttons.push_back(&PlaceButton({static_cast<float>(i), 1, 0}));
  }
  DesertDoor& door = PlaceDoor({7, 1, 1});
  Step(1);
  EXPECT_EQ(door.GemsNum(), c.gems);
  for (GameObject* indicator : door.Indicators()) {
    EXPECT_EQ(indicator->GetComponentsInChildren<MeshRenderer>().size(),
              static_cast<std::size_t>(c.gems));
  }
  // Each cube stays on its button, so no countdown runs and the gems add up. With 3 gems the door
  // is shut after presses 1 and 2 and open after press 3; with 7 buttons the loop ends after the
  // fifth.
  for (int i = 0; i < c.buttons && !door.Active(); ++i) {
    Press(static_cast<std::size_t>(i), *buttons[static_cast<std::size_t>(i)]);
    Step(1);
    EXPECT_EQ(door.Active(), i + 1 >= c.gems) << "after press " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Doors, DesertGems,
                         testing::Values(GemsCase{0, 1}, GemsCase{1, 1}, GemsCase{3, 3},
                                         GemsCase{5, 5}, GemsCase{7, 5}),
                         [](const auto& info) {
                           // Gives names such as 7Buttons5Gems.
                           return std::to_string(info.param.buttons) + "Buttons" +
                                  std::to_string(info.param.gems) + "Gems";
                         });

// Records the keys the editor's status line is given.
class FakeEditor : public Component, public EditorTextInfo {
 public:
  // Stores a copy of the text, because a string_view does not own what it points to.
  void UpdateTextInfo(std::string_view key) override { keys.emplace_back(key); }
  bool UsesFrameHooks() const override { return false; }
  std::vector<std::string> keys;
};

// A button's countdown is part of the stage key only while it runs: pressed again it starts over
// once the piece leaves, and a fixed button never counts, so how long it ran before makes no
// new stage for the solver to search.
TEST_F(DesertStage, TheStageKeyHoldsACountdownOnlyWhileItRuns) {
  Build({kDesertFloor, "........|........|I......."});
  DesertButtonTimer& button = PlaceButton({0, 1, 0});
  // Uses a fresh writer for each key, so that it holds this button's values and nothing left from
  // an earlier call, and copies them out for comparison later.
  const auto keyOf = [&] {
    KeyWriter key(false);
    button.WriteKey(key);
    return std::vector<std::int32_t>(key.values().begin(), key.values().end());
  };
  Step(1);
  const auto idle = keyOf();
  Press(0, button);
  Step(1);
  const auto pressed = keyOf();
  Leave(0);
  Run(0.6f);
  const auto counting = keyOf();
  // Both samples, at about 0.6 s and 1.2 s, lie inside the 2 s countdown, so the time is all that
  // differs between them.
  Run(0.6f);
  EXPECT_NE(keyOf(), counting) << "a running countdown is part of the stage";
  Press(0, button);
  Step(1);
  ASSERT_EQ(button.State(), ButtonState::Pressed);
  EXPECT_EQ(keyOf(), pressed) << "pressed again after a while, the button is as first pressed";
  // Called directly, since this stage has no door that could open and fix the button.
  button.FixButton();
  const auto fixed = keyOf();
  for (const auto& other : {idle, pressed, counting}) {
    EXPECT_NE(fixed, other);
  }
  EXPECT_NE(idle, pressed);
  EXPECT_NE(pressed, counting);
}

TEST_F(DesertStage, ColourChangesCycleAndReportTheirEditorKeys) {
  Build({kDesertFloor});
  DesertButtonTimer& button = PlaceButton({0, 1, 0});
  DesertDoor& door = PlaceDoor({2, 1, 0});
  Step(1);
  auto& editor = world.CreateObject("EditorManager").AddComponent<FakeEditor>();
  button.SetID(4);
  // From 4, the argument -1 wraps round to 0, while the 7 given to the door below is taken as it
  // is. SetID leaves no entry in the editor's list; the three ChangeID calls leave one each.
  button.ChangeID(-1);
  door.ChangeID(-1);
  door.ChangeID(7);
  EXPECT_EQ(button.ID(), 0);
  EXPECT_EQ(door.ID(), 7);
  EXPECT_EQ(editor.keys,
            (std::vector<std::string>{"EDITOR_ACTION_TIMER_BUTTON_WHITE", "EDITOR_ACTION_DOOR_RED",
                                      "EDITOR_ACTION_DOOR_"}));
  EXPECT_EQ(door.GemsNum(), 1) << "no button of colour 7";
}

class SpikesStage : public DesertStage {
 protected:
  // Creates the container with the first spikes, so that all spikes of a stage share it. The
  // rotation (1, 0, 0, 0) is the identity, as glm takes w first.
  DesertSpikes& PlaceSpikes(const glm::vec3& cell) {
    if (container == nullptr) {
      GameObject& c = world.CreateObject("DesertSpikesContainer");
      container = &c.transform();
    }
    auto* spikes =
        world.Instantiate("Prefabs/Editor/Desert_Spikes", cell, glm::quat(1, 0, 0, 0), container)
            ->GetComponent<DesertSpikes>();
    return *spikes;
  }
  // Call PlaceSpikes first: the container pointer is null until then, and a container without
  // spikes removes itself when it gets this component.
  void StartCycle() { container->gameObject().AddComponent<SpikesContainer>(true); }
  Transform* container = nullptr;
};

TEST_F(SpikesStage, DesertSpikesKillFromRisingUntilFourTenthsAfterRetracting) {
  Build({kDesertFloor, "........|.P......|........"});
  PlaceSpikes({1, 1, 1});
  PlaceSpikes({5, 1, 1});
  StartCycle();
  // Frame by frame, when did the player die? The restart puts it back on the spikes.
  std::vector<double> deaths;
  const double start = world.time();
  // Long enough for two full cycles' deadly windows, the second ending near 6.5 s, with some time
  // after it in which a late death would show.
  while (world.time() - start < 7.3) {
    const int before = controller.repeats;
    Step(1);
    if (controller.repeats > before) {
      deaths.push_back(world.time() - start);
    }
  }
  ASSERT_FALSE(deaths.empty());
  // Each change of state waits for a frame past its time, so the windows drift by up to one
  // frame per change: 4 changes up to the end of the first window, 9 to the end of the second.
  struct Window {
    double from;
    double to;
    // Frames of delay allowed at the end of the window, one for each change of state up to then.
    int lag;
  };
  const std::vector<Window> windows{{2.0, 2.9, 4}, {5.6, 6.5, 9}};
  // The lag widens the end alone, as a late start brings no death outside the window. With frames
  // of 0.02 s the first window would end at 2.9 + 4 * 0.02 = 2.98 s.
  const auto within = [&](const Window& w, double t) {
    return t > w.from && t <= w.to + w.lag * frameTime;
  };
  for (const Window& w : windows) {
    // At sixty frames a second a window of 0.9 s has 54 frames, so more than 50 deaths means that
    // the player dies on nearly every one of them.
    EXPECT_GT(std::count_if(deaths.begin(), deaths.end(), [&](double t) { return within(w, t); }),
              50)
        << "deadly from " << w.from << " to " << w.to;
  }
  for (double t : deaths) {
    EXPECT_TRUE(within(windows[0], t) || within(windows[1], t)) << "a death at " << t << " s";
  }
  EXPECT_NE(std::find(sfx.played.begin(), sfx.played.end(), "AudioEvents/SpikesPre"),
            sfx.played.end());
  EXPECT_NE(std::find(sfx.played.begin(), sfx.played.end(), "AudioEvents/Desert_Spikes"),
            sfx.played.end());
}

TEST_F(SpikesStage, TheCycleRunsOnThroughALevelResetAndTheSpikesRiseAndSink) {
  Build({kDesertFloor});
  DesertSpikes& spikes = PlaceSpikes({1, 1, 1});
  StartCycle();
  auto& cycle = *container->gameObject().GetComponent<SpikesContainer>();
  // Just past 2.0 s, when the spikes start to rise.
  Run(2.1f);
  EXPECT_TRUE(spikes.Active());
  Step(10);
  EXPECT_EQ(spikes.Tiles()[2]->transform().localPosition(), glm::vec3(0.0f)) << "out fast";
  world.SendMessageToLayer(Layers::kResetObjects, "ResetObject");
  EXPECT_EQ(cycle.State(), SpikesContainer::States::DESACTIVE);
  // This leads to nearly 3.8 s after the start, past the retraction and well before the next rise
  // at 5.6 s. Had the reset restarted the cycle, the spikes would not follow these times.
  Run(1.5f);
  EXPECT_FALSE(spikes.Active());
  EXPECT_LT(spikes.Tiles()[2]->transform().localPosition().y, -0.3f) << "sinking slowly";
}

// How far above the floor the spikes reach: the highest point of their plates.
float Reach(const DesertSpikes& spikes) {
  float top = -1.0f;
  for (const GameObject* tile : spikes.Tiles()) {
    for (const glm::vec3& p : tile->GetComponent<MeshRenderer>()->mesh()->positions) {
      top = std::max(top, tile->transform().localPosition().y + p.y);
    }
  }
  return top;
}

// The player must read the spikes before they rise: at rest they wait under the plate in the
// floor, the warning pushes a tip out of it, and out they stand well over a jelly's base.
TEST_F(SpikesStage, TheSpikesWaitUnderTheirFloorPlateAndTheWarningShowsATip) {
  Build({kDesertFloor});
  DesertSpikes& spikes = PlaceSpikes({1, 1, 1});
  Step(1);
  ASSERT_NE(spikes.transform().Find("SpikeBed"), nullptr);
  EXPECT_LT(Reach(spikes), BlockLooks::kSpikeBedTop) << "at rest";
  // The cycle is not started here, so the spikes move by these direct calls alone. The warning
  // shows without a frame, while coming out gets 30 frames.
  spikes.PreActive();
  EXPECT_GT(Reach(spikes), BlockLooks::kSpikeBedTop + 0.04f) << "the warning";
  spikes.Activate(false);
  Step(30);
  EXPECT_GT(Reach(spikes), 0.5f) << "out";
}

TEST_F(SpikesStage, AnEmptyLevelContainerRemovesItself) {
  Build({kDesertFloor});
  GameObject& empty = world.CreateObject("DesertSpikesContainer");
  // The object can no longer be found right after this call, before any frame, so the reference
  // must not be used from here on.
  empty.AddComponent<SpikesContainer>(true);
  EXPECT_EQ(world.Find("DesertSpikesContainer"), nullptr);
}

// The flag plain picks the kind of spikes, and fixed is the value expected from SpikeFixed().
struct IceOnSpikesCase {
  const char* name;
  bool plain;
  bool fixed;
};

class IceOnSpikes : public SpikesStage, public testing::WithParamInterface<IceOnSpikesCase> {};

TEST_P(IceOnSpikes, DesertSpikesLeaveAnIceCubeAlonePlainSpikesHoldIt) {
  const IceOnSpikesCase& c = GetParam();
  Build({kDesertFloor, "........|.I......|........"});
  if (c.plain) {
    world.Instantiate("Prefabs/Editor/SpikesEditor", {1, 1, 1})->AddComponent<Spikes>();
  } else {
    PlaceSpikes({1, 1, 1});
    StartCycle();
  }
  // Covers a whole deadly window of the desert spikes, about 2.0 s to 2.9 s, so the cube has been
  // through their rise and retraction.
  Run(4.0f);
  EXPECT_EQ(Ice().SpikeFixed(), c.fixed);
  EXPECT_TRUE(Ice().gameObject().GetComponent<BoxCollider>()->enabled());
  EXPECT_EQ(controller.repeats, 0);
}

INSTANTIATE_TEST_SUITE_P(Spikes, IceOnSpikes,
                         testing::Values(IceOnSpikesCase{"Desert", false, false},
                                         IceOnSpikesCase{"Plain", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpikesStage, PlainSpikesKillAPlayerOnThem) {
  Build({kDesertFloor, "........|.P......|........"});
  world.Instantiate("Prefabs/Editor/SpikesEditor", {1, 1, 1})->AddComponent<Spikes>();
  // Plain spikes have no cycle to wait for: one frame is enough.
  Step(1);
  EXPECT_GE(controller.repeats, 1);
}

}  // namespace
}  // namespace jelly::test
