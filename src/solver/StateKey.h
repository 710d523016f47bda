#pragma once

#include <string>

namespace jelly {

class LevelManager;
class World;

// The canonical bytes of a stage at rest: the pieces, carriers, doors, buttons, arrows, lasers,
// sand, stalactites, trodden snow, gems and the view, rounded to the grid and sorted per kind, and
// the clocks that drive timers and desert spikes. Purely visual motion (bobbing goals, effects) is
// left out so that equal stages meet in the search.
class StateKey {
 public:
  // The step, in seconds, by which the key counts the spike cycle's phase; the solver's wait
  // lasts as long.
  static constexpr double kCycleStep = 0.6;

  // The view is left out unless `withView`: where nothing on the stage depends on it.
  static std::string Of(World& world, const LevelManager& level, bool withView);
  // True when waiting alone can change the stage: a timer or a spike cycle runs.
  static bool TimeMatters(World& world);
};

}  // namespace jelly
