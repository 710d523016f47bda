#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/InlineVector.h"
#include "engine/KeyWriter.h"

namespace jelly {

class World;

// The canonical bytes of a stage at rest: what every live part of the stage writes of its state
// (Component::WriteKey), rounded to the grid and sorted per class, so that equal stages meet in
// the search whatever order the stage holds its objects in. Purely visual motion (bobbing goals,
// effects) is left out.
class StateKey {
 public:
  // The step, in seconds, by which the key counts the spike cycle's phase; the solver's wait
  // lasts as long.
  static constexpr double kCycleStep = KeyWriter::kCycleStep;

  // The stage as it stands. The view is left out unless `withView`: where nothing on the stage
  // depends on it.
  StateKey(World& world, bool withView);

  std::string Bytes() const;
  // The bytes the parts of one class write, alone: empty where the stage has none that writes.
  std::string Bytes(const std::type_info& part) const;
  // True when waiting alone can change the stage: a timer or a spike cycle runs.
  bool TimeMatters() const { return writer_.timed(); }

 private:
  // What one part wrote: the writer's values from `begin` to `end`.
  struct Part {
    std::size_t kind;  // the hash of the part's class
    const std::type_info* type;
    std::size_t begin;
    std::size_t end;
  };

  void Append(std::string& bytes, const Part* from, const Part* to) const;

  // Both kept in the key itself: reading a stage allocates nothing in its world, so images of
  // the world stay as small as the world.
  KeyWriter writer_;
  InlineVector<Part, 256> parts_;  // sorted by class, then by what they wrote
};

}  // namespace jelly
