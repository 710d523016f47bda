/*
 * Fills and runs the panel that describes one level before it is played. SetInfo writes the
 * challenges, picture, number and earned stars, Show opens the panel, and Update watches the
 * pointer to close it on a tap outside. PlayLevel and PlayAdvert act on its buttons. The level's
 * name ties these together: it selects the stars shown, is saved as the last level, and is the
 * scene that gets loaded.
 */
#include "ui/levelselect/LevelInfoCanvas.h"

#include "audio/AudioManagerExtended.h"
#include "challenges/LogrosUtils.h"
#include "core/InputManager.h"
#include "core/UtilsVorbel.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/SceneControl.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "ui/PopUpDialogTimmer.h"
#include "ui/levelselect/LevelButtonName.h"
#include "ui/levelselect/RewardedAdvert.h"

namespace jelly {

using progress::UpdateWorldSaveProgres;

// `levelName` has to be set before this call, since the number text and the stars are read from
// it. Any display element may be null and is then skipped.
void LevelInfoCanvas::SetInfo(const LevelLogros& logros, std::shared_ptr<const Image> picture) {
  // The unearned look is whatever the first star showed before the panel was first filled.
  if (gemsDesactiveSprite.empty() && gemsContainer[0] != nullptr) {
    gemsDesactiveSprite = gemsContainer[0]->sprite;
  }
  if (FirstLogroText != nullptr) {
    FirstLogroText->text =
        LogrosUtils::GetLogrosText(world(), logros.firstLogroType, logros.firstLogroValue);
  }
  if (SecondLogroText != nullptr) {
    SecondLogroText->text =
        LogrosUtils::GetLogrosText(world(), logros.secondLogroType, logros.secondLogroValue);
  }
  if (LevelImage != nullptr) {
    // The picture is tested before the next line moves it away, after which the pointer would be
    // null.
    LevelImage->gameObject().SetActive(picture != nullptr && !picture->empty());
    LevelImage->texture = std::move(picture);
  }
  if (LevelNumText != nullptr) {
    LevelNumText->text = UtilsVorbel::GetLevelNumbre(levelName);
  }
  const progress::World* level =
      UpdateWorldSaveProgres::GetWorld(world(), LevelButtonName::WorldOf(levelName));
  const int number = LevelButtonName::Number(levelName);
  progress::World::LevelStars stars{};
  // Levels count from 1 and the array from 0, so "forestlevels_7" reads index 6. An unknown world
  // or a number out of range leaves the stars unearned.
  if (level != nullptr && number >= 1 && number <= static_cast<int>(level->unlockedStars.size())) {
    stars = level->unlockedStars[static_cast<std::size_t>(number - 1)];
  }
  for (std::size_t i = 0; i < gemsContainer.size(); ++i) {
    if (gemsContainer[i] != nullptr) {
      gemsContainer[i]->sprite = stars[i] ? gemsActiveSprite : gemsDesactiveSprite;
    }
  }
}

void LevelInfoCanvas::Show() {
  gameObject().SetActive(true);
  downOutside_ = false;
  // Starts from the current touch, so the press that opened the panel is not taken for a new one
  // in the next Update.
  wasTouching_ = InputManager::Of(world()).getOnTap();
}

void LevelInfoCanvas::Hide() {
  gameObject().SetActive(false);
}

bool LevelInfoCanvas::shown() const {
  return gameObject().activeInHierarchy();
}

void LevelInfoCanvas::Update(float) {
  const InputManager& input = InputManager::Of(world());
  const bool touching = input.getOnTap();
  const auto outside = [this](glm::vec2 p) {
    // With no MenuCanvas nothing counts as outside, so taps never close the panel.
    return MenuCanvas != nullptr && !MenuCanvas->screenRect().Contains(p);
  };
  // Only a tap that both starts and ends outside the panel closes it: the press that opened
  // the panel, or a drag out of it, does not.
  if (touching && !wasTouching_) {
    // Where the press began is remembered until the release, which then tests its own end position
    // as well.
    downOutside_ = outside(input.BeginPosition());
  } else if (!touching && wasTouching_) {
    if (downOutside_ && outside(input.EndPosition())) {
      Hide();
    }
    downOutside_ = false;
  }
  wasTouching_ = touching;
}

void LevelInfoCanvas::PlayLevel() {
  if (Settings* settings = context().Get<PlatformServices>().settings) {
    // Stored before the scene is requested; LevelButtonName::LastPlayed later takes its number
    // from this setting.
    settings->SetString(UpdateWorldSaveProgres::kLastLevelSetting, levelName);
  }
  if (SceneControl* control = SceneControl::Existing(world())) {
    control->LoadAsyncAdditiveWithFade(levelName, kFade);
  } else {
    log().Warning("No scene control to open " + levelName);
  }
  if (AudioManagerExtended* audio = AudioManagerExtended::Existing(world())) {
    audio->PlaySFX(kStartSound);
  }
}

void LevelInfoCanvas::PlayAdvert() {
  RewardedAdvert* advert = RewardedAdvert::Of(world());
  // A missing advert component and a refused video end the same way: the flash and a pop-up saying
  // there is no video.
  if (advert != nullptr && advert->ShowRewardedVideo()) {
    return;
  }
  StartRoutine(EnergyFlash());
  if (PopUpDialogTimmer* popUp = PopUpDialogTimmer::Find(world())) {
    popUp->SetPopUpDialog(kNoVideo, 2.0f, 0.6f, 0.0f);
  }
}

Routine LevelInfoCanvas::EnergyFlash() {
  if (flashObject == nullptr) {
    co_return;
  }
  // Two on-and-off blinks, each phase lasting waitEnergyFlash, with the object left switched off
  // at the end.
  for (int i = 0; i < 2; ++i) {
    flashObject->SetActive(true);
    co_await WaitRealSeconds{waitEnergyFlash};
    flashObject->SetActive(false);
    co_await WaitRealSeconds{waitEnergyFlash};
  }
}

}  // namespace jelly
