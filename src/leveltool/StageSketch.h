#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace jelly {

class Log;

// A stage drawn as text, for making levels by hand and by the level tool's proposals: one line a
// row of cells, the first line the far row (highest z), x growing to the right. Each cell is
// "." (no ground) or a column height 1 to 9 (ground blocks from y 0 up; a piece stands on top)
// followed by what stands on it or makes its top block:
//
//   P Q      the player, the second (co-op) player     G H   their goals
//   *        the gem                                   ^ > v <  an arrow pointing F R B L
//   r^ r> .. a ramp on top rising towards F R B L      T     the top block is a teleport
//   En       the top block is an elevator rising n     D     the top block is a stone door
//   B        a button on top                           S     a switch button on top
//   #k       the colour id (0 to 4) of the cell's elevator, door or button
//   I        an ice cube (II a stack of two; what else the cell holds stands on top of them)
//   X        spikes on top                             A     a stalactite hanging just above
//                                                            the jelly's head, under a ceiling
//   =        a block of ceiling just above the jelly's head: the jelly and a lone ice cube pass
//            under it, the top cube of a stack does not
//   s        the top block is a sand cube              b     a timer button on top
//   d        a desert door standing a cell above the floor it sinks into when it opens
//   x        desert spikes on top
//   L^ L> .. a laser on top firing F R B L; W^ .. one firing both ways; several stack, the
//            lowest first; M after them: the laser controller on top of the stack
//
// Cells are separated by spaces; lines starting with '#' and blank lines are skipped. A line
// "ground ice" (or "ground desert") gives the stage that world's ground and ramps; the ground is
// the forest's unless told.
class StageSketch {
 public:
  struct Cell {
    int height = 0;  // 0: no ground
    std::string marks;
  };

  // Nullopt with `error` saying which cell is wrong.
  static std::optional<StageSketch> Parse(std::string_view text, std::string& error);

  // The level text of the stage (records in a fixed order).
  std::string LevelText() const;
  // The gem's cell, when the sketch has one.
  std::optional<glm::ivec3> Gem() const;
  // The sketch as text again.
  std::string Text() const;

  int width() const { return width_; }
  int depth() const { return static_cast<int>(rows_.size()); }
  // The cell at (x, z); z 0 is the near row (the last line).
  Cell& at(int x, int z) { return rows_[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)]; }
  const Cell& at(int x, int z) const {
    return rows_[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
  }
  // A blank sketch of flat ground cells of `height` (0 for none).
  static StageSketch Blank(int width, int depth, int height);
  // The world whose ground the stage has: forest, ice or desert; false for another name.
  bool SetGround(std::string_view name);
  // The template of a world's ramps (forest, ice or desert); nullopt for another name.
  static std::optional<std::string_view> RampOf(std::string_view world);

 private:
  int width_ = 0;
  std::string ground_ = "forest";
  std::vector<std::vector<Cell>> rows_;  // by z, near row first
};

}  // namespace jelly
