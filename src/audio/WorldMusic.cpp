/*
 * Picks the music loops of a level, from its scene name when the level controller needs its world
 * clips, or from a mood number.
 */
#include "audio/WorldMusic.h"

#include <string>

#include "audio/AudioManagerExtended.h"
#include "core/LevelManager.h"

namespace jelly {

void WorldMusic::SetLevelClips(LevelManager& level, std::string_view sceneName) {
  using A = AudioManagerExtended;
  // "hard" counts anywhere in the name and fills all three slots with one loop, so "icehard_3"
  // plays the hard loop whichever world slot is used.
  if (sceneName.find("hard") != std::string_view::npos) {
    const std::string hard(A::kHardWorldsMusic);
    level.SetWorldClips(hard, hard, hard);
  } else {
    level.SetWorldClips(std::string(A::kForestMusic), std::string(A::kIceMusic),
                        std::string(A::kDesertMusic));
  }
}

std::string_view WorldMusic::OfMood(int mood) {
  switch (mood) {
    case 1:
      return AudioManagerExtended::kIceMusic;
    case 2:
      return AudioManagerExtended::kDesertMusic;
    default:
      return AudioManagerExtended::kForestMusic;
  }
}

}  // namespace jelly
