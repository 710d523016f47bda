#pragma once

namespace jelly {

// A sand cube as the movement engine sees it: passing over it makes it fall.
class SandBlock {
 public:
  virtual ~SandBlock() = default;
  virtual void SetFalling(bool falling) = 0;
};

}  // namespace jelly
