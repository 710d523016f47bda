// Game hooks may destroy, deactivate and start routines from anywhere; none of it may leave the
// engine reading freed memory or calling hooks out of turn. Run under the sanitizers in CI.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/physics/Collider.h"

namespace jelly {
namespace {

struct SelfKill : Component {
  void Awake() override { world().Destroy(gameObject()); }
};

struct KillOnEnable : Component {
  void OnEnable() override { world().DestroyImmediate(gameObject()); }
};

// The pointer must be set before the object is destroyed, because the hook dereferences it without
// a check.
struct KillOther : Component {
  GameObject* other = nullptr;
  void OnDestroy() override { world().DestroyImmediate(*other); }
};

struct Counter : Component {
  int enables = 0;
  int resets = 0;
  void OnEnable() override { ++enables; }
  void ResetObject() override { ++resets; }
};

class SafetyTest : public ::testing::Test {
 protected:
  // Some tests provoke errors on purpose; capturing lets them look the message up, and turning
  // echo off keeps it out of the test output.
  SafetyTest() {
    w.log().SetEcho(false);
    w.log().StartCapture();
  }
  World w;
};

TEST_F(SafetyTest, HooksMayDestroyTheirObjectOutsideAFrame) {
  w.CreateObject("a").AddComponent<SelfKill>();
  GameObject& b = w.CreateObject("b");
  // Deactivated first so that adding KillOnEnable does not enable it yet; the object then dies
  // inside the later SetActive(true) call.
  b.SetActive(false);
  b.AddComponent<KillOnEnable>();
  b.SetActive(true);
  // The builder destroys a part of the object it is still building, and Instantiate must still
  // hand back the root, now without children.
  w.templates().Register("T", [&](GameObject& root) {
    GameObject& part = w.CreateObject("part", &root.transform());
    part.AddComponent<Counter>();
    w.Destroy(part);
  });
  GameObject* t = w.Instantiate("T");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->transform().childCount(), 0);
  // Only the root of T is left: a, b and part were all destroyed without a Step.
  EXPECT_EQ(w.objectCount(), 1u);
}

TEST_F(SafetyTest, CascadingDestroysStillRetireEveryCollider) {
  GameObject& a = w.CreateObject("a");
  GameObject& b = w.CreateObject("b");
  b.AddComponent<Counter>();
  a.AddComponent<Counter>();
  // Destroying a runs this hook, which destroys b in the middle of a's own teardown; a's remaining
  // components must still be taken down.
  a.AddComponent<KillOther>().other = &b;
  a.AddComponent<BoxCollider>();
  w.DestroyImmediate(a);
  EXPECT_EQ(w.objectCount(), 0u);
  // The ray drops from y = 5 through the origin, so a collider left behind there would be hit.
  EXPECT_FALSE(w.probes().Raycast({0, 5, 0}, {0, -1, 0}).has_value());
}

// Neither object has a component, so freeing must not depend on there being one to tear down; the
// leaf goes with its parent.
TEST_F(SafetyTest, EmptyObjectsAreFreedToo) {
  GameObject& pivot = w.CreateObject("pivot");
  w.CreateObject("leaf", &pivot.transform());
  w.Destroy(pivot);
  EXPECT_EQ(w.objectCount(), 0u);
  EXPECT_TRUE(w.AllObjects().empty());
}

TEST_F(SafetyTest, RoutinesStartedWhileGoingAwayNeverRun) {
  struct Fade : Component {
    int steps = 0;
    Routine Run() {
      for (;;) {
        co_await NextFrame{};
        // Follows the wait, so it counts resumes only: a routine that was started and then stopped
        // at its first wait leaves 0.
        ++steps;
      }
    }
    void OnDisable() override { StartRoutine(Run()); }
    void OnDestroy() override { StartRoutine(Run()); }
  };
  Fade& fade = w.CreateObject("fade").AddComponent<Fade>();
  fade.gameObject().SetActive(false);
  w.Step(0.1f);
  w.Step(0.1f);
  EXPECT_EQ(fade.steps, 0);
  EXPECT_EQ(w.routines().runningCount(), 0u);
  // Active again, so that destroying it takes a live object away; the hooks' routines must not be
  // left running afterwards.
  fade.gameObject().SetActive(true);
  w.Destroy(fade.gameObject());
  w.Step(0.1f);
  EXPECT_EQ(w.routines().runningCount(), 0u);
}

TEST_F(SafetyTest, ActivityChangedByAHookIsRespected) {
  struct HideChild : Component {
    GameObject* child = nullptr;
    void OnEnable() override { child->SetActive(false); }
  };
  GameObject& p = w.CreateObject("p");
  GameObject& c = w.CreateObject("c", &p.transform());
  Counter& counter = c.AddComponent<Counter>();
  p.SetActive(false);
  // Added while p is inactive, so child is set before OnEnable dereferences it.
  p.AddComponent<HideChild>().child = &c;
  // HideChild switches c off during p's activation. The enabling that was under way must notice
  // this and skip c's Counter.
  p.SetActive(true);
  EXPECT_FALSE(c.activeInHierarchy());
  EXPECT_EQ(counter.enables, 1);  // from its creation, not from the hidden re-activation
  c.SetActive(true);
  EXPECT_EQ(counter.enables, 2);
}

TEST_F(SafetyTest, AParentStoppedByItsChildGoesNoFurther) {
  struct Owner : Component {
    // Points outside the component, because the test reads the count after the owner is gone.
    int* after = nullptr;
    Routine Child() {
      world().DestroyImmediate(gameObject());
      co_return;
    }
    Routine Parent() {
      // A child's end normally resumes its parent in the same frame. Here the child destroyed
      // their shared owner first, so the parent must not go on.
      co_await Child();
      ++*after;
    }
  };
  int after = 0;
  Owner& o = w.CreateObject("o").AddComponent<Owner>();
  o.after = &after;
  o.StartRoutine(o.Parent());
  w.Step(0.1f);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(w.routines().runningCount(), 0u);
}

TEST_F(SafetyTest, ConditionsAreAskedOncePerFrame) {
  struct Waiter : Component {
    int calls = 0;
    bool done = false;
    Routine Run() {
      // Holds on the third call only. Asking again after that would make calls 4 and the answer
      // false, so both checks at the end would notice.
      co_await WaitUntil{[this] { return ++calls == 3; }};
      done = true;
    }
  };
  Waiter& waiter = w.CreateObject("w").AddComponent<Waiter>();
  waiter.StartRoutine(waiter.Run());
  for (int i = 0; i < 5; ++i) {
    w.Step(0.1f);
  }
  EXPECT_TRUE(waiter.done);
  EXPECT_EQ(waiter.calls, 3);
}

TEST_F(SafetyTest, DestroyedObjectsCannotBeParents) {
  // Within a frame a destroyed object is still readable, and game code may still hold it.
  struct Misuser : Component {
    GameObject* dead = nullptr;
    GameObject* orphan = nullptr;
    GameObject* keep = nullptr;
    void Update(float) override {
      // The destroyed object stays readable until the frame ends, which is why the next two lines
      // may still touch it. The test takes a single Step, as a second Update would use the pointer
      // after that.
      world().DestroyImmediate(*dead);
      orphan = &world().CreateObject("orphan", &dead->transform());
      dead->transform().SetParent(&keep->transform());
    }
  };
  Misuser& m = w.CreateObject("m").AddComponent<Misuser>();
  m.dead = &w.CreateObject("dead");
  m.keep = &w.CreateObject("keep");
  w.Step(0.1f);
  EXPECT_EQ(m.orphan->transform().parent(), nullptr);
  EXPECT_EQ(m.keep->transform().childCount(), 0);
  EXPECT_TRUE(w.log().Contains(LogLevel::Error, "Cannot re-parent dead: destroyed object"));
}

TEST_F(SafetyTest, ReparentingUnderARotatedStretchedParentKeepsTheWorldScale) {
  GameObject& p = w.CreateObject("p");
  p.transform().SetLocalScale({2, 1, 1});
  p.transform().SetLocalEulerAngles({0, 90, 0});
  GameObject& c = w.CreateObject("c");
  // The yaw lays p's stretched x axis along world z, so c needs a local scale of 0.5 on z.
  // Dividing the scales axis by axis would halve x instead and leave c at 0.5 by 1 by 2 in the
  // world.
  c.transform().SetParent(&p.transform(), true);
  const glm::vec3 s = c.transform().lossyScale();
  EXPECT_NEAR(s.x, 1.0f, 1e-5f);
  EXPECT_NEAR(s.y, 1.0f, 1e-5f);
  EXPECT_NEAR(s.z, 1.0f, 1e-5f);
}

TEST_F(SafetyTest, LayersOutOfRangeAreRefused) {
  // An unknown name must give an empty mask, not the bit of some other layer.
  EXPECT_EQ(Layers::Bit(Layers::NameToLayer("NoSuchLayer")), 0u);
  GameObject& o = w.CreateObject("o");
  o.SetLayer(40);
  // A refused layer leaves the old one in place, here 0.
  EXPECT_EQ(o.layer(), 0);
  EXPECT_TRUE(w.log().Contains(LogLevel::Error, "Layer out of range: 40"));
}

}  // namespace
}  // namespace jelly
