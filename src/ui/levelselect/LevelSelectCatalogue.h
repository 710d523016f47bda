#pragma once

#include <string_view>
#include <vector>

#include "ui/UiScreenCatalogue.h"

namespace jelly {

// The world screens as the interface checks build them: an open forest, a finished campaign, the
// energy run out with its recovery panel open, a hard world at dusk with stars earned, and the
// level panel open over a level with all three stars.
class LevelSelectCatalogue {
 public:
  // A scene of its own too, so a screenshot can show the panel.
  static constexpr std::string_view kPanelScene = "level-panel";

  static const std::vector<UiScreenCatalogue::Screen>& Screens();
  // The forest screen with the panel open on level 3.
  static void BuildPanel(GameObject& root);
  // Every world finished with every star: the hard mode open, the stars counting three digits.
  static void CompleteCampaign(World& world);
};

}  // namespace jelly
