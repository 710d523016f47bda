/*
 * Handles the buttons that lead from a world's screen to its hard or normal twin, or to a co-op
 * notice. The two twin handlers work out the current world from a sibling's name, turn its id into
 * an index of the selection scenes, and load that scene with a fade. In that table a hard twin
 * sits three places after its normal world. Too few stars brings up a pop-up instead of a load.
 */
#include "ui/levelselect/HardCoopModeButtons.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flow/SceneControl.h"
#include "flow/WorldScenes.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "ui/PopUpDialogTimmer.h"

namespace jelly {

using progress::UpdateWorldSaveProgres;

namespace {

// Total stars needed for the hard twin, indexed by normal world id 0 to 2.
constexpr std::array<int, 3> kHardThresholds{144, 192, 240};

void PopUp(World& world, const std::string& key, float size) {
  if (PopUpDialogTimmer* popUp = PopUpDialogTimmer::Find(world)) {
    popUp->SetPopUpDialog(key, HardCoopModeButtons::kPopUpSeconds, HardCoopModeButtons::kPopUpFade,
                          size);
  }
}

}  // namespace

// World 1 with 191 stars gives "POPUP_NEED_STARS_192"; with 192 it gives nullopt. An id outside
// the table gives nullopt too, so that result alone does not prove a hard twin exists.
std::optional<std::string> HardCoopModeButtons::NeedStarsPopUp(int worldId, int stars) {
  if (worldId < 0 || worldId >= static_cast<int>(kHardThresholds.size())) {
    return std::nullopt;
  }
  const int need = kHardThresholds[static_cast<std::size_t>(worldId)];
  if (stars >= need) {
    return std::nullopt;
  }
  return "POPUP_NEED_STARS_" + std::to_string(need);
}

int HardCoopModeButtons::WorldOfScreen() const {
  const Transform* parent = transform().parent();
  // Without a first child there is no name to read, so the answer is -1, which the callers treat
  // as no known world.
  if (parent == nullptr || parent->childCount() == 0) {
    return -1;
  }
  return UpdateWorldSaveProgres::GeActualtWorldID(parent->GetChild(0)->gameObject().name());
}

void HardCoopModeButtons::Load(const std::string& scene) {
  if (SceneControl* control = SceneControl::Existing(world())) {
    control->LoadAsyncAdditiveWithFade(scene, kFade);
  } else {
    log().Warning("No scene control to open " + scene);
  }
}

void HardCoopModeButtons::GoToHard() {
  const int id = WorldOfScreen();
  const int stars = UpdateWorldSaveProgres::campaignProgress(world()).GetAllStars();
  log().Info("Total stars: " + std::to_string(stars));
  // Checked before the star test, which lets unknown ids through, and it keeps the index id + 3
  // between 3 and 5.
  if (id < 0 || id > 2) {
    return;
  }
  if (const std::optional<std::string> refused = NeedStarsPopUp(id, stars)) {
    PopUp(world(), *refused, 0.0f);
    return;
  }
  Load(std::string(WorldScenes::kSelection[static_cast<std::size_t>(id + 3)]));
}

void HardCoopModeButtons::GoToNormal() {
  const int id = WorldOfScreen();
  // Folds a hard id onto its normal twin, so 4 becomes 1 and 5 becomes 2. Anything else, -1
  // included, opens the first world.
  const int normal = id == 1 || id == 4 ? 1 : (id == 2 || id == 5 ? 2 : 0);
  Load(std::string(WorldScenes::kSelection[static_cast<std::size_t>(normal)]));
}

void HardCoopModeButtons::GoToCoop() {
  PopUp(world(), "POPUP_COMING_SOON", kComingSoonSize);
}

}  // namespace jelly
