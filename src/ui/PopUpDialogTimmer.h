#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace jelly {

class GameObject;
class TranslatedText;
namespace ui {
class AlphaGroup;
class RectTransform;
class Text;
}  // namespace ui

// The shared timed pop-up message of the base scene: a translated text that shows for a while
// and fades out. A new request while one shows replaces the text and restarts the countdown,
// without a second fade. One instance per world: a second one removes itself.
class PopUpDialogTimmer final : public Component {
 public:
  static constexpr std::string_view kObjectName = "PopUpDialog";

  // Builds the pop-up (its canvas hidden) under `parent`.
  static PopUpDialogTimmer& Build(GameObject& parent);
  // The world's instance, or null.
  static PopUpDialogTimmer* Find(World& world);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // While shown: at the bottom unless it would hide a control there and not at the top.
  void LateUpdate(float dt) override;

  // `textSize` <= 0 lets the text fit its box.
  void SetPopUpDialog(std::string_view textID, float timeShowing, float fadeOutTime,
                      float textSize);
  void ClosePopUp();
  bool isActive() const;

  GameObject* popUpCanvas = nullptr;
  ui::Text* popUpText = nullptr;
  TranslatedText* translatedText = nullptr;
  ui::AlphaGroup* alphaGroup = nullptr;
  bool alreadyShowing = false;
  float timer = 0.0f;

 private:
  Routine Showing();
  void PlaceFrame(bool top);

  ui::RectTransform* frame_ = nullptr;
  float fadeOutTime_ = 0.0f;
  RoutineId showing_ = 0;
  bool duplicate_ = false;
};

}  // namespace jelly
