#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"

namespace jelly {

// The ways from a world's screen to its hard or normal twin and to the co-op mode. The world is
// that of the first child of this object's parent, a level button of the screen.
class HardCoopModeButtons final : public Component {
 public:
  static constexpr float kPopUpSeconds = 3.0f;
  static constexpr float kPopUpFade = 0.6f;
  static constexpr float kComingSoonSize = 24.0f;
  static constexpr float kFade = 0.5f;

  void GoToHard();
  void GoToNormal();
  void GoToCoop();

  // The pop-up that refuses the hard twin of `worldId` with `stars` in total; nullopt when it
  // opens (or the world has no hard twin).
  static std::optional<std::string> NeedStarsPopUp(int worldId, int stars);

 private:
  int WorldOfScreen() const;
  void Load(const std::string& scene);
};

}  // namespace jelly
