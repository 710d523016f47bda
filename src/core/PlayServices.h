#pragma once

namespace jelly {

class LevelController;
class SfxPlayer;
class SfxSources;

// The services the pieces call out to, kept in the world's context. Each provider sets its slot
// when it comes up and clears it (if it still holds itself) when it goes away.
struct PlayServices {
  LevelController* levelController = nullptr;
  SfxPlayer* sfxPlayer = nullptr;
  SfxSources* sfxSources = nullptr;
};

}  // namespace jelly
