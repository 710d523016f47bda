#pragma once

#include "core/LevelCompletePanel.h"
#include "engine/Component.h"

namespace jelly {

class PopUpStartsInfo;
class StarsEnabled;
namespace ui {
class Text;
}  // namespace ui

// The level-complete screen as the level controller fills it in: the level's number, its stars
// and the results of its two challenges.
class LevelComplete final : public Component, public LevelCompletePanel {
 public:
  void SetLevelNum(std::string_view levelName) override;
  void SetStartsUnlocked(const std::array<bool, 3>& actualStars,
                         const std::array<bool, 3>& newStars) override;
  void SetFirstLogroResult(const std::string& result) override;
  void SetSecondLogroResult(const std::string& result) override;

  void OnDisable() override;

  ui::Text* LevelNumText = nullptr;
  StarsEnabled* startsScript = nullptr;
  PopUpStartsInfo* firstStartInfo = nullptr;
  PopUpStartsInfo* secondStartInfo = nullptr;
};

}  // namespace jelly
