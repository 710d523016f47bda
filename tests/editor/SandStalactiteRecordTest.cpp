/*
 * Follows sand cubes and stalactites through their two forms: plain standing pieces in the editor,
 * and behaving objects in play. Each test builds a stage from record text, finds the pieces by
 * cell and tag, and checks their components, their containers or the text written back. The flag
 * passed to Build chooses the form.
 */
#include <string>

#include <gtest/gtest.h>

#include "EditorStage.h"
#include "core/UtilsVorbel.h"
#include "editor/EmptyEditorObject.h"
#include "editor/SandStalactiteEditorTemplates.h"
#include "editor/StalactiteEditor.h"
#include "engine/GameObject.h"
#include "objects/SandCube.h"
#include "objects/SandStalactiteSnowTemplates.h"
#include "objects/StalactiteCube.h"
#include "objects/StalactiteShadow.h"

namespace jelly::test {
namespace {

constexpr const char* kStalactite = "Prefabs/Editor/StalactiteCube%TRANSLATE,2,1,0/ROTATION,0,0,0";
constexpr const char* kSand = "Prefabs/Editor/SandCube%TRANSLATE,1,0,0/ROTATION,0,0,0";

// The editor stage with sand cubes and stalactites in their editor form.
class SandStalactiteRecords : public EditorStage {
 protected:
  // Registering in the constructor puts both template sets in place before a test body calls
  // Build.
  SandStalactiteRecords() {
    RegisterSandStalactiteSnowTemplates(world.templates());
    RegisterSandStalactiteEditorTemplates(world.templates());
  }
  // The object must have a parent, because the pointer is followed without a check.
  static std::string ParentOf(const GameObject& object) {
    return object.transform().parent()->gameObject().name();
  }
};

TEST_F(SandStalactiteRecords, ReadBackUnderTheirContainersAndWriteTheSameText) {
  const std::string text = Join({kStalactite, kSand});
  Build(text);
  GameObject* stalactite = At({2, 1, 0}, tags::StalactiteCube);
  GameObject* sand = At({1, 0, 0}, tags::SandCube);
  ASSERT_NE(stalactite, nullptr);
  ASSERT_NE(sand, nullptr);
  EXPECT_EQ(ParentOf(*stalactite), containers::StalactiteContainer);
  EXPECT_EQ(ParentOf(*sand), containers::SandCubesContainer);
  // In the editor they only stand there.
  EXPECT_EQ(stalactite->GetComponent<StalactiteCube>(), nullptr);
  EXPECT_NE(stalactite->GetComponent<StalactiteEditor>(), nullptr);
  EXPECT_EQ(sand->GetComponent<SandCube>(), nullptr);
  EXPECT_NE(sand->GetComponent<EmptyEditorObject>(), nullptr);
  EXPECT_EQ(Text(), text);
}

TEST_F(SandStalactiteRecords, TakingBackAStalactiteRemovesItAtOnce) {
  Build(kStalactite);
  GameObject* stalactite = At({2, 1, 0}, tags::StalactiteCube);
  ASSERT_NE(stalactite, nullptr);
  // No step of the world follows the message, so the removal has to show in the lookup and in the
  // text straight away.
  world.SendMessage(*stalactite, "DisappearEO");
  EXPECT_EQ(At({2, 1, 0}, tags::StalactiteCube), nullptr);
  EXPECT_EQ(Text(), "");
}

TEST_F(SandStalactiteRecords, PlayHangsTheStalactiteUnderTheCeilingOverItsShadow) {
  // The ceiling block is at height 4, so the stalactite hangs at 4 - 1 = 3. Its recorded cell, at
  // height 1 on top of the block at height 0, becomes the end of its fall.
  Build(Join({GroundRecord({1, -1, 0}), GroundRecord({2, 0, 0}), GroundRecord({2, 4, 0}),
              kStalactite, kSand}),
        true);
  GameObject* stalactite = At({2, 3, 0}, tags::StalactiteCube);
  ASSERT_NE(stalactite, nullptr) << "lifted to just under the ceiling block at height 4";
  const StalactiteCube* falling = stalactite->GetComponent<StalactiteCube>();
  ASSERT_NE(falling, nullptr);
  EXPECT_EQ(falling->EndPosition(), glm::vec3(2, 1, 0));
  EXPECT_EQ(stalactite->GetComponent<EmptyEditorObject>(), nullptr);

  const GameObject* shadow = world.Find("Stalactite_Shadow");
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(ParentOf(*shadow), containers::StalactiteContainer);
  // The block at height 0 has its top at 1, and the shadow lies 0.01 above that.
  EXPECT_FLOAT_EQ(shadow->transform().position().y, 1.01f);

  GameObject* sand = At({1, 0, 0}, tags::SandCube);
  ASSERT_NE(sand, nullptr);
  EXPECT_NE(sand->GetComponent<SandCube>(), nullptr);
  EXPECT_EQ(sand->GetComponent<EmptyEditorObject>(), nullptr);
}

}  // namespace
}  // namespace jelly::test
