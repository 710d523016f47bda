/*
 * Runs the level intro as a small state machine driven by a clock and the circle's scale. ZERO
 * holds the title and tip, FIRST opens the circle halfway and pauses, and SECOND grows it until
 * the panel destroys itself. SkipAnimation enters FIRST early, and AtSecondStage lets others wait
 * for the view to open.
 */
#include "ui/StartPanel.h"

#include "core/LevelManager.h"
#include "core/LevelServices.h"
#include "core/UtilsVorbel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageManager.h"
#include "ui/LevelTitle.h"
#include "ui/ViewCurtain.h"

namespace jelly {

void StartPanel::Start() {
  stage = Stage::ZERO;
  endedAnimation = false;
  clock = 0.0f;
  PlaceCircleOnPlayer();
  if (textTittle != nullptr) {
    textColor = textTittle->color;
    textTittle->text = LevelTitle::Of(world(), world().context().Get<LevelServices>().sceneName);
  }
  if (spriteCircle != nullptr) {
    spriteCircle->gameObject().SetActive(true);
  }
  if (world().FindObjectOfType<LevelManager>() == nullptr) {
    world().log().Warning("No se ha encontado el level manager.");
  }
  if (tipText != nullptr) {
    const LanguageManager* language = LanguageManager::Find(world());
    tipText->text = tips.GetTip(
        &enableTips,
        [language](std::string_view key) {
          // Without a language manager the tip's key itself is shown.
          return language != nullptr ? language->getString(key) : std::string(key);
        },
        random);
  }
}

void StartPanel::PlaceCircleOnPlayer() {
  const Camera* camera = Camera::Main(world());
  const GameObject* player = world().FindWithTag(tags::Player);
  if (camera == nullptr || player == nullptr || spriteCircle == nullptr) {
    return;
  }
  const glm::vec3 screen =
      camera->WorldToScreenPoint(player->transform().position() + glm::vec3(0.0f, 0.35f, 0.0f));
  const glm::vec2 size(world().screenSize());
  // The curtain takes its centre as a fraction of the screen, so pixel 540 of 1080 becomes 0.5;
  // the clamp keeps the centre on the screen when the player is outside it.
  spriteCircle->centre = glm::clamp(glm::vec2(screen) / size, glm::vec2(0.0f), glm::vec2(1.0f));
}

void StartPanel::Scale(float by) {
  if (circle != nullptr) {
    circle->transform().SetLocalScale(circle->transform().localScale() + glm::vec3(by));
  }
}

void StartPanel::Update(float dt) {
  clock += dt;
  // A missing circle counts as 11, already past kGone, so such a panel goes away instead of
  // waiting for growth that cannot happen.
  const float scale = circle != nullptr ? circle->transform().localScale().x : kGone + 1.0f;
  if (clock >= static_cast<float>(firstTimer) && stage == Stage::ZERO) {
    clock = 0.0f;
    stage = Stage::FIRST;
    DisableSkipAnimationButton();
    if (tipHolder != nullptr) {
      tipHolder->SetActive(false);
    }
  } else if (clock >= static_cast<float>(secondTimer) && stage == Stage::FIRST && endedAnimation) {
    // The clock was reset on entering FIRST, so both conditions have to hold: one second since
    // then, and the circle half open.
    stage = Stage::SECOND;
  } else if (scale > kGone) {
    // The scale was read before this frame's growth, so removal comes on the update after the
    // circle passes kGone; from 0.5 at 5 a second that takes about 1.9 s.
    world().Destroy(gameObject());
    return;
  }
  if (stage == Stage::SECOND) {
    Scale(5.0f * dt);
    if (textTittle != nullptr && textTittle->color.w > 0.0f) {
      textTittle->color.w -= 0.05f;
    }
  }
  if (stage == Stage::FIRST) {
    if (scale < kHalfOpen) {
      Scale(1.0f * dt);
    } else {
      endedAnimation = true;
    }
  }
}

void StartPanel::SkipAnimation() {
  firstTimer = 2;
  secondTimer = 1;
  stage = Stage::FIRST;
  // The wait of secondTimer counts from the skip, not from the start of the level.
  clock = 0.0f;
  DisableSkipAnimationButton();
  if (tipHolder != nullptr) {
    tipHolder->SetActive(false);
  }
}

void StartPanel::DisableSkipAnimationButton() {
  if (buttonSkipAnimation != nullptr) {
    buttonSkipAnimation->interactable = false;
    buttonSkipAnimation->gameObject().SetActive(false);
  }
}

}  // namespace jelly
