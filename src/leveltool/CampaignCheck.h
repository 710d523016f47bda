#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/LevelSolver.h"

namespace jelly {

// The checks every shipped campaign level passes, run over data/campaign: each level builds, is
// solved within the state cap and replayed, its move targets are at least the optimum, every
// challenge can be met and every gem taken, its two challenges differ in kind, it needs the
// mechanic its README line names, its ramps are its world's own, it fits the screen, it clears the
// difficulty floors, and no two levels hold the same stage up to turning and mirroring. Within a
// world the mean optimum of the last six levels is above that of the first six.
class CampaignCheck {
 public:
  // From level 7 on: the fewest moves and the dead ends a level has at least.
  static constexpr int kFloorFrom = 7;
  static constexpr int kFloorMoves = 5;
  static constexpr std::size_t kFloorDeadEnds = 10;

  struct Options {
    std::filesystem::path folder;     // data/campaign
    std::vector<std::string> worlds;  // file stems; none: every world folder there
    std::vector<int> levels;          // none: every level found
    // Levels checked at once (no more than the search worlds that can run at once), each
    // level's searches on one thread.
    int threads = DefaultSolverThreads();
  };

  // What the README says each level teaches: world stem -> level -> mechanic names.
  using Curriculum = std::map<std::string, std::map<int, std::vector<std::string>>>;
  // The README's level tables: under a heading "### <world stem>", rows "| NN | names | idea |"
  // with the mechanic names separated by '+'.
  static Curriculum ReadCurriculum(std::string_view readme);

  // A key equal for two level texts exactly when they hold the same stage up to turning it by
  // quarter turns, mirroring it and moving it.
  static std::string ShapeKey(std::string_view levelText);

  // The ramp templates in a level of `world` (a world stem; a hard world shares its world's
  // looks) that are another world's, each once, in the order met; none when the world's own
  // ramp is not known.
  static std::vector<std::string> ForeignRamps(std::string_view levelText, std::string_view world);

  // Runs the checks, one line a level on `out`, one a failure and one a note (a piece the start
  // view may hide); 0 when all pass, 1 otherwise.
  static int Run(const Options& options, std::ostream& out);
};

}  // namespace jelly
