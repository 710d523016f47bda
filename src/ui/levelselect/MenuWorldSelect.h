#pragma once

#include <vector>

#include "engine/Component.h"

namespace jelly {

class Limiter;
class Transform;
namespace ui {
class RectTransform;
}

// The older world map: a camera that a finger drags up and down the column of worlds, with a
// resistance, a glide after the finger lifts, and a spring back inside the map's ends. Heights
// are units of the map (the canvas's); touches are screen pixels. On its first frame, once the
// map's buttons know what is open, it opens on the last level that can be played.
class MenuWorldSelect final : public Component {
 public:
  static constexpr float kFollow = 0.3f;
  static constexpr float kOutsideResistance = 0.1f;
  static constexpr float kFrictionInside = 0.9f;
  static constexpr float kFrictionOutside = 0.2f;

  struct Pointer {
    bool began = false;
    bool touching = false;
    float y = 0.0f;
  };

  // The camera that moves, or the map's content that moves the other way (a map drawn by the
  // interface), and a shown energy panel that stops the map.
  Transform* camera = nullptr;
  ui::RectTransform* content = nullptr;
  GameObject* energyCanvas = nullptr;
  // The top of the map's open part, and the worlds' groups of level buttons, bottom first.
  Limiter* limiter = nullptr;
  std::vector<ui::RectTransform*> worldsList;
  float worldSlideResistance = 4.0f;
  float offsetDown = 500.0f;
  float offsetUp = 600.0f;

  float minPosition = 0.0f;
  float maxPosition = 0.0f;
  float LastLevelposition = 0.0f;
  float BeginPosition = 0.0f;
  float difference = 0.0f;
  float velocity = 0.0f;
  float value = 1.0f;

  void Update(float dt) override;

  // Opens the map on the last level that can be played: the ends from the limiter's height
  // (the last unlocked world), the first button's and the camera's orthographic size.
  void Place(float limiterY, float firstButtonY, float lastLevelY, float orthographicSize);
  // One frame of the map's arithmetic.
  void Scroll(const Pointer& pointer);

  float y() const { return y_; }

 private:
  // `Place` from the limiter, the worlds' buttons and the height the map is seen at.
  void Open();
  void MoveUp(float by);
  bool Outside() const { return y_ < minPosition || y_ > maxPosition; }

  float y_ = 0.0f;
  bool wasTouching_ = false;
  bool opened_ = false;
};

}  // namespace jelly
