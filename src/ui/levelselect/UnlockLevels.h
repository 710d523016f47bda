#pragma once

#include <string>

#include "engine/Component.h"

namespace jelly {

class GameObject;
class HorizontalScroll;
namespace progress {
class CampaignProgress;
}

// Opens a world-selection screen once: the world-unlocked pop-up, the world's music, every
// level button locked or unlocked, and the list centred on the last played or newest level.
class UnlockLevels final : public Component {
 public:
  static constexpr const char* kUnlockWorldPopUp = "POPUP_UNLOCK_WORLD";
  static constexpr float kPopUpSeconds = 1.5f;
  static constexpr float kPopUpFade = 0.6f;
  static constexpr float kPopUpTextSize = 24.0f;
  static constexpr float kMusicFade = 0.5f;

  int worldID = 0;
  // Shown only once the desert world is completed.
  GameObject* endWorld = nullptr;
  std::string worldMusic;
  // The screen's own scene: the one a last played level must lead back to. While the screen
  // starts, the scene change may not have made it the active scene yet.
  std::string sceneName;
  HorizontalScroll* scroll = nullptr;

  void Start() override;

  // Whether a screen whose world is open up to level `L` tells the player a world was unlocked.
  static bool UnlockPopUpShows(const progress::CampaignProgress& campaign, int L);

 private:
  void AddPopUpNewLevels(int L);
  void PlayMusic();
  int Target(int L);
};

}  // namespace jelly
