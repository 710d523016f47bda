#pragma once

#include <string>

#include "engine/Component.h"

namespace jelly {

class LevelManager;
namespace ui {
class Text;
}  // namespace ui

// The running display of a level: its time and its move count.
class IngameInfo final : public Component {
 public:
  // The level time as the display writes it: seconds and hundredths joined by ':' (12.5 s is
  // "12:50", 7 s is "7:00", a minute is "60:00").
  static std::string FormatTimer(float seconds);

  void Start() override;
  void Update(float dt) override;

  ui::Text* timer = nullptr;
  ui::Text* movements = nullptr;

 private:
  LevelManager* myLm = nullptr;
};

}  // namespace jelly
