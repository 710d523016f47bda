#pragma once

#include <vector>

#include "engine/Component.h"

namespace jelly {

class GameObject;

// Shows and hides the option buttons of a screen; the list of options it keeps starts empty.
class OptionsManager final : public Component {
 public:
  bool UsesFrameHooks() const override { return false; }

  std::vector<GameObject*> options;

  void SetVisible(GameObject& button, bool state);
};

}  // namespace jelly
