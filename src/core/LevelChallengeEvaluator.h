#pragma once

#include <array>
#include <string>

namespace jelly {

// The star rating attached to a campaign level's controller: it judges the counters when the
// level ends.
class LevelChallengeEvaluator {
 public:
  virtual ~LevelChallengeEvaluator() = default;
  // [completed, first challenge met, second challenge met], each 0 or 1.
  virtual std::array<int, 3> CheckLogrosEndLevel() = 0;
  // The texts telling how each challenge went.
  virtual std::string getResultFirstLogro() const = 0;
  virtual std::string getResultSecondLogro() const = 0;
};

}  // namespace jelly
