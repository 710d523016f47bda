#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "core/IceCubeMovementManager.h"
#include "core/LevelController.h"
#include "core/Node.h"
#include "core/PlayerMovementManager.h"
#include "core/SfxPlayer.h"
#include "engine/World.h"

namespace jelly::test {

// Counts what the pieces report and restarts the level the way the real controller does.
class FakeLevelController : public LevelController {
 public:
  explicit FakeLevelController(World& world) : world_(world) {}
  void AddToLevelInfo(std::string_view type, bool substract) override;
  void RepeatLevel() override;
  int Count(std::string_view key) const;
  int repeats = 0;

 private:
  World& world_;
  std::map<std::string, int, std::less<>> counts_;
};

// Remembers every sound event played.
class FakeSfxPlayer : public SfxPlayer {
 public:
  void PlaySFX(std::string_view audioEvent) override { played.emplace_back(audioEvent); }
  std::vector<std::string> played;
};

// Builds small stages from layered character maps and runs moves on them at a fixed frame time.
//
// Build takes the layers bottom up (y = 0, 1, ...); a layer is rows separated by '|', row r
// is z = r and column c is x = c. A piece on level y stands on the block of level y - 1.
//   '#' ground     'M' elevator stand-in (a block tagged "MobileCube")
//   'P' player 0   'Q' player 1     'I' ice cube
//   'S' spikes     'X' spikes with an ice cube in the same cell
//   'G' goal of player 0            'H' goal of player 1
//   '>' '<' 'A' 'V' ramps rising towards +x, -x, +z, -z
//   '.' or ' ' nothing
class Stage {
 public:
  Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  void Build(std::initializer_list<std::string_view> layers);
  // A block filling the cell at `cell`, carrying only a tag and a box collider.
  GameObject& AddBlock(std::string_view tag, const glm::vec3& cell);
  // From now on the pieces count on, and restart through, a level controller.
  void UseLevelController();

  PlayerMovementManager& Player(int id = 0);
  IceCubeMovementManager& Ice(std::size_t index = 0);

  // Starts a move and runs frames until every piece is at rest; returns the frames run.
  int Move(MobileObjectManager& piece, const glm::vec3& dir);
  int Settle(int maxFrames = 1200);
  void Step(int frames = 1);

  static std::vector<Node::Types> TypesOf(const MobileObjectManager& piece);
  static std::string Describe(const MobileObjectManager& piece);

  World world;
  FakeLevelController controller{world};
  FakeSfxPlayer sfx;
  float frameTime = 1.0f / 60.0f;
  // Added to every cell of the stage: a stage may sit on a half-unit grid.
  glm::vec3 offset{0.0f};
  std::vector<PlayerMovementManager*> players;
  std::vector<IceCubeMovementManager*> iceCubes;

 private:
  bool AtRest(const std::vector<glm::vec3>& before) const;
  std::vector<glm::vec3> Positions() const;
  void Place(char c, const glm::vec3& cell);

  Transform* iceContainer_ = nullptr;
};

// A test with one stage.
class StageFixture : public ::testing::Test, public Stage {};

}  // namespace jelly::test
