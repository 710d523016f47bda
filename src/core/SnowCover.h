#pragma once

namespace jelly {

// The snow on an ice stage, made fresh again when the level restarts.
class SnowCover {
 public:
  virtual ~SnowCover() = default;
  virtual void CleanSnow() = 0;
};

}  // namespace jelly
