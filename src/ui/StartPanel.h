#pragma once

#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "core/IntroPanel.h"
#include "engine/Component.h"
#include "ui/TipList.h"

namespace jelly {

class GameObject;
class LevelManager;
class ViewCurtain;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui

// The intro of a campaign level: the level's number and a tip over a closed view, then a circle
// that opens on the player and grows until the stage is free. Swipes wait for its second stage.
class StartPanel final : public Component, public IntroPanel {
 public:
  enum class Stage { ZERO = 0, FIRST = 1, SECOND = 2 };

  // The circle's scale at which stage FIRST may end, and past which the panel goes away.
  static constexpr float kHalfOpen = 0.5f;
  static constexpr float kGone = 10.0f;

  void Start() override;
  void Update(float dt) override;

  // Bound to the skip button: straight to the opening circle.
  void SkipAnimation();
  void DisableSkipAnimationButton();

  bool AtSecondStage() const override { return stage == Stage::SECOND; }

  ui::Text* textTittle = nullptr;
  glm::vec4 textColor{1.0f};
  ui::RectTransform* circle = nullptr;
  ViewCurtain* spriteCircle = nullptr;
  float clock = 0.0f;
  int firstTimer = 4;
  int secondTimer = 1;
  bool endedAnimation = false;
  ui::Button* buttonSkipAnimation = nullptr;
  ui::Text* tipText = nullptr;
  GameObject* tipHolder = nullptr;
  Stage stage = Stage::ZERO;

  // The level's tips and which of them it may show (its stage data).
  TipList tips;
  std::vector<bool> enableTips;
  std::mt19937 random{std::random_device{}()};

 private:
  void Scale(float by);
  void PlaceCircleOnPlayer();
};

}  // namespace jelly
