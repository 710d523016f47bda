/*
 * Drives a level controller through a simulated stage with swipes, keys and taps, and checks what
 * the player, camera, counters and fake services show afterwards. A test first draws a stage from
 * text layers, then feeds input, lets frames pass with Settle, Wait or Frames, and only then reads
 * the result. Services and clips that the controller needs at its start have to be set before the
 * stage is built; components on stage blocks can only be added after it. Table tests make a new
 * LevelStage for each row where one row's moves could disturb the next.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LevelManagerFakes.h"
#include "core/LaserSwitch.h"
#include "core/LevelServices.h"
#include "core/PlayServices.h"
#include "core/SceneLoader.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Silhouette.h"
#include "support/LevelManagerStage.h"

namespace jelly::test {
namespace {

using State = LevelManager::State;

// Swipes along the screen diagonals, the way the stage lies in the default view.
constexpr glm::vec2 kUpLeft{-100.0f, 100.0f};
constexpr glm::vec2 kUpRight{100.0f, 100.0f};
constexpr glm::vec2 kDownRight{100.0f, -100.0f};
constexpr glm::vec2 kDownLeft{-100.0f, -100.0f};

// A walled 3 x 3 room with the player in its middle: every move goes one cell.
void BuildRoom(LevelStage& s) {
  // The first string is the floor at y = 0 and the second the layer the player moves in at y = 1.
  // Within a layer the rows run along z and the characters along x, so the P in row 2, column 2
  // starts at {2, 1, 2}, which kRoomStart must match.
  s.Build({"#####|#####|#####|#####|#####", "#####|#...#|#.P.#|#...#|#####"});
}
constexpr glm::vec3 kRoomStart{2, 1, 2};

// Counts entries that equal the whole event name. Tests compare two counts or expect an exact
// number, so a sound played once too often fails as well as a missing one.
int Played(const LevelStage& s, std::string_view event) {
  return static_cast<int>(std::count(s.sfx.played.begin(), s.sfx.played.end(), event));
}

// Being a LevelStage itself, the fixture gives each TEST_F a new stage and lets the body use
// world, level and the input helpers without a prefix.
class LevelManagerTest : public testing::Test, public LevelStage {};

// ---------------------------------------------------------------------------------------------
// Swipes.

TEST(LevelManagerSwipeGate, AcceptsASwipeOnlyWhenEveryGateIsOpen) {
  struct Case {
    const char* name;
    std::function<void(LevelStage&)> before;
    bool accepted;
  };
  const Case cases[] = {
      {"an idle level", [](LevelStage&) {}, true},
      {"just after an accepted swipe",
       [](LevelStage& s) {
         s.Swipe(kUpRight);
         s.Settle();
       },
       false},
      {"0.6 s after an accepted swipe",
       [](LevelStage& s) {
         s.Swipe(kUpRight);
         // The interval is counted from the accepted swipe, and 0.6 s lies beyond its half second.
         // The row above only waits for the player to rest, which in this room happens well before
         // that.
         s.Wait(0.6f);
       },
       true},
      {"the intro panel before its second stage",
       [](LevelStage& s) { s.world.CreateObject("StartPanel").AddComponent<FakeIntroPanel>(); },
       false},
      {"the intro panel in its second stage",
       [](LevelStage& s) {
         s.world.CreateObject("StartPanel").AddComponent<FakeIntroPanel>().second = true;
       },
       true},
      {"an intro panel under test play",
       [](LevelStage& s) {
         s.world.CreateObject("StartPanel").AddComponent<FakeIntroPanel>();
         s.world.context().Get<LevelServices>().editorPresent = true;
       },
       true},
      {"the player growing in",
       [](LevelStage& s) { s.world.SendMessage(s.Player().gameObject(), "ResetObject"); }, false},
      {"the player moving", [](LevelStage& s) { s.Player().AddForce(UtilsVorbel::left); }, false},
      {"the level ended", [](LevelStage& s) { s.level->PlayerEnd("Editor"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new stage for each row keeps the swipe interval, an ended level or an intro panel from
    // reaching the next row.
    auto s = std::make_unique<LevelStage>();
    BuildRoom(*s);
    c.before(*s);
    // Taken after the preparation, because some rows already make a move there and its sound must
    // not pass for the one under test.
    const int before = Played(*s, "AudioEvents/MubbleMove");
    s->Swipe(kUpLeft);
    const bool accepted = Played(*s, "AudioEvents/MubbleMove") > before;
    EXPECT_EQ(accepted, c.accepted);
    // Sound and motion have to agree. The direction is needed as well: in the row with a moving
    // player IsMoving is true although the swipe was refused, but the path still points left and
    // not forward.
    EXPECT_EQ(accepted,
              s->Player().IsMoving() && s->Player().PathDirection() == UtilsVorbel::forward);
  }
}

TEST(LevelManagerSwipeGate, HalfASecondItselfIsStillTooSoon) {
  // Eighths of a second add up exactly, so the second swipe ends 0.5 s or 0.625 s later.
  for (int extraFrames : {0, 1}) {
    SCOPED_TRACE(testing::Message() << extraFrames << " extra frames");
    LevelStage s;
    s.frameTime = 0.125f;
    BuildRoom(s);
    s.Swipe(kUpLeft);
    s.Frames(1 + extraFrames);
    // A player still on its way would refuse the second swipe for another reason, and the test
    // would then say nothing about the interval.
    ASSERT_FALSE(s.Player().IsMoving());
    s.Swipe(kDownRight);
    // The limit itself is refused: 4 frames of 0.125 s make exactly 0.5 s and the player stays,
    // while 5 frames make 0.625 s and it moves.
    EXPECT_EQ(s.Player().IsMoving(), extraFrames == 1);
  }
}

TEST(LevelManagerSwipes, AreReadInTheCamerasView) {
  struct Case {
    float yaw;
    glm::vec2 swipe;
    glm::vec3 dir;
  };
  // Each quarter turn of the view moves the result one step along forward, right, back, left. A
  // down-left swipe is left at yaw 0, so three steps on, at 270, it is back. At yaw 45 a straight
  // upward swipe, which lay between forward and right at yaw 0, points exactly to the right.
  const Case cases[] = {
      {0, kUpLeft, UtilsVorbel::forward},  {0, kUpRight, UtilsVorbel::right},
      {0, kDownRight, UtilsVorbel::back},  {0, kDownLeft, UtilsVorbel::left},
      {90, kUpLeft, UtilsVorbel::right},   {90, kUpRight, UtilsVorbel::back},
      {45, {0, 100}, UtilsVorbel::right},  {180, kUpLeft, UtilsVorbel::back},
      {270, kDownLeft, UtilsVorbel::back},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "yaw " << c.yaw << " swipe " << c.swipe.x << "," << c.swipe.y);
    LevelStage s;
    BuildRoom(s);
    s.SetViewYaw(c.yaw);
    s.Swipe(c.swipe);
    s.Settle();
    EXPECT_EQ(s.Player().PathDirection(), c.dir);
    // The neighbouring cell in that direction is the last free one, so the end position proves the
    // direction independently of PathDirection.
    EXPECT_EQ(s.Player().transform().position(), kRoomStart + c.dir);
  }
}

// At the diagonal views a straight swipe lies exactly between two world axes: the tie goes to
// x, whatever the swipe's length (the camera's rounding once chose by it, so a plain sideways
// drag in the window went the other way, into the void, and was lost).
TEST(LevelManagerSwipes, AStraightSwipeAtADiagonalViewTiesToXAtEveryLength) {
  struct Case {
    float yaw;
    glm::vec2 along;
    glm::vec3 dir;
  };
  // At yaw 0 the screen's right lies between world right and back, and x wins, giving right. At
  // yaw 90 it lies between back and left, so the same swipe gives left.
  const Case cases[] = {
      {0, {1, 0}, UtilsVorbel::right},   {0, {0, 1}, UtilsVorbel::right},
      {0, {-1, 0}, UtilsVorbel::left},   {0, {0, -1}, UtilsVorbel::left},
      {90, {1, 0}, UtilsVorbel::left},   {90, {0, 1}, UtilsVorbel::right},
      {90, {-1, 0}, UtilsVorbel::right}, {90, {0, -1}, UtilsVorbel::left},
  };
  for (const Case& c : cases) {
    for (float length : {61.0f, 160.0f, 200.0f, 430.0f}) {
      SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " swipe " << c.along.x * length << ","
                                      << c.along.y * length);
      LevelStage s;
      BuildRoom(s);
      s.SetViewYaw(c.yaw);
      s.Swipe(c.along * length, {500, 250});
      s.Settle();
      EXPECT_EQ(s.Player().transform().position(), kRoomStart + c.dir);
    }
  }
}

TEST(LevelManagerKeys, ArrowsSwipeAlongTheScreenAsTheViewTurns) {
  struct Case {
    float yaw;
    Key key;
    glm::vec3 dir;
  };
  // An arrow stands for a diagonal swipe, not a straight one: Up gives what kUpLeft gives and
  // Right what kUpRight gives, at both yaws. That keeps the keys clear of the tie between two
  // axes.
  const Case cases[] = {
      {0, Key::Up, UtilsVorbel::forward}, {0, Key::Right, UtilsVorbel::right},
      {0, Key::Down, UtilsVorbel::back},  {0, Key::Left, UtilsVorbel::left},
      {90, Key::Up, UtilsVorbel::right},  {90, Key::Right, UtilsVorbel::back},
      {90, Key::Down, UtilsVorbel::left}, {90, Key::Left, UtilsVorbel::forward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " key " << static_cast<int>(c.key));
    LevelStage s;
    BuildRoom(s);
    s.SetViewYaw(c.yaw);
    s.Press(c.key);
    s.Settle();
    EXPECT_EQ(s.Player().transform().position(), kRoomStart + c.dir);
    EXPECT_EQ(s.Info().movementsCount, 1);
  }
}

// A hall nine cells long, so that a slide along it outlasts the swipe interval.
void BuildHall(LevelStage& s) {
  // From x = 5 the player slides four cells to x = 9. At about a seventh of a second for a cell
  // that is some 0.57 s, just over the half second between swipes.
  s.Build({"###########|###########|###########", "###########|#....P....#|###########"});
}
constexpr glm::vec3 kHallStart{5, 1, 1};

TEST(LevelManagerKeys, AnArrowPressedTooEarlyIsPlayedOnceThePlayerRests) {
  struct Case {
    const char* name;
    bool hall;
    // Frames between the first move's start and the arrow.
    int framesAfterStart;
    float endX;
  };
  // At 60 frames a second, 5 frames are 0.08 s, in the middle of the slide, and 20 frames are 0.33
  // s, after the one-cell move but before the half second is over. Both rows end at x = 1: the
  // hall from x = 9, and the room from x = 3 across its middle.
  const Case cases[] = {
      {"while the move runs", true, 5, 1},
      // One cell takes a seventh of a second: at rest again, but within the interval.
      {"after the move, within the interval", false, 20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelStage s;
    if (c.hall) {
      BuildHall(s);
    } else {
      BuildRoom(s);
    }
    s.Press(Key::Right);
    ASSERT_TRUE(s.Player().IsMoving());
    const double firstStart = s.world.time();
    s.Frames(c.framesAfterStart);
    s.Press(Key::Left);
    // Asserted and not just expected, because the next line reads through the optional and an
    // empty one must end the test first.
    ASSERT_TRUE(s.level->RememberedMove().has_value());
    EXPECT_EQ(*s.level->RememberedMove(), UtilsVorbel::left);
    // It waits for the first move to end and for the interval to pass.
    double rested = -1.0;
    double started = -1.0;
    // 240 frames are four seconds, so a remembered move that never starts ends the loop and fails
    // below instead of hanging.
    for (int frame = 0; frame < 240 && started < 0.0; ++frame) {
      s.Frame();
      const bool left = s.Player().PathDirection() == UtilsVorbel::left;
      // The player can come to rest and set off again within one frame, and then no frame shows it
      // still. Seeing it already on the leftward path counts as having rested, so rested is set no
      // later than started.
      if (rested < 0.0 && (!s.Player().IsMoving() || left)) {
        rested = s.world.time();
      }
      if (s.Player().IsMoving() && left) {
        started = s.world.time();
      }
    }
    ASSERT_GT(started, 0.0) << "never played";
    EXPECT_GE(started, rested);
    EXPECT_GT(started - firstStart, LevelManager::kSwipeInterval);
    // Whichever of the two conditions is met last decides the start, and the move has to follow it
    // within 0.05 s, three frames. Together with the two checks above this bounds the start from
    // both sides.
    EXPECT_LT(started - std::max(rested, firstStart + LevelManager::kSwipeInterval), 0.05);
    EXPECT_FALSE(s.level->RememberedMove().has_value());
    s.Settle();
    EXPECT_EQ(s.Info().movementsCount, 2);
    EXPECT_EQ(s.Player().transform().position().x, c.endX);
  }
}

TEST(LevelManagerKeys, OnlyTheLatestArrowIsRememberedAndSwipesAreNot) {
  LevelStage s;
  BuildHall(s);
  s.Press(Key::Right);
  s.Frames(3);
  s.Press(Key::Up);
  s.Press(Key::Left);
  // Up was pressed first and was replaced, so there is one place to remember a move and not a
  // queue.
  EXPECT_EQ(*s.level->RememberedMove(), UtilsVorbel::left) << "the latest arrow";
  s.Settle();
  s.Wait(0.6f);
  EXPECT_EQ(s.Player().transform().position(), glm::vec3(1, 1, 1));
  EXPECT_EQ(s.Info().movementsCount, 2) << "one remembered move, not two";

  // A touch swipe made too early is dropped as it always was.
  s.Press(Key::Right);
  s.Frames(3);
  s.Swipe(kDownLeft);
  EXPECT_FALSE(s.level->RememberedMove().has_value());
  s.Settle();
  s.Wait(0.6f);
  // From x = 1 the slide to the right ends at x = 9. A remembered swipe to the left would have
  // taken the player back again and made the count 4.
  EXPECT_EQ(s.Player().transform().position(), glm::vec3(9, 1, 1));
  EXPECT_EQ(s.Info().movementsCount, 3);
}

TEST_F(LevelManagerTest, ArrowsRefusedByTheIntroOrARestartAreForgotten) {
  BuildHall(*this);
  FakeIntroPanel& panel = world.CreateObject("StartPanel").AddComponent<FakeIntroPanel>();
  Press(Key::Left);
  EXPECT_FALSE(level->RememberedMove().has_value()) << "pressed before the view opened";
  panel.second = true;
  // Half a second with the gate open gives a wrongly kept arrow the chance to show itself as a
  // move.
  Frames(30);
  EXPECT_FALSE(Player().IsMoving());

  Press(Key::Right);
  Frames(3);
  Press(Key::Left);
  ASSERT_TRUE(level->RememberedMove().has_value());
  Press(Key::R);
  EXPECT_FALSE(level->RememberedMove().has_value()) << "a restart forgets it";
  Settle();
  Wait(1.0f);
  // The restart sets the count to zero, and it stays there through the second that follows only if
  // the remembered Left is not played afterwards.
  EXPECT_EQ(Info().movementsCount, 0);
}

TEST_F(LevelManagerTest, QAndETurnTheViewAndRRestarts) {
  BuildRoom(*this);
  Press(Key::Q);
  EXPECT_TRUE(rig->controlCamera());
  EXPECT_EQ(rig->currentPosY(), 45.0f);
  Wait(0.5f);
  Press(Key::E);
  EXPECT_EQ(rig->currentPosY(), 0.0f);
  // Turns are counted, not the resulting angle: 45 degrees one way and back again leaves the view
  // at 0 and the counter at 2.
  EXPECT_EQ(Info().cameraMovementsCount, 2);
  Wait(0.5f);

  Press(Key::R);
  EXPECT_EQ(Info().timesReset, 1);
  EXPECT_EQ(Info().cameraMovementsCount, 0);
  // State() is the stage's method and State::INTRO the alias from the top of the file. They can
  // stand side by side because name lookup before :: passes over functions.
  EXPECT_EQ(State(), State::INTRO);
}

// ---------------------------------------------------------------------------------------------
// Camera turns.

TEST_F(LevelManagerTest, ADragFromTheTurnButtonTurnsTheViewUntilReleased) {
  BuildRoom(*this);
  const glm::vec2 button{900, 60};
  rig->SetRotationButton({button, {80, 80}, true});
  Frame({Began(button)});
  EXPECT_EQ(State(), State::CAMERA_ROTATE);
  EXPECT_TRUE(level->CtrlRotation());
  Frame({Moved(button + glm::vec2(60, 0), {60, 0})});
  EXPECT_EQ(State(), State::CAMERA_ROTATE);
  // The view follows the finger at half a degree for each unit of drag: 60 units give 30 degrees.
  EXPECT_NEAR(rig->yaw(), 30.0f, 1e-3f);
  Frame({Ended(button + glm::vec2(60, 0))});
  // The return to IDLE is read one frame after the release. The rig then holds 45, a whole step,
  // although the drag stopped at 30.
  Frame();
  EXPECT_EQ(State(), State::IDLE);
  EXPECT_FALSE(level->CtrlRotation());
  EXPECT_EQ(rig->currentPosY(), 45.0f);
  EXPECT_EQ(Info().cameraMovementsCount, 1);
}

TEST_F(LevelManagerTest, NoCameraTurnWhileRotationIsSwitchedOff) {
  BuildRoom(*this);
  LevelManager::SetEnableRotation(world, false);
  const glm::vec2 button{900, 60};
  rig->SetRotationButton({button, {80, 80}, true});
  // Both ways to turn are tried, the button drag and the Q key, so the switch has to block each of
  // them.
  Frame({Began(button)});
  Press(Key::Q);
  EXPECT_EQ(State(), State::IDLE);
  EXPECT_FALSE(rig->controlCamera());
  EXPECT_EQ(Info().cameraMovementsCount, 0);
}

// ---------------------------------------------------------------------------------------------
// Counters.

TEST(LevelInfoKeys, ChangeTheirCounterOrSetTheirFlag) {
  struct Case {
    const char* key;
    std::function<float(const LevelInfo&)> read;
    float plus;
    float minus;
  };
  // Counters start at 0 and may go below it, so a subtraction on a new LevelInfo reads -1. The two
  // flags ignore the second argument: gem and goal become true either way, hence 1 in both
  // columns.
  const Case cases[] = {
      {"movements", [](const LevelInfo& i) { return i.GetLevelMovements(); }, 1, -1},
      {"camera", [](const LevelInfo& i) { return i.GetCameraMovements(); }, 1, -1},
      {"teleport", [](const LevelInfo& i) { return i.GetUsedTeleports(); }, 1, -1},
      {"iceMovements", [](const LevelInfo& i) { return i.GetIceMovements(); }, 1, -1},
      {"stalactite", [](const LevelInfo& i) { return i.GetStalactite(); }, 1, -1},
      {"hitIce", [](const LevelInfo& i) { return i.GetIceDestroied(); }, 1, -1},
      {"laser", [](const LevelInfo& i) { return i.LaserCount(); }, 1, -1},
      {"sand", [](const LevelInfo& i) { return i.SandFallCount(); }, 1, -1},
      {"gem", [](const LevelInfo& i) { return i.GetGem() ? 1.0f : 0.0f; }, 1, 1},
      {"goal", [](const LevelInfo& i) { return i.GetLevelCompleted() ? 1.0f : 0.0f; }, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    LevelInfo plus;
    EXPECT_TRUE(plus.Add(c.key, false));
    EXPECT_EQ(c.read(plus), c.plus);
    LevelInfo minus;
    EXPECT_TRUE(minus.Add(c.key, true));
    EXPECT_EQ(c.read(minus), c.minus);
  }
  LevelInfo info;
  // Keys must match exactly, including case. An unknown one returns false and leaves the whole
  // struct equal to a new one. Elevator moves and the timer have fields of their own, but no key
  // here reaches them.
  for (const char* unknown : {"", "Movements", "elevator", "timer"}) {
    EXPECT_FALSE(info.Add(unknown, false)) << unknown;
  }
  LevelInfo untouched;
  EXPECT_EQ(info, untouched);
}

TEST_F(LevelManagerTest, AnUnknownCounterIsAnErrorAndCountsNothing) {
  BuildRoom(*this);
  // Building the stage may log too, so the record is emptied before each half. The last check
  // needs this most, since it demands that a known key logs nothing at all.
  world.log().ClearCaptured();
  const LevelInfo before = Info();
  level->AddToLevelInfo("movement");
  EXPECT_EQ(Info(), before);
  EXPECT_TRUE(world.log().Contains(LogLevel::Error,
                                   "No level counter named \"movement\": nothing counted"));
  world.log().ClearCaptured();
  level->AddToLevelInfo("movements");
  EXPECT_EQ(Info().movementsCount, before.movementsCount + 1);
  EXPECT_TRUE(world.log().Captured().empty());
}

TEST_F(LevelManagerTest, TheTimerRunsFromTheFirstCountedMoveUntilTheEnd) {
  BuildRoom(*this);
  Wait(1.0f);
  // A full second without a move leaves the timer at zero, so time spent looking at the stage is
  // free.
  EXPECT_EQ(Info().levelTimer, 0.0f);
  Swipe(kUpLeft);
  EXPECT_EQ(Info().movementsCount, 1);
  Frame();
  const float started = Info().levelTimer;
  EXPECT_GT(started, 0.0f);
  Frames(60);
  // The difference of two readings is compared, because the swipe itself takes frames and the
  // first reading is therefore not a round number. 60 frames have to add one second.
  EXPECT_NEAR(Info().levelTimer - started, 1.0f, 1e-4f);
  level->PlayerEnd("Editor");
  const float ended = Info().levelTimer;
  Frames(60);
  EXPECT_EQ(Info().levelTimer, ended);
}

TEST_F(LevelManagerTest, RestartKeepsRestartsAndCompletionAndZeroesTheRest) {
  FakeCampaign campaign;
  world.context().Get<LevelServices>().campaign = &campaign;
  BuildRoom(*this);
  Swipe(kUpLeft);
  Settle();
  for (const char* key : {"camera", "teleport", "gem", "goal", "iceMovements", "stalactite",
                          "hitIce", "laser", "sand"}) {
    level->AddToLevelInfo(key);
  }
  Frames(10);
  ASSERT_GT(Info().levelTimer, 0.0f);
  LevelManager::SetEnableMobileCubes(world, false);
  LevelManager::SetEnableRotation(world, false);
  // Changed after the start, when the campaign still had 7 stars. Reading 12 below shows that the
  // restart asks the campaign again and does not keep the number from the start.
  campaign.allStars = 12;

  level->RepeatLevel();
  // Begins as a new LevelInfo, so a field that the restart fails to clear breaks the comparison,
  // even one this test does not name. Only the reset count and the completion flag from "goal"
  // differ; "gem", also a flag, is cleared.
  LevelInfo expected;
  expected.timesReset = 1;
  expected.levelCompleted = true;
  EXPECT_EQ(Info(), expected);
  EXPECT_EQ(State(), State::INTRO);
  EXPECT_TRUE(LevelManager::EnableMobileCubes(world));
  EXPECT_TRUE(LevelManager::EnableRotation(world));
  EXPECT_EQ(LevelManager::starsBeforeNewOnes(world), 12);
  EXPECT_EQ(Player().transform().position(), kRoomStart);
  EXPECT_TRUE(Player().IsResetting());
  // INTRO lasts until the next frame here, as no intro panel holds the level back.
  Frame();
  EXPECT_EQ(State(), State::IDLE);
}

TEST_F(LevelManagerTest, ADeathRestartsTheLevelThroughTheController) {
  Build({"#####|#####|#####|#####|#####", "#####|#...#|#P.S#|#...#|#####"});
  Swipe(kUpRight);
  Settle();
  EXPECT_EQ(Info().timesReset, 1);
  // The fatal swipe was a counted move, but the restart clears it and leaves only the reset. The
  // player stands again at its first cell {1, 1, 2}, not on the S at x = 3.
  EXPECT_EQ(Info().movementsCount, 0);
  EXPECT_EQ(Player().transform().position(), glm::vec3(1, 1, 2));
}

// ---------------------------------------------------------------------------------------------
// Co-op.

class LevelManagerCoop : public LevelManagerTest {
 protected:
  void SetUp() override {
    // Player P has its goal G on its own row, and Q has H on the row z = 3. One swipe to the right
    // therefore brings whichever player is selected onto its goal.
    Build({"#####|#####|#####|#####|#####", "#####|#P.G#|#...#|#Q.H#|#####"});
    for (PlayerMovementManager* p : players) {
      markers.push_back(&p->gameObject().AddComponent<FakeCoopMarker>());
    }
    // Markers join after the start: select again as the start does.
    level->SetPlayer(nullptr);
  }
  // Markers are stored in the order of `players`, which need not be the order of the ids. The
  // first belongs to the id that Player(0) reports, the second to any other id.
  FakeCoopMarker& Marker(int id) { return *markers.at(id == Player(0).PlayerID() ? 0 : 1); }
  std::vector<FakeCoopMarker*> markers;
};

TEST_F(LevelManagerCoop, PlayerZeroStartsSelectedAndATapSelectsAnother) {
  EXPECT_EQ(level->Player(), &Player(0));
  EXPECT_EQ(Marker(0).Last(), "Activate");
  EXPECT_EQ(Marker(1).Last(), "Desactive");

  TapBlock(Player(1).transform().position());
  EXPECT_EQ(level->Player(), &Player(1));
  EXPECT_EQ(Played(*this, "AudioEvents/InteractFx"), 1);
  EXPECT_EQ(Marker(0).Last(), "Desactive");
  EXPECT_EQ(Marker(1).Last(), "Activate");

  level->RepeatLevel();
  // A restart undoes the choice made by the tap and goes back to player zero.
  EXPECT_EQ(level->Player(), &Player(0));
}

TEST_F(LevelManagerCoop, TheOtherPlayerIsSelectedOnceOneIsOnItsGoal) {
  Swipe(kUpRight);
  Settle();
  ASSERT_TRUE(Player(0).IsOnGoal());
  // No tap or key is given between the swipe and this check: reaching the goal alone hands the
  // selection over.
  EXPECT_EQ(level->Player(), &Player(1));
  TapBlock(Player(0).transform().position());
  EXPECT_EQ(level->Player(), &Player(1)) << "a player on its goal is not selected";
}

TEST_F(LevelManagerCoop, ATapLeavesAPlayerThatIsOnItsGoal) {
  // Sets only the flag and leaves the player where it is, so the refusal depends on the flag and
  // not on the cell.
  Player(1).SetIsOnGoal(true);
  TapBlock(Player(1).transform().position());
  EXPECT_EQ(level->Player(), &Player(0));
  Player(1).SetIsOnGoal(false);
  TapBlock(Player(1).transform().position());
  EXPECT_EQ(level->Player(), &Player(1));
  Wait(0.6f);
  Swipe(kUpRight);
  Settle();
  // The swipe drives the newly selected player, which slides from Q at x = 1 to H at x = 3. The
  // selection thus decides who receives input, not only which marker is lit.
  EXPECT_TRUE(Player(1).IsOnGoal());
}

TEST_F(LevelManagerCoop, TabSelectsTheOtherPlayerUnlessItIsOnItsGoal) {
  // A player without a Silhouette counts as not shown, the same as one whose Silhouette is
  // disabled.
  const auto shownThrough = [this](int id) {
    const Silhouette* s = Player(id).gameObject().GetComponent<Silhouette>();
    return s != nullptr && s->enabled();
  };
  EXPECT_TRUE(shownThrough(0));
  EXPECT_FALSE(shownThrough(1));
  Press(Key::Tab);
  EXPECT_EQ(level->Player(), &Player(1));
  EXPECT_TRUE(shownThrough(1)) << "only the selected player shows through the stage";
  EXPECT_FALSE(shownThrough(0));
  EXPECT_EQ(Marker(1).Last(), "Activate");
  EXPECT_EQ(Marker(0).Last(), "Desactive");
  EXPECT_EQ(Played(*this, "AudioEvents/InteractFx"), 1);
  Press(Key::Tab);
  EXPECT_EQ(level->Player(), &Player(0));

  Player(1).SetIsOnGoal(true);
  Press(Key::Tab);
  EXPECT_EQ(level->Player(), &Player(0)) << "a player on its goal is not selected";
  // Two successful changes made two sounds. The refused third press adds none.
  EXPECT_EQ(Played(*this, "AudioEvents/InteractFx"), 2);
}

TEST_F(LevelManagerTest, TabWithOnePlayerChangesNothing) {
  BuildRoom(*this);
  Press(Key::Tab);
  EXPECT_EQ(level->Player(), &Player());
  EXPECT_EQ(Played(*this, "AudioEvents/InteractFx"), 0);
}

TEST_F(LevelManagerTest, TheOnlyPlayerIsToldItIsAlone) {
  BuildRoom(*this);
  FakeCoopMarker& marker = Player().gameObject().AddComponent<FakeCoopMarker>();
  level->SetPlayer(nullptr);
  EXPECT_EQ(level->Player(), &Player());
  // The whole list is compared, so the order counts: the marker is first switched off and then
  // told that it has no friends. The marker was added after the start, so only this one selection
  // is recorded.
  EXPECT_EQ(marker.calls, (std::vector<std::string>{"Desactive", "NoFriends"}));
}

TEST_F(LevelManagerTest, ChoosesAgainWhenTheStageIsRebuiltUnderIt) {
  BuildRoom(*this);
  // The player sits below a container, and the whole container goes. The stage's own list still
  // points to the destroyed player, so it is emptied before anything can read it.
  world.DestroyImmediate(Player().transform().parent()->gameObject());
  players.clear();
  GameObject* container = world.Instantiate("Prefabs/Editor/PlayerContainer", kRoomStart);
  Frame();
  // No SetPlayer call is made: one frame is enough for the controller to notice that its player is
  // gone and to take the new one.
  EXPECT_EQ(level->Player(), container->GetComponentInChildren<PlayerMovementManager>());
}

// ---------------------------------------------------------------------------------------------
// Taps on the stage.

class LevelManagerTaps : public LevelManagerTest {
 protected:
  void SetUp() override {
    Build({"#####|#M###|##M##|#####|#####", "#####|#I..#|#.P.#|#..M#|#####"});
    for (GameObject* block : world.FindGameObjectsWithTag("MobileCube")) {
      elevators.push_back(&block->AddComponent<FakeElevator>());
    }
    arrow = &AddBlock("DirectionalCube", {1, 1, 3}).AddComponent<FakeArrow>();
  }
  FakeElevator& ElevatorAt(const glm::vec3& cell) {
    for (FakeElevator* e : elevators) {
      if (e->transform().position() == cell) {
        return *e;
      }
    }
    // Records the failure without leaving the function, so a reference still has to be returned
    // and the first elevator serves.
    ADD_FAILURE() << "no elevator there";
    return *elevators.front();
  }
  std::vector<FakeElevator*> elevators;
  FakeArrow* arrow = nullptr;
};

TEST_F(LevelManagerTaps, TapsStartElevatorsDirectlyOrUnderAPiece) {
  struct Case {
    const char* name;
    glm::vec3 tapped;
    glm::vec3 elevator;
  };
  const Case cases[] = {
      {"the elevator", {3, 1, 3}, {3, 1, 3}},
      {"the player on it", {2, 1, 2}, {2, 0, 2}},
      {"the ice cube on it", {1, 1, 1}, {1, 0, 1}},
  };
  // The rows share one stage, so the totals grow from row to row while each elevator is compared
  // with its own earlier value.
  int count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = ElevatorAt(c.elevator).changes;
    TapBlock(c.tapped);
    ++count;
    EXPECT_EQ(ElevatorAt(c.elevator).changes, before + 1);
    EXPECT_EQ(Info().elevatorInteractionCount, count);
    // An elevator tap makes the arrow check its platforms once but never turns it, as the last
    // line of the test confirms.
    EXPECT_EQ(arrow->checks, count);
  }
  EXPECT_EQ(arrow->rotations, 0);
}

TEST_F(LevelManagerTaps, ATapTurnsAnArrow) {
  TapBlock({1, 1, 3});
  EXPECT_EQ(arrow->rotations, 1);
  EXPECT_EQ(Info().directionalInteractionCount, 1);
  EXPECT_EQ(Info().elevatorInteractionCount, 0);
}

TEST_F(LevelManagerTaps, AnElevatorTapTakesTheFrameFromTheSwipe) {
  // A straight swipe is a tap too; a diagonal one is not.
  const glm::vec2 straightUp{0, 100};
  Swipe(kUpLeft, ScreenOfBlock({3, 1, 3}));
  EXPECT_EQ(ElevatorAt({3, 1, 3}).changes, 0);
  EXPECT_TRUE(Player().IsMoving());
  Settle();
  Wait(0.6f);
  // The first swipe carried the player off its elevator. The reset puts it back on {2, 1, 2},
  // where the last part taps it, and the wait lets it finish growing, during which swipes are
  // refused.
  world.SendMessage(Player().gameObject(), "ResetObject");
  Wait(0.6f);
  Swipe(straightUp, ScreenOfBlock({3, 1, 3}));
  EXPECT_EQ(ElevatorAt({3, 1, 3}).changes, 1);
  EXPECT_FALSE(Player().IsMoving());
  Wait(0.6f);
  Swipe(straightUp, ScreenOfBlock({2, 1, 2}));
  EXPECT_EQ(ElevatorAt({2, 0, 2}).changes, 1) << "a tap on the player passes to its elevator";
  // A direct elevator tap uses up the gesture. A tap that reaches the elevator through the player
  // does not, so the same straight swipe does both.
  EXPECT_TRUE(Player().IsMoving()) << "and the swipe still moves it";
}

TEST_F(LevelManagerTaps, ALaserControllerTapIsCounted) {
  class FakeLaser : public Component, public LaserSwitch {
   public:
    void RotateLaser() override { ++turns; }
    int turns = 0;
  };
  FakeLaser& laser = AddBlock("MubbleLaser", {3, 1, 1}).AddComponent<FakeLaser>();
  TapBlock({3, 1, 1});
  EXPECT_EQ(laser.turns, 1);
  EXPECT_EQ(Info().laserActiveCount, 1);
}

TEST_F(LevelManagerTaps, NothingIsTappedWhileMobileCubesAreSwitchedOff) {
  LevelManager::SetEnableMobileCubes(world, false);
  TapBlock({3, 1, 3});
  // The arrow is tapped too: despite its name, the switch covers arrows as well as elevators.
  TapBlock({1, 1, 3});
  EXPECT_EQ(ElevatorAt({3, 1, 3}).changes, 0);
  EXPECT_EQ(arrow->rotations, 0);
}

TEST_F(LevelManagerTaps, TheTapRayLooksThroughThePlayGroundLayer) {
  const glm::vec3 target{3, 1.95f, 3};
  const glm::vec3 towardsCamera = -camera->transform().forward();
  // The block stands 1.5 units from the target towards the camera, so the tap ray meets it before
  // the elevator. It stays there for both taps and only its layer changes, which leaves the layer
  // as the sole cause of the different results.
  GameObject& veil = AddBlock("GroundMesh", target + towardsCamera * 1.5f - glm::vec3(0, 0.5f, 0));
  veil.SetLayer(Layers::kPlayGround);
  Tap(target);
  EXPECT_EQ(ElevatorAt({3, 1, 3}).changes, 1);

  veil.SetLayer(Layers::kDefault);
  Tap(target);
  EXPECT_EQ(ElevatorAt({3, 1, 3}).changes, 1) << "a block in front hides the elevator";
}

// ---------------------------------------------------------------------------------------------
// Start and end.

TEST(LevelManagerStart, PlaysTheWorldsMusicOrSaysWhichClipIsMissing) {
  struct Case {
    const char* scene;
    bool editor;
    const char* played;
    const char* warning;
  };
  // Only the second world gets a clip below, so forest and desert scenes must warn, each with its
  // own text. Under test play, and in the scene "Editor", there is neither music nor a warning.
  const Case cases[] = {
      {"forestlevels_1", false, "", "No s'ha trobat clip de musica per el mon 1LevelManager"},
      {"icelevels_2", false, "ice@0.5", ""},
      {"desertlevels_1", false, "",
       "No s'ha trobat clip de musica per el mon 3 ---------LevelManager"},
      {"forestlevels_1", true, "", ""},
      {"Editor", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << (c.editor ? " under test play" : ""));
    LevelStage s;
    FakeMusic music;
    LevelServices& services = s.world.context().Get<LevelServices>();
    services.music = &music;
    services.sceneName = c.scene;
    services.editorPresent = c.editor;
    // Comes before BuildRoom, like the services above, because the music is chosen when the level
    // starts during the build.
    s.level->SetWorldClips("", "ice", "");
    BuildRoom(s);
    EXPECT_EQ(music.played.empty() ? "" : music.played.front(), std::string(c.played));
    if (*c.warning != '\0') {
      EXPECT_TRUE(s.world.log().Contains(c.warning));
    } else {
      EXPECT_FALSE(s.world.log().Contains("No s'ha trobat clip"));
    }
  }
}

TEST(LevelManagerStart, ReportsPlayingTheNewestLevel) {
  // The scene is level 3. With 3 as the newest level the start is reported; with 4 the player
  // repeats an old level and no event is sent.
  for (int lastLevel : {3, 4}) {
    LevelStage s;
    FakeCampaign campaign;
    FakeAnalytics analytics;
    campaign.lastLevel = lastLevel;
    LevelServices& services = s.world.context().Get<LevelServices>();
    services.campaign = &campaign;
    services.analytics = &analytics;
    services.sceneName = "forestlevels_3";
    BuildRoom(s);
    EXPECT_EQ(LevelManager::starsBeforeNewOnes(s.world), campaign.allStars);
    EXPECT_EQ(analytics.events,
              lastLevel == 3 ? std::vector<std::string>{"play 0 3"} : std::vector<std::string>{});
  }
}

TEST(LevelManagerEnd, MergesTheStarsAndWritesOnlyForTheNewestLevel) {
  struct Case {
    const char* scene;
    bool evaluator;
    std::array<int, 3> result;
    std::array<bool, 3> actual;
    std::array<bool, 3> earned;
    int saves;
    std::vector<std::string> events;
  };
  // Levels 2 and 3 begin with only the first star. A star is held if it was stored or is won now,
  // and earned only if it is new: {1, 1, 0} over {true, false, false} holds two and earns one, and
  // that one is the number in the "complete" event.
  const Case cases[] = {
      {"forestlevels_3",
       true,
       {1, 1, 0},
       {true, true, false},
       {false, true, false},
       1,
       {"complete 0 3 1 0"}},
      {"forestlevels_2", true, {1, 0, 1}, {true, false, true}, {false, false, true}, 0, {}},
      {"forestlevels_3", false, {1, 1, 1}, {true, false, false}, {}, 0, {}},
      {"Editor", true, {1, 1, 1}, {}, {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << (c.evaluator ? "" : " without evaluator"));
    LevelStage s;
    FakeCampaign campaign;
    FakeAnalytics analytics;
    FakeBanner banner;
    campaign.lastLevel = 3;
    // Index 1 is level 2 and index 2 is level 3, the two levels that the rows play.
    campaign.stars[1] = campaign.stars[2] = {true, false, false};
    LevelServices& services = s.world.context().Get<LevelServices>();
    services.campaign = &campaign;
    services.analytics = &analytics;
    services.banner = &banner;
    GameObject& inLevel = s.world.CreateObject("SceneCanvas");
    GameObject& complete = s.world.CreateObject("WinCanvas");
    s.level->SetCanvases(&inLevel, &complete);
    if (c.evaluator) {
      s.level->gameObject().AddComponent<FakeEvaluator>().result = c.result;
    }
    FakeCompletePanel& panel = complete.AddComponent<FakeCompletePanel>();
    BuildRoom(s);
    EXPECT_FALSE(complete.activeSelf());
    // Set only after the stage has started, so the start does not report a new level and the
    // events hold just what the end sends.
    s.world.context().Get<LevelServices>().sceneName = c.scene;
    complete.SetActive(true);

    s.level->PlayerEnd(c.scene);
    EXPECT_EQ(s.State(), State::END);
    EXPECT_FALSE(inLevel.activeSelf());
    EXPECT_TRUE(complete.activeSelf());
    EXPECT_EQ(banner.shown, 1);
    EXPECT_EQ(campaign.saves, c.saves);
    // Saving and unlocking go together: the newest level rises from 3 to 4 exactly in the row that
    // saves.
    EXPECT_EQ(campaign.lastLevel, 3 + c.saves);
    EXPECT_EQ(analytics.events, c.events);
    // The panel is filled only with an evaluator present and a scene name that carries a level
    // number. Otherwise its texts stay empty, though the canvases still change and the banner
    // still shows.
    const bool filled = c.evaluator && std::string(c.scene) != "Editor";
    EXPECT_EQ(panel.levelNum, filled ? c.scene : "");
    EXPECT_EQ(panel.first, filled ? "first" : "");
    EXPECT_EQ(panel.second, filled ? "second" : "");
    if (filled) {
      EXPECT_EQ(panel.actual, c.actual);
      EXPECT_EQ(panel.earned, c.earned);
      const std::size_t level = static_cast<std::size_t>(*LevelManager::LevelNumberOf(c.scene));
      // Holds for level 2 as well: the stars of an older level are merged into the campaign even
      // though no save, unlock or event follows.
      EXPECT_EQ(campaign.stars[level - 1], c.actual);
    }
  }
}

TEST(LevelManagerEnd, LeavingTellsTheAnalyticsAndLoadsTheNextScreen) {
  class Loader : public SceneLoader {
   public:
    // emplace_back builds the string from the view; push_back would not compile, as that
    // conversion is explicit.
    void LoadScene(std::string_view name, float) override { loaded.emplace_back(name); }
    std::string GetWorldSceneName() const override { return "WorldSelectionIce"; }
    std::vector<std::string> loaded;
  };
  LevelStage s;
  FakeCampaign campaign;
  FakeAnalytics analytics;
  Loader loader;
  LevelServices& services = s.world.context().Get<LevelServices>();
  services.campaign = &campaign;
  services.analytics = &analytics;
  services.scenes = &loader;
  services.sceneName = "icelevels_5";
  BuildRoom(s);
  s.level->RepeatLevel();
  s.level->QuitLevel();
  s.level->BackLevelSelector();
  EXPECT_EQ(loader.loaded, (std::vector<std::string>{"Menu", "WorldSelectionIce"}));
  // Both exits send the same event. The 1 at the end is the restart made above, and the 0 is the
  // world id that FakeCampaign gives for any scene name.
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"quit 0 5 1", "quit 0 5 1"}));
}

TEST(LevelManagerNames, TheLevelNumberFollowsTheFirstUnderscore) {
  struct Case {
    const char* name;
    std::optional<int> n;
  };
  // The part after the first underscore runs to the next underscore or the end and has to be
  // digits throughout: "a_7_b" gives 7, while "forest_1x", "forest_x1" and an empty part give no
  // number.
  const Case cases[] = {
      {"forestlevels_3", 3},       {"icelevels_24", 24},      {"a_7_b", 7},
      {"Editor", std::nullopt},    {"forest_", std::nullopt}, {"forest_x1", std::nullopt},
      {"forest_1x", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelManager::LevelNumberOf(c.name), c.n) << c.name;
  }
}

TEST(LevelManagerRig, RunsNothingWithoutACamera) {
  LevelStage s;
  // Removed before the stage is built, so the level starts without a camera. It then never leaves
  // INTRO, and the swipe moves nothing.
  s.level->SetLevelCamera(nullptr);
  BuildRoom(s);
  s.Swipe(kUpLeft);
  s.Settle();
  EXPECT_EQ(s.Player().transform().position(), kRoomStart);
  EXPECT_EQ(s.State(), State::INTRO);
}

TEST(LevelManagerRig, RegistersAsTheLevelControllerWhileEnabled) {
  LevelStage s;
  EXPECT_EQ(s.world.context().Get<PlayServices>().levelController, s.level);
  s.level->SetEnabled(false);
  // Disabling withdraws the pointer, so others that look up the controller find null and not a
  // switched-off one.
  EXPECT_EQ(s.world.context().Get<PlayServices>().levelController, nullptr);
}

}  // namespace
}  // namespace jelly::test
