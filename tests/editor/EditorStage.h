#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/World.h"
#include "levelfiles/LevelDataManager.h"

namespace jelly {

class GameObject;
class GroundEditorMesh;

namespace test {

// A world with the editor templates and the stage containers, its log muted and kept.
class EditorStage : public ::testing::Test {
 public:
  // The editor templates over the play core's, and the stage containers.
  static void Prepare(World& world);
  // Removes every object that carries a level record, at once (test play empties the stage so).
  static void ClearStage(World& world);

 protected:
  EditorStage();

  // Builds `text`, failing the test on an error.
  void Build(std::string_view text, bool play = false);
  LevelDataManager::BuildResult TryBuild(std::string_view text, bool play = false);
  std::string Text() { return LevelDataManager::GetLevelData(world); }

  // "Prefabs/Editor/<kind>%TRANSLATE,x,y,z/ROTATION,0,0,0/PARENT,GroundContainer".
  static std::string GroundRecord(const glm::vec3& cell, std::string_view kind = "Ground_Forest");
  // A ramp rising towards its local back, turned by `yaw`.
  static std::string RampRecord(const glm::vec3& cell, float yaw);
  // Records joined into one level text.
  static std::string Join(const std::vector<std::string>& records);

  // The object whose position is `cell` and whose tag is `tag`, or nullptr.
  GameObject* At(const glm::vec3& cell, std::string_view tag = "GroundMesh") const;
  GroundEditorMesh& GroundAt(const glm::vec3& cell) const;
  // Runs frames of 1/60 s until no piece moves (at most `maxFrames`); returns the frames run.
  int Settle(int maxFrames = 1200);

  World world;
};

}  // namespace test
}  // namespace jelly
