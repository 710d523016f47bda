#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace jelly {

// build/jellyslide-levels, the level tool: it helps make campaign levels and decides nothing.
//
//   report LEVEL.lvl [--stage NN.json] [--mechanic NAME]...   what the solver finds of a level
//   check [--campaign DIR] [--world STEM]... [--levels N,N...]  the checks every level passes
//   sketch SKETCH OUT.lvl                                      a stage drawn as text, as level text
//   propose --mechanics A,B --out DIR [--count N] [--seed N] [--size WxD] [--min-moves N]
//           [--min-dead-ends N] [--from SKETCH]    (variants of a sketch of one's own)
//                                                             candidate stages that need them
//
// Exit codes: 0 done (every check passed), 1 a check failed, 2 bad input.
class LevelToolCommand {
 public:
  static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace jelly
