#pragma once

#include <string>

#include "engine/Component.h"

namespace jelly {

namespace ui {
class Text;
}

// The player's real figures on the main menu, kept up to date while shown: the star total, the
// profile (stars per world, levels completed, energy) and the levels whose challenges are open.
class MenuFigures final : public Component {
 public:
  // Set in the scene; any may be missing.
  ui::Text* starsText = nullptr;
  ui::Text* profileText = nullptr;
  ui::Text* challengesText = nullptr;

  void Update(float dt) override;

  std::string Profile() const;
  std::string OpenChallenges() const;
};

}  // namespace jelly
