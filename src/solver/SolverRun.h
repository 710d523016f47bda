#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelInfo.h"
#include "engine/Templates.h"
#include "play/HeadlessRun.h"

namespace jelly {

class SnowMeshCreator;

// One play of a level for the solver: the level text built in play form by the headless run,
// moved by input-script lines exactly as `jellyslide --headless` plays them, each followed by
// the wait until the stage is at rest.
class SolverRun {
 public:
  // The wait offered where the desert spikes change the stage: one step of the spike cycle as
  // the key counts it (StateKey::kCycleStep).
  static constexpr std::string_view kWaitAction = "wait 0.6";

  // False with `error` set when the text does not build. `templates`, when given, is a filled
  // registry copied into the world instead of building every template's looks again.
  // `stage` is the level's stage data (its gem, its camera), when it has any.
  bool Load(std::string_view levelText, std::string& error, const Templates* templates = nullptr,
            const LevelChallenges* stage = nullptr);
  // One action: script lines ("swipe R", "tap 1 2 3\nwait 0.6"...).
  void Apply(std::string_view action);
  void Apply(const HeadlessScript& action);
  // The wait a swipe has before it, run ahead (the swipe then starts at once, as it would have
  // after the wait); false when there was none.
  bool AwaitSwipe() { return run_.AwaitSwipeGap(); }

  // Everything that can change on the stage, in a canonical form: equal keys, same future.
  std::string Key();
  // The actions a player could do next, in a fixed order. Turning the view changes only which
  // teleports connect, so turns are offered (and the view is part of the key) only on levels
  // with teleports.
  std::vector<std::string> Actions();
  bool Won();
  int Moves() const;
  // The level's counters as they stand.
  LevelInfo Info() const;
  // The level's snow cover, or nullptr on a level without snow.
  const SnowMeshCreator* Snow();

 private:
  bool TurnsMatter();

  HeadlessRun run_;
};

}  // namespace jelly
