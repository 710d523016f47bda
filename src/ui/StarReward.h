#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

class StarsEnabled;
class TotalStarsText;
namespace ui {
class AlphaGroup;
class RectTransform;
}  // namespace ui

// A star that flies from the level-complete screen's star to the star counter on a curve,
// shrinking, and fades into the counter, which counts it.
class StarReward final : public Component {
 public:
  // How far the flight bows out of the straight line, as a share of its length.
  static constexpr float kBow = 0.35f;

  void GoTo(ui::RectTransform& arrival, TotalStarsText* counter);
  void Update(float dt) override;
  void OnDestroy() override;

  // The screen that made it, told when the star goes away; cleared when that screen goes first.
  StarsEnabled* owner = nullptr;

  float speed = 3.0f;
  float alphaSpeed = 0.03f;
  float sizeSpeed = 0.35f;
  float distanceToFade = 6.0f;
  ui::AlphaGroup* canvasGroup = nullptr;
  std::string onScoreStar = "AudioEvents/StarScore";
  bool fading = false;

 private:
  // The destination in this star's parent's units.
  glm::vec2 Destination() const;

  ui::RectTransform* arrival_ = nullptr;
  TotalStarsText* counter_ = nullptr;
  // The straight-line point the star approaches by; its drawn place bows off it.
  glm::vec2 base_{0.0f};
  glm::vec2 start_{0.0f};
  bool flying_ = false;
  float sinceFade_ = 0.0f;
};

}  // namespace jelly
