#pragma once

#include "challenges/LevelLogros.h"
#include "engine/Component.h"

namespace jelly {

// The challenges of the level a level-select button opens, for the button to show.
class LevelInfoLogros : public Component {
 public:
  explicit LevelInfoLogros(const LevelLogros& logros) : logros(logros) {}

  const LevelLogros& LevelInfo() const { return logros; }
  bool UsesFrameHooks() const override { return false; }

 private:
  LevelLogros logros;
};

}  // namespace jelly
