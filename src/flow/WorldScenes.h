#pragma once

#include <array>
#include <string_view>

namespace jelly {

// The names of the game's scenes. Campaign levels are named after their world's prefix, "_"
// and the level number from 1 ("icelevels_3").
struct WorldScenes {
  static constexpr std::string_view kSplash = "Splash";
  static constexpr std::string_view kBase = "Base";
  static constexpr std::string_view kMenu = "Menu";
  static constexpr std::string_view kCredits = "mainmenu_credits";
  static constexpr std::string_view kEditorSelector = "EditorSelectorLevels";
  static constexpr std::string_view kEditor = "Editor";
  // Indexed by world id.
  static constexpr std::array<std::string_view, 6> kSelection{
      "WorldSelectionForest",     "WorldSelectionIce",     "WorldSelectionDesert",
      "WorldSelectionForestHard", "WorldSelectionIceHard", "WorldSelectionDesertHard"};
  static constexpr int kLevelsPerWorld = 24;
};

}  // namespace jelly
