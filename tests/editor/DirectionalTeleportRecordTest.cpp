/*
 * Reads an arrow cube and a teleport from level records and checks the objects that the editor
 * form and the play form make of them. Build turns the text into objects, At finds them by cell
 * and tag, and Text writes the stage back as records. With the play flag set, the same arrow
 * record gives a thin plate instead of a full cell, and the editor component is gone from both
 * kinds.
 */
#include <string>

#include <gtest/gtest.h>

#include "EditorStage.h"
#include "core/PlayerMovementManager.h"
#include "editor/DirectionalTeleportEditorTemplates.h"
#include "editor/EmptyEditorObject.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/physics/Collider.h"
#include "objects/DirectionalCube.h"
#include "objects/DirectionalTeleportTemplates.h"
#include "objects/TeleportFX.h"

namespace jelly::test {
namespace {

constexpr const char* kArrow = "Prefabs/Editor/DirectionalCube%TRANSLATE,1,1,0/ROTATION,0,90,0";
constexpr const char* kTeleport = "Prefabs/Editor/Teleport%TRANSLATE,2,0,3/ROTATION,0,0,0";

// The editor stage with the arrow cube and the teleport in their editor form.
class DirectionalTeleportRecords : public EditorStage {
 protected:
  // Runs after the EditorStage constructor, so these kinds join a registry that already holds the
  // core and editor templates. The editor forms go in after the play forms, the order Prepare uses
  // too.
  DirectionalTeleportRecords() {
    RegisterDirectionalTeleportTemplates(world.templates());
    RegisterDirectionalTeleportEditorTemplates(world.templates());
  }
  // The cell must hold an arrow cube, as the result of At is used without a null check.
  DirectionalCube& ArrowAt(const glm::vec3& cell) {
    return *At(cell, "DirectionalCube")->GetComponent<DirectionalCube>();
  }
};

TEST_F(DirectionalTeleportRecords, ReadBackUnderTheirContainersAndWriteTheSameText) {
  struct Case {
    const char* record;
    glm::vec3 cell;
    const char* tag;
    const char* container;
  };
  for (const Case& c : {Case{kArrow, {1, 1, 0}, "DirectionalCube", "LevelObjects"},
                        Case{kTeleport, {2, 0, 3}, "TeleportCube", "TeleportContainer"}}) {
    SCOPED_TRACE(c.record);
    // Without this the first record would still be on the stage and show up in the second one's
    // text.
    ClearStage(world);
    Build(c.record);
    GameObject* object = At(c.cell, c.tag);
    ASSERT_NE(object, nullptr);
    // Neither record has a PARENT field, so the container follows from the kind of object, and the
    // text must come back without that field.
    EXPECT_EQ(object->transform().parent()->gameObject().name(), c.container);
    EXPECT_NE(object->GetComponent<EmptyEditorObject>(), nullptr);
    EXPECT_EQ(Text(), c.record);
  }
}

TEST_F(DirectionalTeleportRecords, TheArrowTakesItsFacingFromTheRecordAndFillsItsCell) {
  Build(kArrow);
  DirectionalCube& arrow = ArrowAt({1, 1, 0});
  // The yaw of 90 degrees in the record is what becomes UPLEFT.
  EXPECT_EQ(arrow.CubeDirection(), Direction::UPLEFT);
  const BoxCollider& box = *arrow.gameObject().GetComponent<BoxCollider>();
  EXPECT_EQ(box.center(), glm::vec3(0.0f, 0.5f, 0.0f));
  EXPECT_EQ(box.size(), glm::vec3(1.0f));
}

TEST_F(DirectionalTeleportRecords, PlayThinsTheArrowToItsPlateAndResetKeepsTheRecordedFacing) {
  // The arrow stands on the ground at (1, 0, 0). The other two pieces lie towards -x and -z, the
  // facings it has before and after the tap.
  Build(Join({GroundRecord({0, 0, 0}), GroundRecord({1, 0, 0}), GroundRecord({1, 0, -1}), kArrow,
              kTeleport}),
        true);
  DirectionalCube& arrow = ArrowAt({1, 1, 0});
  GameObject& object = arrow.gameObject();
  const BoxCollider& plate = *object.GetComponent<BoxCollider>();
  EXPECT_EQ(plate.center(), glm::vec3(0.0f));
  EXPECT_EQ(plate.size(), glm::vec3(1.0f, 0.1f, 1.0f));
  EXPECT_EQ(object.layer(), Layers::kResetObjects);
  EXPECT_EQ(object.GetComponent<EmptyEditorObject>(), nullptr);
  GameObject* teleport = At({2, 0, 3}, "TeleportCube");
  ASSERT_NE(teleport, nullptr);
  EXPECT_NE(teleport->GetComponent<TeleportFX>(), nullptr);
  EXPECT_EQ(teleport->GetComponent<EmptyEditorObject>(), nullptr);

  // Towards -x the arrow meets the ground at (0, 0, 0): a good facing, kept through frames. A
  // tap turns it on to -z.
  Settle();
  EXPECT_EQ(arrow.CubeDirection(), Direction::UPLEFT);
  arrow.Rotate();
  ASSERT_EQ(arrow.CubeDirection(), Direction::DOWNLEFT);
  // The reset goes back to the facing in the record, not to the one the tap left, and the object's
  // yaw has to follow it.
  arrow.ResetObject();
  EXPECT_EQ(arrow.CubeDirection(), Direction::UPLEFT);
  EXPECT_NEAR(object.transform().eulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace jelly::test
