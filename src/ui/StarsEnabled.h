#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace jelly {

class GameObject;
class TotalStarsText;
namespace ui {
class RectTransform;
}  // namespace ui

// The three stars of the level-complete screen: those held show with a chime each, and every
// star new in this run flies to the star counter.
class StarsEnabled final : public Component {
 public:
  // Builds a flying star under `parent` (the template of the flights).
  using StarTemplate = GameObject& (*)(ui::RectTransform& parent);

  void UpdateStarsMenu(const std::array<bool, 3>& starsList, const std::array<bool, 3>& newStars);
  // Removes every flying star made before.
  void ClearStars();
  void PlaySound();
  // A flying star that went away on its own.
  void Forget(GameObject& star);

  void OnDestroy() override;

  std::array<ui::RectTransform*, 3> stars{};
  float wait = 0.2f;
  float waitForStarsStartInstantiate = 0.4f;
  std::string audioFx = "AudioEvents/GemsCollect";
  StarTemplate starsRewardGO = nullptr;
  ui::RectTransform* parentStarsReward = nullptr;
  ui::RectTransform* arrival = nullptr;
  TotalStarsText* counter = nullptr;
  std::vector<GameObject*> starsOnScreen;

 private:
  Routine StarSounds(int count);
  Routine StarFlight(std::array<bool, 3> newStars);

  RoutineId sounds_ = 0;
  RoutineId flight_ = 0;
};

}  // namespace jelly
