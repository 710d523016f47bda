#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace jelly {

// The options of a drop-down, translated from their keys and rebuilt whenever a table has just
// been loaded. The drop-down widget listens for the new options.
class TranslatedDropdownOption final : public Component {
 public:
  using Listener = std::function<void(const std::vector<std::string>&)>;

  void Start() override;
  void Update(float dt) override;

  // Translates every key in order and hands the translations to the drop-down.
  void UpdateDropDown();
  // The listener hears every later rebuild.
  void SetListener(Listener listener) { listener_ = std::move(listener); }

  std::vector<std::string> OptionsKeys;
  std::vector<std::string> TranslatedKeys;
  bool updated = false;

 private:
  Listener listener_;
};

}  // namespace jelly
