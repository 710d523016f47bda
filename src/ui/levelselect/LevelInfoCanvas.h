#pragma once

#include <array>
#include <memory>
#include <string>

#include "challenges/LevelLogros.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "image/Image.h"

namespace jelly {

namespace ui {
class Button;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace ui

// The panel a level button opens: the level's number and picture, its two challenges with the
// stars already earned, Play, and the video that refills energy. A tap outside closes it.
class LevelInfoCanvas final : public Component {
 public:
  static constexpr float waitEnergyFlash = 0.1f;
  static constexpr float kFade = 0.5f;
  static constexpr const char* kStartSound = "AudioEvents/StartLevel";
  static constexpr const char* kNoVideo = "ADS_NO_VIDEO";

  std::string levelName;
  ui::Text* LevelNumText = nullptr;
  ui::RawImage* LevelImage = nullptr;
  ui::Text* FirstLogroText = nullptr;
  ui::Text* SecondLogroText = nullptr;
  std::array<ui::Image*, 3> gemsContainer{};
  std::string gemsActiveSprite = "star_gold";
  std::string gemsDesactiveSprite;
  ui::Button* playButton = nullptr;
  GameObject* flashObject = nullptr;
  ui::RectTransform* MenuCanvas = nullptr;

  void Update(float dt) override;

  void SetName(const std::string& name) { levelName = name; }
  // `picture` null: the level has none (yet), and the placeholder behind it shows.
  void SetInfo(const LevelLogros& logros, std::shared_ptr<const Image> picture);
  void Show();
  void Hide();
  bool shown() const;

  void PlayLevel();
  void PlayAdvert();
  Routine EnergyFlash();

 private:
  bool downOutside_ = false;
  bool wasTouching_ = false;
};

}  // namespace jelly
