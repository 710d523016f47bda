#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace jelly {

class LiveCampaign;

// Lives in the base scene: loads the campaign progress when it comes up, hands it to the
// levels, and opens the first screen behind a fade.
class GameManager final : public Component {
 public:
  GameManager();
  ~GameManager() override;

  // Set in the scene; a start in another screen (the command line's --scene) changes it.
  std::string firstScene = "Menu";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<LiveCampaign> campaign_;
};

}  // namespace jelly
