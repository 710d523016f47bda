#pragma once

#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/ui/Geometry.h"

namespace jelly {

class ClipStage;
class GameObject;
class TranslatedText;
class World;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui

// The house reward clip over every screen: a frame with the clip's stage, the seconds left and
// a close button. Watched to its end it says so and rewards; the close button ends it at any
// time, and before the end nothing is given.
class HouseClipScreen final : public Component {
 public:
  static constexpr int kSortingOrder = 600;
  static constexpr float kClipSeconds = 5.0f;

  struct Ends {
    std::function<void()> rewarded;
    std::function<void()> closed;
  };

  // Built under `parent` (kept across scenes), hidden.
  static HouseClipScreen& Build(GameObject& parent);
  // The screen that plays now, or null: the game's screen draws its stage.
  static HouseClipScreen* Playing(World& world);

  // Starts the loaded clip of `stage` (which must outlive the screen).
  void Play(ClipStage& stage, Ends ends);
  // The close button.
  void Close();

  void Update(float dt) override;
  void OnDestroy() override;

  bool playing() const { return stage_ != nullptr; }
  bool watched() const { return watched_; }
  float secondsLeft() const;
  ClipStage* stage() const { return stage_; }
  // Where the stage goes, in screen pixels from the bottom left.
  ui::Rect videoRect() const;

 private:
  void LeaveSlot();

  GameObject* canvas_ = nullptr;
  ui::RectTransform* video_ = nullptr;
  ui::Text* countdown_ = nullptr;
  TranslatedText* title_ = nullptr;
  ClipStage* stage_ = nullptr;
  Ends ends_;
  float elapsed_ = 0.0f;
  bool watched_ = false;
};

}  // namespace jelly
