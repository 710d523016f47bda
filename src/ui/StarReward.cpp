/*
 * Flies a star in two layers: base_ eases towards the counter, and the drawn position adds a
 * sideways bow to it. GoTo has to run first, as Update moves nothing without an arrival. Near the
 * end the star is counted once and begins to fade while the flight finishes; it is destroyed two
 * seconds after that, and OnDestroy tells the owner if there still is one.
 */
#include "ui/StarReward.h"

#include <algorithm>
#include <cmath>

#include "core/PlayServices.h"
#include "core/SfxPlayer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "ui/StarsEnabled.h"
#include "ui/TotalStarsText.h"

namespace jelly {

namespace {
constexpr float kRemoveAfter = 2.0f;
}  // namespace

void StarReward::GoTo(ui::RectTransform& arrival, TotalStarsText* counter) {
  arrival_ = &arrival;
  counter_ = counter;
  // The flight starts from where the star stands now, so it has to be placed before GoTo.
  base_ = start_ = ui::Widgets::RectOf(gameObject()).anchoredPosition();
  flying_ = true;
}

void StarReward::OnDestroy() {
  if (owner != nullptr) {
    owner->Forget(gameObject());
  }
}

glm::vec2 StarReward::Destination() const {
  // Both are laid out on the same screen; the parent's scale turns pixels into its units.
  const ui::RectTransform& self = ui::Widgets::RectOf(gameObject());
  const ui::Rect there = arrival_->hitRect();
  const ui::Rect here = self.hitRect();
  const glm::vec2 screen(world().screenSize());
  const float pixelsPerUnit = std::min(screen.x, screen.y) / ui::Canvas::kReferenceShortSide;
  const glm::vec2 shown = self.anchoredPosition();
  // A gap of 300 pixels between the centres at 1.5 pixels a unit puts the destination 200 units
  // from the shown position.
  return shown + (there.center() - here.center()) / pixelsPerUnit;
}

void StarReward::Update(float dt) {
  if (fading) {
    sinceFade_ += dt;
    if (canvasGroup != nullptr && canvasGroup->alpha > 0.0f) {
      canvasGroup->alpha -= alphaSpeed;
    }
    if (sinceFade_ >= kRemoveAfter) {
      world().Destroy(gameObject());
    }
  }
  if (!flying_ || arrival_ == nullptr) {
    return;
  }
  ui::RectTransform& self = ui::Widgets::RectOf(gameObject());
  // Where the straight line would put the star now, from where it bows to.
  const glm::vec2 q = Destination() - (self.anchoredPosition() - base_);
  if (glm::distance(base_, q) <= 0.01f) {
    flying_ = false;
    self.SetAnchoredPosition(q);
    return;
  }
  // Each step covers a share of what is left, 5% at speed 3 and 60 frames a second, so the star
  // slows as it nears; the cap at 1 keeps a long frame from overshooting.
  base_ = glm::mix(base_, q, std::min(1.0f, speed * dt));
  // The bow: sideways from the line, largest halfway, gone on arrival.
  const glm::vec2 line = q - start_;
  const float length = glm::length(line);
  const float progress = length > 0.0f ? 1.0f - glm::distance(base_, q) / length : 1.0f;
  const glm::vec2 side = length > 0.0f ? glm::vec2(-line.y, line.x) / length : glm::vec2(0.0f);
  // With a length of 200 and half of it covered, the offset is 0.35 * 200 * sin(pi / 2) = 70
  // units.
  self.SetAnchoredPosition(base_ + side * (kBow * length * std::sin(progress * 3.14159265f)));
  if (transform().localScale().x > 0.5f) {
    transform().SetLocalScale(transform().localScale() - glm::vec3(sizeSpeed * dt));
  }
  // Setting fading here lets the counter and the sound fire once, though later frames are within
  // the distance too.
  if (glm::distance(base_, q) < distanceToFade && !fading) {
    fading = true;
    if (counter_ != nullptr) {
      counter_->AddStarToCounterText();
    }
    if (SfxPlayer* sfx = world().context().Get<PlayServices>().sfxPlayer) {
      sfx->PlaySFX(onScoreStar);
    }
  }
}

}  // namespace jelly
