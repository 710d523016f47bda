#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/LevelInfo.h"
#include "play/HeadlessScript.h"
#include "solver/WorldArena.h"

namespace jelly {

class SnowMeshCreator;
struct LevelChallenges;
class SolverRun;

// A solver run that lives in an arena of its own, so the stage between two actions can be saved
// and put back as a memory image instead of being reached again by replaying its path. Every
// call runs the world with the arena open and hands its answers back as copies on the heap, so
// nothing the search keeps points into the arena.
class SolverWorld {
 public:
  // The most memory a world may hold, and what set it where it is less than an arena's most,
  // as said after the amount (" where the address space is limited (ulimit -v)").
  struct Budget {
    std::size_t bytes = WorldArena::kCapacity;
    std::string why;
  };
  // What each of `worlds` worlds may hold: `told` bytes when not 0, else an even share of half
  // the address space left under a limit (ulimit -v) once their threads are counted, the heap
  // keeping the rest for the search's table and images, so that every world fits.
  static Budget Share(std::size_t worlds, std::size_t told = 0);

  // The level built in a fresh arena, which keeps it as its base; nullptr with `error` set when
  // the text does not build or no arena is left.
  // `stage` is the level's stage data (its gem, its camera), when it has any.
  static std::unique_ptr<SolverWorld> Create(std::string_view levelText, std::string& error,
                                             const LevelChallenges* stage, const Budget& budget);
  static std::unique_ptr<SolverWorld> Create(std::string_view levelText, std::string& error,
                                             const LevelChallenges* stage = nullptr);

  // The stage as the level was built.
  void Fresh();
  void Load(const WorldArena::Image& image);
  WorldArena::Image Save() const;
  // The bytes the world takes in its arena.
  std::size_t memory() const { return arena_->used(); }
  // What bounds the world's memory, for saying why it ran out: "256 MiB a search world may
  // hold", and why it is less where it is.
  std::string Limit() const;

  // The same as SolverRun's, played on the world in the arena. Each of these throws
  // WorldArena::Full when the world outgrows its arena, and the world is then of no more use.
  void Apply(const std::string& action);
  bool AwaitSwipe();
  std::string Key();
  std::vector<std::string> Actions();
  bool Won();
  int Moves();
  LevelInfo Info();
  // `test` of the counters and the snow as they stand.
  bool Accepts(const std::function<bool(const LevelInfo&, const SnowMeshCreator*)>& test);

 private:
  SolverWorld(std::unique_ptr<WorldArena> arena, Budget budget);
  // Builds the templates, freezes them and builds the level over them; sets failed_ when the
  // text does not build. Throws WorldArena::Full when the arena is full.
  void Build(std::string_view levelText, const LevelChallenges* stage);
  // `make()` run with the arena open, its result copied out of it.
  template <class T, class Fn>
  T Out(Fn&& make);

  std::unique_ptr<WorldArena> arena_;
  Budget budget_;
  SolverRun* run_ = nullptr;  // in the arena, never destroyed on its own
  std::string failed_;
  // Actions are parsed outside the arena: the parser keeps tables of its own.
  std::unordered_map<std::string, HeadlessScript> scripts_;
};

}  // namespace jelly
