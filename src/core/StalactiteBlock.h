#pragma once

namespace jelly {

// Marks the component of a falling stalactite; the movement engine only needs to know that a
// block is one (its height is read from the block's own transform).
class StalactiteBlock {
 public:
  virtual ~StalactiteBlock() = default;
};

}  // namespace jelly
