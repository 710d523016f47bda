#include "ui/levelselect/LevelSelectCatalogue.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "ui/EnergyRecoveryMenu.h"
#include "ui/PopUpDialogTimmer.h"
#include "ui/levelselect/UnlockLevels.h"
#include "ui/levelselect/WorldSelectionScreen.h"
#include "ui/levelselect/WorldsLevelsLoader.h"

namespace jelly {

namespace {

// A world open up to `lastLevel`, every level before it finished, some with every star.
void Open(World& world, int worldId, int lastLevel) {
  progress::World& progress = progress::UpdateWorldSaveProgres::campaignProgress(world)
                                  .worldsList[static_cast<std::size_t>(worldId)];
  progress.lastLevel = lastLevel;
  for (int level = 1; level < lastLevel; ++level) {
    progress.unlockedStars[static_cast<std::size_t>(level - 1)] = {true, level % 2 == 1,
                                                                   level % 3 == 0};
  }
}

// A press once the screen runs, as when a player taps.
Routine PressLater(WorldsLevelsLoader* loader, GameObject* button) {
  co_await NextFrame{};
  loader->LevelPressed(*button);
}

}  // namespace

void LevelSelectCatalogue::CompleteCampaign(World& world) {
  for (progress::World& progress :
       progress::UpdateWorldSaveProgres::campaignProgress(world).worldsList) {
    progress.lastLevel = progress::World::kLevels;
    for (progress::World::LevelStars& stars : progress.unlockedStars) {
      stars = {true, true, true};
    }
  }
}

void LevelSelectCatalogue::BuildPanel(GameObject& root) {
  Open(root.world(), 0, 8);
  WorldsLevelsLoader& loader = WorldSelectionScreen::Build(root, 0);
  loader.StartRoutine(PressLater(&loader, root.world().Find("forestlevels_3")));
}

const std::vector<UiScreenCatalogue::Screen>& LevelSelectCatalogue::Screens() {
  static const std::vector<UiScreenCatalogue::Screen> screens{
      {"world-forest",
       [](GameObject& root) {
         Open(root.world(), 0, 10);
         WorldSelectionScreen::Build(root, 0);
       }},
      {"world-forest-complete",
       [](GameObject& root) {
         CompleteCampaign(root.world());
         WorldSelectionScreen::Build(root, 0);
       }},
      // A new world's message over the same screen, clear of the mode buttons under it.
      {"world-forest-complete-message",
       [](GameObject& root) {
         CompleteCampaign(root.world());
         WorldSelectionScreen::Build(root, 0);
         // The game's own when there is one (a screenshot of this), else one of its own.
         PopUpDialogTimmer* shared = PopUpDialogTimmer::Find(root.world());
         (shared != nullptr ? *shared : PopUpDialogTimmer::Build(root))
             .SetPopUpDialog(UnlockLevels::kUnlockWorldPopUp, 30.0f, 0.6f, 0.0f);
       }},
      {"world-energy-recovery",
       [](GameObject& root) {
         UiScreenCatalogue::EmptyEnergy(root.world());
         Open(root.world(), 0, 10);
         WorldSelectionScreen::Build(root, 0);
       },
       [](GameObject& root) {
         // Shut, so found by its place: the energy display's plus opens it.
         root.world()
             .Find("WorldSelectionCanvas")
             ->transform()
             .Find("EnergyRecovery")
             ->gameObject()
             .GetComponent<EnergyRecoveryMenu>()
             ->OpenCanvas();
       }},
      {"world-desert-hard",
       [](GameObject& root) {
         Open(root.world(), 5, 14);
         WorldSelectionScreen::Build(root, 5);
       }},
      // The panel alone: the screen behind it is dimmed on purpose.
      {std::string(kPanelScene),
       [](GameObject& root) {
         BuildPanel(root);
         root.world().Find("WorldSelectionCanvas")->SetActive(false);
       }},
  };
  return screens;
}

}  // namespace jelly
