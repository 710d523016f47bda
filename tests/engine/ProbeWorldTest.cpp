/*
 * Checks the ray, box and trigger queries that the world's probes answer about colliders. The
 * first tests compare single queries with distances and normals worked out by hand, and then
 * change the stage to see that answers follow. Trigger tests move objects and step the world,
 * since the enter calls are delivered during a step. The last test runs each query with the index
 * on and off over a random stage and demands equal answers, so the hand-made cases and the
 * brute-force comparison support each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/physics/Collider.h"

namespace jelly {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Sine and cosine of 45 degrees, about 0.7071: the x and z parts of the normal on a box turned by
// that angle.
const float kHalfRoot2 = std::sqrt(0.5f);

class ProbeWorldTest : public ::testing::Test {
 protected:
  // An unscaled block stands on its position: at the origin it fills y from 0 to 1 and reaches 0.5
  // to each side in x and z. The distances expected in the tests rest on this.
  template <class Shape = BoxCollider>
  GameObject& Block(const std::string& name, const glm::vec3& position, float yaw = 0.0f,
                    const glm::vec3& scale = glm::vec3(1.0f), Transform* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent);
    o.AddComponent<Shape>();
    // The collider is added first and the pose set afterwards, so each block also relies on the
    // probes noticing transform changes. Position, turn and scale are relative to the parent when
    // one is given.
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    o.transform().SetLocalScale(scale);
    return o;
  }

  World world;
  ProbeWorld& probes = world.probes();
};

// One ray and what it should meet ("" for nothing).
struct RayCase {
  const char* label;
  glm::vec3 origin;
  glm::vec3 direction;
  float maxDistance;
  std::uint32_t mask;
  const char* expected;
  // Measured in world units whatever the length of the direction: from y 3 down to a top at y 1 it
  // is 2, even for the direction (0, -5, 0).
  float distance;
  glm::vec3 normal;
};

TEST_F(ProbeWorldTest, RaysMeetTheExpectedFace) {
  Block("A", {0, 0, 0});
  Block("B", {3, 0, 0});
  // The wedge is 1 high at z 4.5 and falls to 0 at z 5.5. A ray down at z 4.6 therefore meets it
  // at y 0.9, which is 2.1 below a start at y 3.
  Block<WedgeCollider>("Ramp", {0, 0, 5});
  Block("Layered", {0, 0, -3}).SetLayer(Layers::kPlayGround);
  // This block and the hidden one stand between a ray's start and A. Were the switched-off one to
  // count, the ray from x -6 would stop after 2.5 and not after 5.5.
  Block("Off", {-3, 0, 0}).GetComponent<Collider>()->SetEnabled(false);
  Block("Hidden", {0, 0, 3}).SetActive(false);
  // Its corner reaches 0.7071 from the centre. At x 6.2 the face lies 0.2 nearer, at z 0.5071, so
  // a ray from z 3 travels about 2.493.
  Block("Turned", {6, 0, 0}, 45.0f);
  Block("Goal", {0, 0, 8}).GetComponent<Collider>()->SetTrigger(true);
  // A stretched child under a parent that moves and turns after the child exists.
  GameObject& parent = world.CreateObject("Parent");
  // The parent's quarter turn carries the local offset of 2 along x to -z, which puts the child at
  // z -12. Its doubled depth then lies along x, from -1 to 1, so a ray from x 3 meets it after 2.
  Block("Child", {2, 0, 0}, 0.0f, {1, 1, 2}, &parent.transform());
  parent.transform().SetPosition({0, 0, -10});
  parent.transform().SetEulerAngles({0, 90, 0});

  const std::uint32_t all = Layers::kAll;
  const std::uint32_t playGround = Layers::Bit(Layers::kPlayGround);
  const glm::vec3 slope = glm::normalize(glm::vec3(0, 1, 1));
  const RayCase cases[] = {
      {"+x face", {-2, 0.5f, 0}, {1, 0, 0}, kInf, all, "A", 1.5f, {-1, 0, 0}},
      {"-x face", {2, 0.5f, 0}, {-1, 0, 0}, kInf, all, "A", 1.5f, {1, 0, 0}},
      {"top face", {0, 3, 0}, {0, -1, 0}, kInf, all, "A", 2.0f, {0, 1, 0}},
      {"bottom face", {0, -2, 0}, {0, 1, 0}, kInf, all, "A", 2.0f, {0, -1, 0}},
      {"front face", {0, 0.5f, 2}, {0, 0, -1}, kInf, all, "A", 1.5f, {0, 0, 1}},
      {"back face", {0, 0.5f, -2}, {0, 0, 1}, kInf, all, "A", 1.5f, {0, 0, -1}},
      {"unnormalised direction", {0, 3, 0}, {0, -5, 0}, kInf, all, "A", 2.0f, {0, 1, 0}},
      {"zero direction", {0, 3, 0}, {0, 0, 0}, kInf, all, "", 0, {}},
      {"too short", {0, 3, 0}, {0, -1, 0}, 1.9f, all, "", 0, {}},
      {"exactly long enough", {0, 3, 0}, {0, -1, 0}, 2.0f, all, "A", 2.0f, {0, 1, 0}},
      // 1.0f + 0.1f rounds to 0.10000002 above the face: still exactly long enough.
      {"long enough but for rounding",
       {0, 1.0f + 0.1f, 0},
       {0, -1, 0},
       0.1f,
       all,
       "A",
       0.1f,
       {0, 1, 0}},
      {"a hair short", {0, 1.0f + 0.1f, 0}, {0, -1, 0}, 0.0998f, all, "", 0, {}},
      {"unbounded and far", {-100, 0.5f, 0}, {1, 0, 0}, kInf, all, "A", 99.5f, {-1, 0, 0}},
      {"origin inside skips to next", {0, 0.5f, 0}, {1, 0, 0}, kInf, all, "B", 2.5f, {-1, 0, 0}},
      {"on face heading in", {0.5f, 0.5f, 0}, {-1, 0, 0}, kInf, all, "A", 0.0f, {1, 0, 0}},
      {"on face heading out", {0.5f, 0.5f, 0}, {1, 0, 0}, kInf, all, "B", 2.0f, {-1, 0, 0}},
      {"along a face from inside", {0, 1, 0}, {1, 0, 0}, kInf, all, "B", 2.5f, {-1, 0, 0}},
      {"grazing an edge", {-2, 1, 0.5f}, {1, 0, 0}, kInf, all, "A", 1.5f, {-1, 0, 0}},
      {"grazing ray stopping short", {-2, 1, 0.5f}, {1, 0, 0}, 1.49f, all, "", 0, {}},
      {"ramp slope middle", {0, 3, 5}, {0, -1, 0}, kInf, all, "Ramp", 2.5f, slope},
      {"ramp slope high end", {0, 3, 4.6f}, {0, -1, 0}, kInf, all, "Ramp", 2.1f, slope},
      {"ramp back face", {0, 0.5f, 3.9f}, {0, 0, 1}, kInf, all, "Ramp", 0.6f, {0, 0, -1}},
      {"ramp from the front", {0, 0.25f, 7}, {0, 0, -1}, kInf, all, "Ramp", 1.75f, slope},
      {"trigger is reported", {0, 0.5f, 10}, {0, 0, -1}, kInf, all, "Goal", 1.5f, {0, 0, 1}},
      {"mask selects the layer",
       {0, 0.5f, -6},
       {0, 0, 1},
       kInf,
       playGround,
       "Layered",
       2.5f,
       {0, 0, -1}},
      {"mask skips the layer", {0, 0.5f, -6}, {0, 0, 1}, kInf, ~playGround, "A", 5.5f, {0, 0, -1}},
      {"switched-off collider", {-6, 0.5f, 0}, {1, 0, 0}, kInf, all, "A", 5.5f, {-1, 0, 0}},
      {"inactive object", {0, 0.5f, 4}, {0, 0, -1}, kInf, all, "A", 3.5f, {0, 0, 1}},
      {"turned box",
       {6.2f, 0.5f, 3},
       {0, 0, -1},
       kInf,
       all,
       "Turned",
       3.0f - (0.5f / kHalfRoot2 - 0.2f),
       {kHalfRoot2, 0, kHalfRoot2}},
      {"child of moved parent", {3, 0.5f, -12}, {-1, 0, 0}, kInf, all, "Child", 2.0f, {1, 0, 0}},
      {"child's stretched side", {0, 0.5f, -15}, {0, 0, 1}, kInf, all, "Child", 2.5f, {0, 0, -1}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.label);
    const auto hit = probes.Raycast(c.origin, c.direction, c.maxDistance, c.mask);
    if (std::string(c.expected).empty()) {
      // The name is streamed only if the check fails, and in that case there is a hit to read it
      // from.
      EXPECT_FALSE(hit.has_value()) << hit->object->name();
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), c.expected);
    EXPECT_EQ(hit->collider, hit->object->GetComponent<Collider>());
    EXPECT_NEAR(hit->distance, c.distance, 1e-5f);
    EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-5f);
    // The point is worked out from the table and not from the hit's own distance. The case with a
    // zero direction expects no hit and has already left the loop, so the normalisation never sees
    // a zero length.
    const glm::vec3 point = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::distance(hit->point, point), 0.0f, 1e-4f);
  }
}

TEST_F(ProbeWorldTest, TiesGoToTheFirstRegisteredAndRaycastAllSorts) {
  Block("Near", {0, 0, 0});
  Block("Twin1", {0, 0, 3});
  // Same place as the block before it, so every ray along z meets both at one distance and only
  // the order of registration can decide.
  Block("Twin2", {0, 0, 3});
  Block("Far", {0, 0, 6});
  const auto hit = probes.Raycast({0, 0.5f, 10}, {0, 0, -1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Far");

  // The distances are 1.5, 4.5, 4.5 and 7.5; the two equal ones must keep their order of
  // registration.
  const auto all = probes.RaycastAll({0, 0.5f, -2}, {0, 0, 1});
  std::vector<std::string> names;
  for (const RayHit& h : all) {
    names.push_back(h.object->name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Twin1", "Twin2", "Far"}));
  // Starting at z 1 leaves the nearest block behind, so the tie is now for first place.
  EXPECT_EQ(probes.Raycast({0, 0.5f, 1}, {0, 0, 1})->object->name(), "Twin1");
  // The ray ends at z -1, half a unit short of the first face.
  EXPECT_TRUE(probes.RaycastAll({0, 0.5f, -2}, {0, 0, 1}, 1.0f).empty());
}

TEST_F(ProbeWorldTest, MovedAndDestroyedCollidersRefreshTheIndex) {
  GameObject& lift = Block("Lift", {0, 0, 0});
  const glm::vec3 down(0, -1, 0);
  const std::uint64_t before = probes.rayCount();
  ASSERT_TRUE(probes.Raycast({0, 3, 0}, down).has_value());
  // No step is taken after any change in this test, so each query must see the new state straight
  // away.
  lift.transform().SetPosition({0, 1, 20});
  EXPECT_FALSE(probes.Raycast({0, 3, 0}, down).has_value());
  const auto moved = probes.Raycast({0, 3, 20}, down);
  ASSERT_TRUE(moved.has_value());
  EXPECT_FLOAT_EQ(moved->distance, 1.0f);
  // The size grows about the collider's centre, half a unit above the object's position. With the
  // object at y 1 the centre is at 1.5, and a height of 4 reaches 2 either way.
  lift.GetComponent<Collider>()->SetSize({1, 4, 1});
  EXPECT_FLOAT_EQ(probes.Raycast({0, 10, 20}, down)->distance, 6.5f);  // spans y -0.5..3.5
  lift.SetLayer(Layers::kPlayGround);
  EXPECT_FALSE(probes.Raycast({0, 10, 20}, down, kInf, ~Layers::Bit(Layers::kPlayGround)));
  world.DestroyImmediate(lift);
  EXPECT_FALSE(probes.Raycast({0, 10, 20}, down).has_value());
  // Six single rays were cast since the count was taken, and misses count as much as hits.
  EXPECT_EQ(probes.rayCount(), before + 6);
}

// Resting pieces ask the same ray every frame and the answer is kept between changes: the very
// same ray must follow every kind of change to what it could meet.
TEST_F(ProbeWorldTest, RepeatedRayFollowsEveryChange) {
  GameObject& carrier = world.CreateObject("Carrier");
  // The block hangs under a carrier so that the stage can change without the block's own local
  // transform being touched.
  GameObject& block = Block("Block", {0, 0, 0}, 0.0f, glm::vec3(1.0f), &carrier.transform());
  Collider& collider = *block.GetComponent<Collider>();
  const glm::vec3 origin(0, 3, 0);
  const glm::vec3 down(0, -1, 0);
  const std::uint32_t notPlayGround = ~Layers::Bit(Layers::kPlayGround);
  // Every call passes exactly the same arguments, as a kept answer can be reused only for the same
  // question. The name and distance go into one string, with the empty string for a miss.
  const auto meets = [&]() -> std::string {
    const auto hit = probes.Raycast(origin, down, 10.0f, notPlayGround);
    return hit ? hit->object->name() + "@" + std::to_string(hit->distance) : "";
  };
  const std::string onBlock = "Block@" + std::to_string(2.0f);  // a block fills y 0..1
  struct Step {
    const char* change;
    std::function<void()> apply;
    std::string expected;
  };
  // The steps build on each other: each starts from the stage the one before it left behind, so
  // their order cannot be changed freely.
  const std::vector<Step> steps{
      {"nothing", [] {}, onBlock},
      {"parent moved away",
       [&] {
         carrier.transform().SetPosition({5, 0, 0});
       },
       ""},
      {"parent back",
       [&] {
         carrier.transform().SetPosition({0, 0, 0});
       },
       onBlock},
      {"collider off", [&] { collider.SetEnabled(false); }, ""},
      {"collider on", [&] { collider.SetEnabled(true); }, onBlock},
      {"object inactive", [&] { block.SetActive(false); }, ""},
      {"object active", [&] { block.SetActive(true); }, onBlock},
      {"layer masked", [&] { block.SetLayer(Layers::kPlayGround); }, ""},
      {"layer back", [&] { block.SetLayer(0); }, onBlock},
      {"taller",
       [&] {
         // A height of 3 about the centre at y 0.5 puts the top at 2, one unit below the ray's
         // start.
         collider.SetSize({1, 3, 1});
       },
       "Block@" + std::to_string(1.0f)},
      {"block in between",
       [&] {
         // It fills y 1.5 to 2.5, so its top is above the taller block's and the ray meets it
         // after 0.5.
         Block("Between", {0, 1.5f, 0});
       },
       "Between@" + std::to_string(0.5f)},
      {"destroyed", [&] { world.DestroyImmediate(*world.Find("Between")); },
       "Block@" + std::to_string(1.0f)},
  };
  for (const Step& step : steps) {
    step.apply();
    // The first question after a change must not return the old answer; the second is the one that
    // may be served from the kept result, and must agree.
    EXPECT_EQ(meets(), step.expected) << step.change;
    EXPECT_EQ(meets(), step.expected) << step.change << " (asked again)";
  }
}

TEST_F(ProbeWorldTest, OverlapBoxNeedsRealPenetration) {
  Block("A", {0, 0, 0});
  Block("B", {1, 0, 0}).SetLayer(Layers::kPlayGround);
  Block<WedgeCollider>("Ramp", {0, 0, 5});
  struct OverlapCase {
    const char* label;
    glm::vec3 center;
    glm::vec3 half;
    // At z -1.2 a square box with half size 0.5 ends at z -0.7, clear of A's face at -0.5. Turned
    // by 45 degrees its corner reaches about -0.493, just inside.
    float yaw;
    std::uint32_t mask;
    std::vector<std::string> expected;
  };
  const OverlapCase cases[] = {
      {"same cell", {0, 0.5f, 0}, glm::vec3(0.5f), 0, Layers::kAll, {"A"}},
      {"neighbour cell touches only", {0, 0.5f, 1}, glm::vec3(0.5f), 0, Layers::kAll, {}},
      {"cell on top touches only", {0, 1.5f, 0}, glm::vec3(0.5f), 0, Layers::kAll, {}},
      {"a little wider", {0, 1.5f, 0}, glm::vec3(0.5f, 0.51f, 0.5f), 0, Layers::kAll, {"A"}},
      {"straddling two", {0.5f, 0.5f, 0}, glm::vec3(0.1f), 0, Layers::kAll, {"A", "B"}},
      {"mask", {0.5f, 0.5f, 0}, glm::vec3(0.1f), 0, Layers::Bit(Layers::kPlayGround), {"B"}},
      {"point inside", {0, 0.5f, 0}, glm::vec3(0.0f), 0, Layers::kAll, {"A"}},
      {"square gap", {0, 0.5f, -1.2f}, glm::vec3(0.5f), 0, Layers::kAll, {}},
      {"turned into the corner", {0, 0.5f, -1.2f}, glm::vec3(0.5f), 45, Layers::kAll, {"A"}},
      {"above the slope", {0, 0.3f, 5.3f}, glm::vec3(0.05f), 0, Layers::kAll, {}},
      {"under the slope", {0, 0.8f, 4.6f}, glm::vec3(0.05f), 0, Layers::kAll, {"Ramp"}},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> names;
    for (Collider* col :
         probes.OverlapBox(c.center, c.half, QuatFromEuler({0, c.yaw, 0}), c.mask)) {
      names.push_back(col->gameObject().name());
    }
    // The lists are compared in order, so a box across two blocks must report them as they were
    // registered.
    EXPECT_EQ(names, c.expected);
  }
}

// Records trigger-enter calls by the other collider's object name.
class TriggerLog : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { seen.push_back(other.gameObject().name()); }
  std::vector<std::string> seen;
};

TEST_F(ProbeWorldTest, TriggerEnterFiresOncePerNewOverlap) {
  GameObject& goal = Block("Goal", {0, 0, 0});
  goal.GetComponent<Collider>()->SetTrigger(true);
  auto& goalLog = goal.AddComponent<TriggerLog>();
  GameObject& jelly = Block("Jelly", {0, 0, 3});
  auto& jellyLog = jelly.AddComponent<TriggerLog>();
  const auto moveTo = [&](float z) {
    jelly.transform().SetPosition({0, 0, z});
    world.Step(0.016f);
  };
  moveTo(3);
  // The centres are 1 apart and each block reaches 0.5 towards the other, so the gap is exactly
  // zero.
  moveTo(1);  // touching faces is not an overlap
  EXPECT_TRUE(goalLog.seen.empty());
  moveTo(0.5f);
  // The pair already overlapped in the previous step, so this move adds no second call.
  moveTo(0.2f);
  EXPECT_EQ(goalLog.seen, std::vector<std::string>{"Jelly"});
  // Both sides are told, although only the goal is a trigger.
  EXPECT_EQ(jellyLog.seen, std::vector<std::string>{"Goal"});
  moveTo(3);
  // Leaving in the step before ended the old overlap, so this counts as a new one.
  moveTo(0);
  EXPECT_EQ(goalLog.seen.size(), 2u);

  // Switched off, it takes no part; back on while overlapping is a new overlap.
  jelly.GetComponent<Collider>()->SetEnabled(false);
  moveTo(3);
  moveTo(0);
  EXPECT_EQ(goalLog.seen.size(), 2u);
  jelly.GetComponent<Collider>()->SetEnabled(true);
  moveTo(0);
  EXPECT_EQ(goalLog.seen.size(), 3u);

  // Destroyed while overlapping: nothing more, and a newcomer in the same place still fires.
  world.Destroy(jelly);
  world.Step(0.016f);
  // Destroy is deferred, so a second step is needed to have one that runs entirely without the
  // object.
  world.Step(0.016f);
  EXPECT_EQ(goalLog.seen.size(), 3u);
  Block("Other", {0, 0, 0});
  world.Step(0.016f);
  EXPECT_EQ(goalLog.seen.back(), "Other");
  EXPECT_EQ(goalLog.seen.size(), 4u);
}

// Takes its own object's collider away on the first trigger enter.
class RemoveColliderOnEnter : public Component {
 public:
  void OnTriggerEnter(Collider&) override {
    // The collider goes away in the middle of the world's own round of enter calls, while other
    // pairs with it are still waiting.
    world().DestroyComponent(*gameObject().GetComponent<Collider>());
  }
};

TEST_F(ProbeWorldTest, TriggerReceiverMayRemoveAColliderMidDelivery) {
  GameObject& goal = Block("Goal", {0, 0, 0});
  goal.GetComponent<Collider>()->SetTrigger(true);
  auto& goalLog = goal.AddComponent<TriggerLog>();
  // Added after the log, so the goal notes the first name before its collider is removed.
  goal.AddComponent<RemoveColliderOnEnter>();
  auto& firstLog = Block("First", {0, 0, 0.5f}).AddComponent<TriggerLog>();
  auto& secondLog = Block("Second", {0, 0, -0.5f}).AddComponent<TriggerLog>();
  world.Step(0.016f);
  // The goal's collider went away during its first pair: nobody hears of it after that.
  EXPECT_EQ(goalLog.seen, std::vector<std::string>{"First"});
  EXPECT_TRUE(firstLog.seen.empty());
  EXPECT_TRUE(secondLog.seen.empty());
  world.Step(0.016f);
  EXPECT_EQ(goalLog.seen.size(), 1u);
  // The goal object itself lives on, but a ray down through its place must no longer name it.
  for (const RayHit& hit : probes.RaycastAll({0, 3, 0}, {0, -1, 0})) {
    EXPECT_NE(hit.object, &goal);
  }
}

// The index only prunes: on a random stage every query must match testing every collider.
TEST_F(ProbeWorldTest, IndexMatchesBruteForceOnRandomStage) {
  // The fixed seed repeats the same stage and queries on each run of a build, so the ray number in
  // a failure can be found again.
  std::mt19937 rng(1234);
  const auto uniform = [&](float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(rng);
  };
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  std::vector<GameObject*> objects;
  const auto add = [&](GameObject& o, bool wedge) {
    if (wedge) {
      // Moving the shape off its usual centre makes sure that bounds come from the collider and
      // not from the object's position alone.
      o.GetComponent<Collider>()->SetCenter({0.1f, 0.4f, -0.2f});
    }
    objects.push_back(&o);
  };
  for (int i = 0; i < 150; ++i) {
    // Whole-number cells make neighbours share faces, and two blocks may land in one cell, which
    // brings exact ties into the comparison.
    const glm::vec3 cell(pick(12) - 6, pick(4), pick(12) - 6);
    const bool wedge = pick(4) == 0;
    add(wedge ? Block<WedgeCollider>("W", cell, 90.0f * pick(4)) : Block("B", cell), false);
  }
  for (int i = 0; i < 50; ++i) {
    const glm::vec3 p(uniform(-6, 6), uniform(0, 4), uniform(-6, 6));
    const glm::vec3 s(uniform(0.3f, 2.5f), uniform(0.3f, 2.5f), uniform(0.3f, 2.5f));
    const bool wedge = pick(2) == 0;
    GameObject& o = wedge ? Block<WedgeCollider>("RW", p, 0, s) : Block("RB", p, 0, s);
    // This replaces the zero yaw given to Block, so these colliders are tilted about all three
    // axes.
    o.transform().SetEulerAngles({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
    add(o, wedge);
  }
  GameObject& parent = world.CreateObject("Parent");
  parent.transform().SetEulerAngles({10, 30, 0});
  // The uneven scale and the tilt reach the children only through the parent, so their bounds
  // cannot be read from local values.
  parent.transform().SetLocalScale({1.5f, 0.7f, 1.2f});
  for (int i = 0; i < 10; ++i) {
    add(Block("Child", glm::vec3(pick(6) - 3, pick(3), pick(6) - 3), 0, glm::vec3(1),
              &parent.transform()),
        false);
  }
  add(Block("Floor", {0, -1, 0}, 0, {40, 1, 40}), false);  // too big for the grid
  // These picks by number all fall among the first 150 blocks, which are the ones on the grid. One
  // gives the mask something to leave out, the other adds a trigger.
  objects[3]->SetLayer(Layers::kPlayGround);
  objects[4]->GetComponent<Collider>()->SetTrigger(true);

  const float lengths[] = {0.1f, 0.2f, 0.6f, 1.0f, 20.0f, 40.0f, kInf};
  const glm::vec3 axes[] = {{0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  const auto compare = [&](int rays) {
    for (int i = 0; i < rays; ++i) {
      // Half the rays start on the grid's own lattice, where cell and face boundaries meet.
      const bool lattice = pick(2) == 0;
      const glm::vec3 origin = lattice ? glm::vec3(pick(16) - 8, pick(6) * 0.5f, pick(16) - 8)
                                       : glm::vec3(uniform(-9, 9), uniform(-1, 6), uniform(-9, 9));
      // Half the directions run along an axis, where rays can slide along shared faces. The others
      // are left unnormalised.
      const glm::vec3 dir =
          pick(2) == 0 ? axes[pick(6)] : glm::vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
      const float length = lengths[pick(7)];
      const std::uint32_t mask = pick(5) == 0 ? ~Layers::Bit(Layers::kPlayGround) : Layers::kAll;
      probes.SetUseIndex(true);
      const auto fast = probes.Raycast(origin, dir, length, mask);
      const auto fastAll = probes.RaycastAll(origin, dir, length, mask);
      // The same queries again with every collider tested, which is the reference the indexed
      // answers are held to.
      probes.SetUseIndex(false);
      const auto slow = probes.Raycast(origin, dir, length, mask);
      const auto slowAll = probes.RaycastAll(origin, dir, length, mask);
      ASSERT_EQ(fast.has_value(), slow.has_value()) << "ray " << i;
      if (fast) {
        ASSERT_EQ(fast->collider, slow->collider) << "ray " << i;
        // Exact equality is intended: the index may decide which colliders are tested but must not
        // alter the distance found.
        ASSERT_EQ(fast->distance, slow->distance) << "ray " << i;
      }
      ASSERT_EQ(fastAll.size(), slowAll.size()) << "ray " << i;
      for (std::size_t k = 0; k < fastAll.size(); ++k) {
        ASSERT_EQ(fastAll[k].collider, slowAll[k].collider) << "ray " << i;
      }
      // Likewise half the boxes have their faces on that lattice.
      const auto quarter = [&] { return 0.25f * static_cast<float>(pick(5)); };
      const glm::vec3 center = lattice
                                   ? glm::vec3(pick(28) - 14, pick(12) - 2, pick(28) - 14) * 0.5f
                                   : glm::vec3(uniform(-7, 7), uniform(-1, 5), uniform(-7, 7));
      const glm::vec3 half = lattice
                                 ? glm::vec3(quarter(), quarter(), quarter())
                                 : glm::vec3(uniform(0, 1.5f), uniform(0, 1.5f), uniform(0, 1.5f));
      // Lattice boxes stay unturned, since any rotation would take their faces off the shared
      // planes.
      const glm::quat turn =
          lattice ? glm::quat(1, 0, 0, 0) : QuatFromEuler({uniform(0, 360), uniform(0, 360), 0});
      probes.SetUseIndex(true);
      const auto fastBox = probes.OverlapBox(center, half, turn, mask);
      probes.SetUseIndex(false);
      ASSERT_EQ(fastBox, probes.OverlapBox(center, half, turn, mask)) << "box " << i;
    }
  };
  compare(3000);
  // Move, turn and switch things about, then compare again.
  for (int i = 0; i < 40; ++i) {
    GameObject& o = *objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))];
    o.transform().Translate({uniform(-2, 2), uniform(-1, 1), uniform(-2, 2)});
    o.transform().Rotate({0, 1, 0}, uniform(0, 90));
  }
  // One move shifts all ten children at once.
  parent.transform().SetPosition({1, 1, 1});
  objects[5]->SetActive(false);
  objects[6]->GetComponent<Collider>()->SetEnabled(false);
  // Destroyed after the random picks are over, because its pointer stays in the list and must not
  // be picked again.
  world.DestroyImmediate(*objects[7]);
  compare(3000);
}

}  // namespace
}  // namespace jelly
