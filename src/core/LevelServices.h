#pragma once

#include <string>

namespace jelly {

class BannerAds;
class CampaignStars;
class LevelAnalytics;
class MusicPlayer;
class SceneLoader;

// What the level controller reports to and asks of the rest of the game, kept in the world's
// context. Every slot may stay empty: a level under test, in a tool or before the menus exist
// plays the same, it just records, shows and sends nothing beyond itself.
struct LevelServices {
  CampaignStars* campaign = nullptr;
  LevelAnalytics* analytics = nullptr;
  BannerAds* banner = nullptr;
  MusicPlayer* music = nullptr;
  SceneLoader* scenes = nullptr;
  // Name of the scene that holds the stage ("forestlevels_3"); campaign levels carry their
  // number after the first '_'.
  std::string sceneName;
  // The stage runs under the editor's test play: no world music, no intro panel gate.
  bool editorPresent = false;
};

}  // namespace jelly
