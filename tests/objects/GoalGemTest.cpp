/*
 * Plays small levels built from text to check how goals and gems react to pieces, to the end of
 * the level and to a reset. ObjectStage registers the real objects and looks them up again by id
 * or name, so a test swipes, lets the stage settle and then reads state, sounds and transforms. In
 * the layer strings a bar starts the next row along z, and the characters of a row run along x.
 * Several tests skip the swipe and call the trigger or the animation directly to isolate one rule.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelServices.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "objects/Gem.h"
#include "objects/Goal.h"
#include "objects/GoalLevitation.h"
#include "objects/ObjectTemplates.h"
#include "objects/ParticleEmitter.h"
#include "support/LevelManagerStage.h"

namespace jelly::test {
namespace {

using LevelState = LevelManager::State;

// This swipe sends a blob along +x: one starting at x = 1 slides to the goal at x = 3.
constexpr glm::vec2 kUpRight{100.0f, 100.0f};
// The solid bottom layer, five by five cells at y = 0; the second string given to Build lies on it
// at y = 1.
constexpr const char* kGoalFloor = "#####|#####|#####|#####|#####";

// A level with the goal and gem objects in place of the play core's stand-ins.
class ObjectStage : public LevelStage {
 public:
  // Registered before Build, which has to find these templates when it turns the letters into
  // objects.
  ObjectStage() {
    RegisterObjectTemplates(world.templates());
    world.context().Get<LevelServices>().sceneName = "forestlevels_2";
  }
  // Searches the world on each call, so it needs no bookkeeping when goals are built. An unknown
  // id fails the test and falls back to whichever goal is found, so at least one goal must exist.
  Goal& GoalOf(int id) {
    for (Goal* g : world.FindObjectsOfType<Goal>()) {
      if (g->GoalId() == id) {
        return *g;
      }
    }
    ADD_FAILURE() << "no goal " << id;
    return *world.FindObjectOfType<Goal>();
  }
  // The goal's visible model is an object of its own; its local position and scale are what the
  // animation changes.
  Transform& Model(int id = 0) { return GoalOf(id).GoalObject()->transform(); }
  // A goal still waiting for its blob is recognised by its playing particles; one without an
  // emitter counts as not waiting.
  bool Waiting(int id = 0) {
    const ParticleEmitter* p = GoalOf(id).gameObject().GetComponentInChildren<ParticleEmitter>();
    return p != nullptr && p->isPlaying();
  }
  // The gem sits half a unit above the cell's position: cell (2, 1, 1) puts it at (2, 1.5, 1).
  Gem& PlaceGem(const glm::vec3& cell) {
    return *world.Instantiate("Prefabs/Editor/Gem", cell + glm::vec3(0.0f, 0.5f, 0.0f))
                ->GetComponent<Gem>();
  }
  int Played(std::string_view event) const {
    return static_cast<int>(std::count(sfx.played.begin(), sfx.played.end(), event));
  }
  Collider& ColliderOf(MobileObjectManager& piece) {
    return *piece.gameObject().GetComponent<Collider>();
  }
};

class GoalTest : public testing::Test, public ObjectStage {};

TEST_F(GoalTest, EachGoalIsRimmedInItsOwnBlobsColourOnly) {
  // P and G make up pair 0, Q and H pair 1.
  Build({kGoalFloor, "#####|#P.G#|#...#|#Q.H#|#####"});
  const auto colourOf = [this](int id) {
    return Player(id).gameObject().GetComponent<MeshRenderer>()->color();
  };
  // With equal colours the check below for the other blob's colour would mean nothing.
  ASSERT_NE(colourOf(0), colourOf(1));
  for (const int id : {0, 1}) {
    const std::vector<glm::vec4>& pad =
        GoalOf(id).gameObject().GetComponent<MeshRenderer>()->mesh()->colors;
    EXPECT_NE(std::find(pad.begin(), pad.end(), colourOf(id)), pad.end()) << "goal " << id;
    // With two ids, 1 - id is the other blob: 0 looks for 1 and 1 looks for 0.
    EXPECT_EQ(std::find(pad.begin(), pad.end(), colourOf(1 - id)), pad.end()) << "goal " << id;
  }
}

TEST_F(GoalTest, TheLevelEndsOnceWhenEveryGoalIsEntered) {
  Build({kGoalFloor, "#####|#P.G#|#...#|#Q.H#|#####"});
  EXPECT_EQ(GoalOf(0).transform().position(), glm::vec3(3, 1, 1));
  EXPECT_EQ(GoalOf(1).transform().position(), glm::vec3(3, 1, 3));

  Swipe(kUpRight);
  Settle();
  EXPECT_TRUE(GoalOf(0).IsOnGoal());
  EXPECT_FALSE(GoalOf(1).IsOnGoal());
  EXPECT_EQ(Played("AudioEvents/Jingle"), 1);
  // One goal of two is filled, so the jingle has sounded but the level goes on and control has
  // passed to the second blob.
  EXPECT_EQ(level->PlayerEndCalls(), 0);
  EXPECT_FALSE(Info().GetLevelCompleted());
  EXPECT_EQ(level->Player(), &Player(1));

  Wait(0.6f);
  // The same swipe now moves player 1, along the row at z = 3.
  Swipe(kUpRight);
  Settle();
  // The extra frames give a second end call time to show up; the count must still be 1.
  Frames(30);
  EXPECT_TRUE(GoalOf(1).IsOnGoal());
  EXPECT_EQ(Played("AudioEvents/Jingle"), 2);
  EXPECT_EQ(level->PlayerEndCalls(), 1);
  EXPECT_TRUE(Info().GetLevelCompleted());
  EXPECT_EQ(State(), LevelState::END);
}

TEST_F(GoalTest, OnlyAPlayerEntersAndOnlyOnce) {
  Build({kGoalFloor, "#####|#.IG#|#...#|#P..#|#####"});
  // Puts the ice on the goal's own cell without a slide, so the goal meets a piece that is not a
  // player.
  Ice().MoveImmediate({3, 1, 1});
  Frames(2);
  EXPECT_FALSE(GoalOf(0).IsOnGoal()) << "an ice cube";
  EXPECT_EQ(Played("AudioEvents/Jingle"), 0);

  // Calling the handler twice stands for a repeated contact. The second call must add neither a
  // jingle nor an end call.
  GoalOf(0).OnTriggerEnter(ColliderOf(Player()));
  GoalOf(0).OnTriggerEnter(ColliderOf(Player()));
  EXPECT_TRUE(GoalOf(0).IsOnGoal());
  EXPECT_EQ(Played("AudioEvents/Jingle"), 1);
  EXPECT_EQ(level->PlayerEndCalls(), 1);
}

TEST_F(GoalTest, TheModelRisesShrinksAwayAndTheParticlesStop) {
  Build({kGoalFloor, "#####|#P.G#|#...#|#...#|#####"});
  EXPECT_TRUE(Waiting());
  Swipe(kUpRight);
  Settle();
  ASSERT_TRUE(GoalOf(0).IsOnGoal());
  // The idle float sets the model's height too, so it is switched off while the rise is in charge.
  EXPECT_FALSE(GoalOf(0).GoalObject()->GetComponent<GoalLevitation>()->enabled());
  int frames = 0;
  float lastY = Model().localPosition().y;
  // The animation is over when the scale reaches zero; the frame limit keeps a model that never
  // shrinks from hanging the test.
  while (Model().localScale().x > 0.0f && frames < 600) {
    // Checked before the frame runs, while the model is still visible, so the particles must last
    // as long as the model does.
    EXPECT_TRUE(Waiting());
    Frame();
    ++frames;
    EXPECT_GE(Model().localPosition().y, lastY);
    lastY = Model().localPosition().y;
    // The scale never lingers at a tiny size: it is either at least 0.1 or exactly zero.
    EXPECT_TRUE(Model().localScale().x == 0.0f || Model().localScale().x >= 0.1f);
  }
  EXPECT_EQ(Model().localScale(), glm::vec3(0.0f));
  // The model ends between one and two units above its start, at the last height seen in the loop.
  EXPECT_GT(lastY, 1.0f);
  EXPECT_LT(lastY, 2.0f);
  EXPECT_FALSE(Waiting());
}

TEST_F(GoalTest, AResetDuringTheAnimationBringsTheModelBackForGood) {
  Build({kGoalFloor, "#####|#P.G#|#...#|#...#|#####"});
  Swipe(kUpRight);
  Settle();
  Frames(20);
  // These two guards prove that the reset below interrupts a running animation, neither before its
  // first change nor after its end.
  ASSERT_LT(Model().localScale().x, 1.0f);
  ASSERT_GT(Model().localScale().x, 0.0f);

  level->RepeatLevel();
  EXPECT_FALSE(GoalOf(0).IsOnGoal());
  EXPECT_EQ(Model().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(Model().localPosition(), glm::vec3(0.0f));
  EXPECT_TRUE(GoalOf(0).GoalObject()->GetComponent<GoalLevitation>()->enabled());
  EXPECT_TRUE(Waiting());
  // Two seconds of frames would expose an animation that survived the reset: it would shrink the
  // model again or lift it beyond the bob.
  for (int i = 0; i < 120; ++i) {
    Frame();
    ASSERT_EQ(Model().localScale(), glm::vec3(1.0f));
    ASSERT_LE(std::abs(Model().localPosition().y), GoalLevitation::kBob + 1e-6f);
  }
  // The end call from before the reset stays counted, and the reset adds none.
  EXPECT_EQ(level->PlayerEndCalls(), 1);
}

TEST_F(GoalTest, TheModelFloatsAndTurnsWhileWaiting) {
  Build({kGoalFloor, "#####|#P.G#|#...#|#...#|#####"});
  Wait(1.0f);
  // The height comes straight from the world clock, not from the time since the goal appeared.
  EXPECT_NEAR(Model().localPosition().y,
              GoalLevitation::kBob * static_cast<float>(std::sin(world.time())), 1e-6f);
  const float yaw = Model().localEulerAngles().y;
  Frames(30);
  // Thirty frames are half a second, hence half of the turn speed given per second.
  EXPECT_NEAR(Model().localEulerAngles().y - yaw, GoalLevitation::kTurnSpeed * 0.5f, 1e-2f);
}

TEST(GoalWithoutModel, SaysSoAndStillCompletes) {
  ObjectStage s;
  s.Build({kGoalFloor, "#####|#P..#|#...#|#...#|#####"});
  // A goal added to a plain object has no model to animate. It has to log this when added, then
  // get through entry, frames and reset without one.
  GameObject& bare = s.world.CreateObject("GoalCube");
  Goal& goal = bare.AddComponent<Goal>();
  EXPECT_TRUE(s.world.log().Contains("Goal GoalCube has no levitating model"));
  goal.OnTriggerEnter(s.ColliderOf(s.Player()));
  s.Frames(3);
  goal.ResetObject();
  EXPECT_EQ(s.level->PlayerEndCalls(), 1);
}

// ---------------------------------------------------------------------------------------------
// Frame rates.

TEST(GoalAndGemTurns, AreCountedInFramesWhileTheRiseFollowsTime) {
  // What one frame rate produced, kept so that the two runs can be compared after the loop.
  struct Run {
    float frameTime;
    float rise = 0.0f;
    float turn = 0.0f;
    float gemAngle = 0.0f;
  };
  Run runs[] = {{1.0f / 60.0f}, {1.0f / 20.0f}};
  for (Run& r : runs) {
    SCOPED_TRACE(testing::Message() << "frame time " << r.frameTime);
    ObjectStage s;
    s.frameTime = r.frameTime;
    s.Build({kGoalFloor, "#####|#..G#|#.P.#|#...#|#####"});
    Gem& gem = s.PlaceGem({1, 1, 3});
    const float gemStart = gem.TurnAngle();
    Goal& goal = s.GoalOf(0);
    // Started directly, so the measurement begins at a known frame without any swipe or slide
    // before it.
    goal.GoalAnimation();
    const glm::quat start = s.Model().rotation();
    // A quarter of a second is 15 frames at 60 a second and 5 at 20. Rounding matters, because a
    // plain cast would turn a quotient just below 15 into 14.
    const int frames = static_cast<int>(std::lround(0.25f / r.frameTime));
    s.Frames(frames);
    r.rise = s.Model().localPosition().y;
    // Multiplying by the inverse of the start leaves only the turn made since then, and its angle
    // is the same about whatever axis.
    r.turn = glm::degrees(glm::angle(s.Model().rotation() * glm::inverse(start)));
    r.gemAngle = gem.TurnAngle() - gemStart;
    // Ten degrees a frame gives 150 degrees for the fast run and 50 for the slow one, though both
    // last equally long.
    EXPECT_NEAR(r.turn, 10.0f * static_cast<float>(frames), 1e-2f);
    EXPECT_EQ(r.gemAngle, gem.velocity * static_cast<float>(frames));
  }
  // The rise depends on elapsed time, so both runs reach nearly the same height; the margin
  // absorbs the different step sizes.
  EXPECT_NEAR(runs[0].rise, runs[1].rise, 0.05f);
  // With 150 against 50 degrees the ratio is 3, well over the 2.5 asked for. A turn scaled by time
  // would give about 1.
  EXPECT_GT(runs[0].turn, 2.5f * runs[1].turn);
}

// ---------------------------------------------------------------------------------------------
// Gem.

TEST(GemCollect, AnySlidingPieceTakesIt) {
  // The gem cell lies on the path of the piece meant to take it: the player slides through x = 2,
  // the ice is pushed from x = 2 to x = 3.
  struct Case {
    const char* name;
    const char* layer;
    glm::vec3 gemCell;
  };
  const Case cases[] = {
      {"the player", "#####|#P..#|#...#|#...#|#####", {2, 1, 1}},
      {"a pushed ice cube", "#####|#PI.#|#...#|#...#|#####", {3, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectStage s;
    s.Build({kGoalFloor, c.layer});
    Gem& gem = s.PlaceGem(c.gemCell);
    // A few idle frames show that the gem is not taken before something moves into it.
    s.Frames(5);
    ASSERT_FALSE(gem.Earned());
    s.Swipe(kUpRight);
    s.Settle();
    EXPECT_TRUE(gem.Earned());
    EXPECT_TRUE(s.Info().GetGem());
    EXPECT_EQ(s.Played("AudioEvents/GemsCollect"), 1);
    // A collected gem is hidden by its scale and stays in the world, which lets a reset bring it
    // back.
    EXPECT_EQ(s.world.Find("Gem")->transform().localScale(), glm::vec3(0.0f));
    GameObject* effect = s.world.Find("GemCollect");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->GetComponent<ParticleEmitter>()->isPlaying());
    // Thrown back along the view by nine tenths of the way to the camera.
    const glm::vec3 from = gem.transform().position();
    // For a camera 10 units from the gem the effect would sit 9 units back against the view
    // direction.
    const float reach = 0.9f * glm::distance(s.camera->transform().position(), from);
    const glm::vec3 expected = from - s.camera->transform().forward() * reach;
    EXPECT_LT(glm::distance(effect->transform().position(), expected), 1e-3f);
  }
}

TEST(GemCollect, AResetMakesItCollectableAgainFromTheSameAngle) {
  ObjectStage s;
  s.Build({kGoalFloor, "#####|#P..#|#...#|#...#|#####"});
  Gem& gem = s.PlaceGem({2, 1, 1});
  s.Swipe(kUpRight);
  s.Settle();
  ASSERT_TRUE(gem.Earned());
  // The angle at the moment of collection is the reference for the rest of the test: it holds
  // while collected and through the reset.
  const float angle = gem.TurnAngle();
  s.Frames(10);
  EXPECT_EQ(gem.TurnAngle(), angle) << "a collected gem stands still";

  s.level->RepeatLevel();
  EXPECT_FALSE(gem.Earned());
  EXPECT_FALSE(s.Info().GetGem());
  EXPECT_EQ(gem.transform().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(gem.TurnAngle(), angle);
  s.Frames(30);
  // One degree a frame from the kept angle, so the turn resumes and does not restart from zero.
  EXPECT_EQ(gem.TurnAngle(), angle + 30.0f);

  s.Swipe(kUpRight);
  s.Settle();
  EXPECT_TRUE(gem.Earned());
  // The sound list is not cleared by the reset, so the second pick-up makes two.
  EXPECT_EQ(s.Played("AudioEvents/GemsCollect"), 2);
}

TEST(GemCollect, APieceStandingBesideItLeavesIt) {
  ObjectStage s;
  s.Build({kGoalFloor, "#####|#P..#|#...#|#...#|#####"});
  // The gem is in the next cell along z from the player, near enough to catch a trigger that
  // reaches too far.
  Gem& gem = s.PlaceGem({1, 1, 2});
  s.Frames(60);
  EXPECT_FALSE(gem.Earned());
  EXPECT_EQ(gem.transform().localScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace jelly::test
