#pragma once

#include <string_view>

namespace jelly {

// What the pieces ask of the level controller. The controller registers itself in the world's
// PlayServices; without one nothing is counted and nothing restarts.
class LevelController {
 public:
  virtual ~LevelController() = default;
  // Changes the counter named by type ("movements", "teleport", "iceMovements", "hitIce"...) by
  // +1, or by -1 when substract is true.
  virtual void AddToLevelInfo(std::string_view type, bool substract = false) = 0;
  // Restarts the level in place.
  virtual void RepeatLevel() = 0;
  // The level is over: every goal has been entered.
  virtual bool Ended() const { return false; }
};

}  // namespace jelly
