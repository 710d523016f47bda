#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace jelly {

class CheckStarsLevel;
class DisplayedText;

// Fills a panel's text labels with the level's challenges: "complete the level", then the two
// challenge sentences, one per label in order.
class GetLogros : public Component {
 public:
  // Up to three labels; none of them owned, any may be missing.
  GetLogros(std::vector<DisplayedText*> logros, const CheckStarsLevel* challangesContainer)
      : logros(std::move(logros)), challangesContainer(challangesContainer) {}

  const std::array<std::string, 3>& ArrLogros() const { return arrLogros; }

  void Awake() override;
  bool UsesFrameHooks() const override { return false; }

 private:
  std::vector<DisplayedText*> logros;
  const CheckStarsLevel* challangesContainer;
  std::array<std::string, 3> arrLogros;
};

}  // namespace jelly
