#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace jelly::test {

// A small random stage as level text, with a random input script for it. The stage is a floor
// with holes and spikes, and the pieces that have broken restarts and moves before: ice cubes on
// stone doors and elevators, buttons of every kind with a piece on them from the start, arrows
// facing each other or a blocked ice cube, stalactites over gaps and over the floor, elevators
// under a ceiling, and a teleport to a lower exit with an ice cube after it.
class RandomStage {
 public:
  explicit RandomStage(std::uint32_t seed);

  const std::string& text() const { return text_; }
  // One command per entry, in the headless script's language.
  const std::vector<std::string>& script() const { return script_; }

 private:
  enum class Floor { Ground, Hole, Door, Elevator, Teleport };
  enum class Above { Free, Taken };

  static constexpr int kWidth = 7;
  static constexpr int kDepth = 5;

  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  // A ground cell with nothing on it, or {-1, -1} when there is none left.
  glm::ivec2 FreeGround();
  // Within two cells of a door or an elevator. An arrow there may choose its way on the first
  // frame before or after a carrier starts to move, as the frame's order falls, and a restart
  // falls at another point of a frame than the start.
  bool NearCarrier(const glm::ivec2& cell) const;
  void Record(const std::string& prefab, const glm::vec3& at, const std::string& rest = {});

  void DoorAndButton();
  void Elevator();
  void FacingArrows();
  void ArrowAtBlockedIce();
  void Stalactite();
  void LowerExitTeleport();
  void Spikes();
  void Place(const char* prefab, const glm::ivec2& cell);
  void Player();
  void Build();
  void Script();

  std::mt19937 random_;
  // All ground with nothing on it to begin with.
  Floor floor_[kWidth][kDepth] = {};
  Above above_[kWidth][kDepth] = {};
  // Columns spoken for: a stalactite hangs there, the player starts there, or an arrow or spikes
  // (a stalactite landed on their thin plate is not what these runs look at).
  bool column_[kWidth][kDepth] = {};
  std::vector<std::string> records_;
  // Where a tap may start an elevator or turn an arrow.
  std::vector<glm::vec3> taps_;
  bool playerPlaced_ = false;
  std::string text_;
  std::vector<std::string> script_;
};

}  // namespace jelly::test
