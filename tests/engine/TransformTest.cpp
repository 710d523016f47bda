/*
 * Checks how transforms turn local poses into world poses and back through a chain of parents.
 * Poses are set on one side and read on the other, with expected values worked out by hand from
 * yaw, scale and offset. The later tests change the hierarchy itself and check which pose
 * survives, how children are ordered and which parents are refused.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "support/ExpectNear.h"

namespace jelly {
namespace {

using test::ExpectNear;

TEST(Transform, YawTurnsForwardIntoRight) {
  World w;
  Transform& t = w.CreateObject("t").transform();
  t.SetEulerAngles({0, 90, 0});
  ExpectNear(t.forward(), {1, 0, 0});
  t.SetEulerAngles({90, 0, 0});
  ExpectNear(t.forward(), {0, -1, 0});  // positive pitch looks down
}

TEST(Transform, EulerAnglesReadBackInRange) {
  struct Case {
    glm::vec3 in;
    glm::vec3 out;
  };
  // Angles come back in [0, 360), so -90 reads 270 and 450 reads 90. The last case sits just under
  // the wrap, where rounding up to 360 or down to 0 would fail.
  const Case cases[] = {
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 450, 0}, {0, 90, 0}},
      {{35.26439f, 45, 0}, {35.26439f, 45, 0}},
      {{-10, 0, 0}, {350, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{0, -0.0001f, 0}, {0, 359.9999f, 0}},
  };
  World w;
  Transform& t = w.CreateObject("t").transform();
  for (const Case& c : cases) {
    t.SetLocalEulerAngles(c.in);
    const glm::vec3 e = t.localEulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    ExpectNear(e, c.out, 2e-3f);
  }
}

TEST(Transform, WorldAndLocalRoundTripThroughParents) {
  World w;
  Transform& a = w.CreateObject("a").transform();
  Transform& b = w.CreateObject("b", &a).transform();
  Transform& c = w.CreateObject("c", &b).transform();
  a.SetLocalPosition({1, 2, 3});
  a.SetLocalEulerAngles({0, 90, 0});
  a.SetLocalScale({2, 2, 2});
  b.SetLocalPosition({0, 0, 1});
  c.SetLocalPosition({1, 0, 0});
  // a's yaw 90 maps local +z onto world +x; scale 2 doubles every offset.
  ExpectNear(b.position(), {3, 2, 3});
  // The yaw turns b's local +x onto world -z and a's scale doubles it, so c lies 2 below b on z: 3
  // - 2 = 1.
  ExpectNear(c.position(), {3, 2, 1});
  // In a's space the scale and yaw drop out, leaving the sum of the local offsets (0, 0, 1) and
  // (1, 0, 0).
  ExpectNear(a.InverseTransformPoint(c.position()), {1, 0, 1});

  c.SetPosition({-4, 5, 6});
  ExpectNear(c.position(), {-4, 5, 6});
  ExpectNear(b.TransformPoint(c.localPosition()), {-4, 5, 6});
  c.SetRotation(QuatFromEuler({0, 30, 0}));
  ExpectNear(c.eulerAngles(), {0, 30, 0}, 1e-3f);
  // World yaw 30 minus the 90 inherited from a is -60, read back as 300.
  ExpectNear(c.localEulerAngles(), {0, 300, 0}, 1e-3f);
}

TEST(Transform, ReparentingKeepsWorldPoseOrLocalPose) {
  World w;
  Transform& p = w.CreateObject("p").transform();
  p.SetPosition({10, 0, 0});
  p.SetEulerAngles({0, 90, 0});
  Transform& t = w.CreateObject("t").transform();
  t.SetPosition({1, 1, 1});
  t.SetEulerAngles({0, 45, 0});

  t.SetParent(&p, true);
  ExpectNear(t.position(), {1, 1, 1});
  ExpectNear(t.eulerAngles(), {0, 45, 0}, 1e-3f);
  // 45 - 90 = -45, read back as 315.
  ExpectNear(t.localEulerAngles(), {0, 315, 0}, 1e-3f);

  // The child follows its parent from now on.
  p.SetPosition({11, 0, 0});
  ExpectNear(t.position(), {2, 1, 1});

  // With false the local pose is kept instead, so the object may jump in the world; without a
  // parent both positions are the same.
  t.SetParent(nullptr, false);
  ExpectNear(t.position(), t.localPosition());
}

TEST(Transform, ChildrenKeepOrderAndFindWalksPaths) {
  World w;
  Transform& root = w.CreateObject("root").transform();
  Transform& a = w.CreateObject("a", &root).transform();
  Transform& b = w.CreateObject("b", &root).transform();
  Transform& deep = w.CreateObject("deep", &b).transform();
  EXPECT_EQ(root.GetChild(0), &a);
  EXPECT_EQ(root.GetChild(1), &b);
  EXPECT_EQ(root.GetChild(2), nullptr);
  EXPECT_EQ(root.Find("b/deep"), &deep);
  // Find matches a path from the direct children down and does not search deeper, so a grandchild
  // needs its full path.
  EXPECT_EQ(root.Find("deep"), nullptr);
  b.SetSiblingIndex(0);
  EXPECT_EQ(root.GetChild(0), &b);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  // A parent can never become its own descendant's child.
  root.SetParent(&deep);
  EXPECT_EQ(root.parent(), nullptr);
}

}  // namespace
}  // namespace jelly
