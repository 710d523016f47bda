#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "leveltool/StageSketch.h"

namespace jelly {

// Proposes candidate stages for a set of mechanics: a small field of ground with holes and
// raised parts, the player and the goal, and the blocks of each mechanic dropped where they can
// matter; or, from a level maker's own sketch, variants of it with a few plain cells changed
// (a hole, a floor, a wall). Most proposals are poor; the level tool solves them and the level
// maker picks.
class LevelProposer {
 public:
  LevelProposer(std::vector<std::string> mechanics, int width, int depth, std::uint32_t seed);
  LevelProposer(StageSketch base, std::uint32_t seed);

  StageSketch Next();

 private:
  // A random cell of the field, and one that is ground with nothing on it yet.
  glm::ivec2 AnyCell();
  glm::ivec2 FreeCell(const StageSketch& sketch);
  // `marks` on `count` free cells.
  void Scatter(StageSketch& sketch, int count, const std::string& marks);
  bool Wants(const std::string& mechanic) const;

  StageSketch Variant();

  std::optional<StageSketch> base_;
  std::vector<std::string> mechanics_;
  int width_;
  int depth_;
  std::mt19937 random_;
};

}  // namespace jelly
