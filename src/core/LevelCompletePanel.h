#pragma once

#include <array>
#include <string>
#include <string_view>

namespace jelly {

// The level-complete screen as the level controller fills it in.
class LevelCompletePanel {
 public:
  virtual ~LevelCompletePanel() = default;
  virtual void SetLevelNum(std::string_view levelName) = 0;
  // The stars held after this run, and those earned in it.
  virtual void SetStartsUnlocked(const std::array<bool, 3>& actualStars,
                                 const std::array<bool, 3>& newStars) = 0;
  virtual void SetFirstLogroResult(const std::string& result) = 0;
  virtual void SetSecondLogroResult(const std::string& result) = 0;
};

}  // namespace jelly
