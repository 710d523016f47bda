/*
 * Sets up a world for editor tests and gives them helpers to write level records, build them, find
 * the objects and run frames. The constructor mutes the log and then calls Prepare, which is
 * static so that a test can fit out a second world the same way. Building goes through
 * LevelDataManager, so tests take the same route from text to objects as a level load.
 */
#include "EditorStage.h"

#include "core/MobileObjectManager.h"
#include "core/PlayCoreTemplates.h"
#include "editor/EditorTemplates.h"
#include "editor/GroundEditorMesh.h"
#include "levelfiles/LevelText.h"
#include "levelfiles/PrefabInfo.h"

namespace jelly::test {

EditorStage::EditorStage() {
  // Capture starts before Prepare so that lines logged while templates are registered are kept as
  // well.
  world.log().SetEcho(false);
  world.log().StartCapture();
  Prepare(world);
}

void EditorStage::Prepare(World& world) {
  // The core templates go in first and the editor ones over them; swapping the two calls would
  // change which is registered last.
  RegisterPlayCoreTemplates(world.templates());
  RegisterEditorTemplates(world.templates());
  LevelDataManager::CreateContainers(world);
}

void EditorStage::ClearStage(World& world) {
  for (PrefabInfo* info : world.FindObjectsOfType<PrefabInfo>()) {
    world.DestroyImmediate(info->gameObject());
  }
}

LevelDataManager::BuildResult EditorStage::TryBuild(std::string_view text, bool play) {
  return LevelDataManager::LoadDataLevel(world, text, play);
}

void EditorStage::Build(std::string_view text, bool play) {
  const LevelDataManager::BuildResult result = TryBuild(text, play);
  // A fatal assertion leaves this function alone: the calling test is marked as failed but runs
  // on. Tests that expect an error use TryBuild instead.
  ASSERT_TRUE(result.ok()) << *result.error;
}

std::string EditorStage::GroundRecord(const glm::vec3& cell, std::string_view kind) {
  return "Prefabs/Editor/" + std::string(kind) + "%" + LevelText::VectorField("TRANSLATE", cell) +
         "/ROTATION,0,0,0/PARENT,GroundContainer";
}

std::string EditorStage::RampRecord(const glm::vec3& cell, float yaw) {
  return "Prefabs/Editor/Ramp_Forest%" + LevelText::VectorField("TRANSLATE", cell) + "/" +
         LevelText::VectorField("ROTATION", {0.0f, yaw, 0.0f}) + "/PARENT,RampContainer";
}

std::string EditorStage::Join(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& record : records) {
    // The separator goes between records, with none at either end, and an empty list gives an
    // empty text.
    if (!text.empty()) {
      text += LevelDataManager::ELEMENT;
    }
    text += record;
  }
  return text;
}

GameObject* EditorStage::At(const glm::vec3& cell, std::string_view tag) const {
  for (GameObject* object : world.FindGameObjectsWithTag(tag)) {
    // Positions may carry small float errors, so a cell matches within 1e-4. The first match is
    // returned when several objects share the cell and tag.
    if (glm::distance(object->transform().position(), cell) < 1e-4f) {
      return object;
    }
  }
  return nullptr;
}

GroundEditorMesh& EditorStage::GroundAt(const glm::vec3& cell) const {
  GameObject* object = At(cell);
  EXPECT_NE(object, nullptr) << "no ground at " << cell.x << "," << cell.y << "," << cell.z;
  return *object->GetComponent<GroundEditorMesh>();
}

int EditorStage::Settle(int maxFrames) {
  int frames = 0;
  auto moving = [this] {
    for (const MobileObjectManager* piece : world.FindObjectsOfType<MobileObjectManager>()) {
      if (piece->IsMoving()) {
        return true;
      }
    }
    return false;
  };
  // One frame runs before the first look at the pieces, so the result is at least 1. A result
  // equal to maxFrames may mean that a piece is still moving; 1200 frames are 20 seconds of play.
  do {
    world.Step(1.0f / 60.0f);
    ++frames;
  } while (moving() && frames < maxFrames);
  return frames;
}

}  // namespace jelly::test
