#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "challenges/LevelChallenges.h"

namespace jelly {

// A solution played back as the input script `jellyslide --headless` reads, on a fresh level
// judged by its challenges when given: the headless report, and whether it proves the win (the
// level ended, PlayerEnd called exactly once).
class SolutionProof {
 public:
  // The script text of a solution, one command a line.
  static std::string Script(const std::vector<std::string>& solution);
  // The report of the play; a report with "error" when the level or the script is refused.
  static nlohmann::ordered_json Play(std::string_view levelText,
                                     const std::optional<LevelChallenges>& challenges,
                                     const std::vector<std::string>& solution);
  static bool Proves(const nlohmann::ordered_json& report);
};

}  // namespace jelly
