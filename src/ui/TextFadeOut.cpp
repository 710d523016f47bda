/*
 * Hides its text on waking, then waits for its alpha to be raised, holds it for the delay and
 * fades it out.
 */
#include "ui/TextFadeOut.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace jelly {

void TextFadeOut::Awake() {
  if (text == nullptr) {
    text = gameObject().GetComponent<ui::Text>();
  }
  counter = 0.0f;
  if (text != nullptr) {
    textColor = text->color;
    text->SetAlpha(0.0f);
  }
}

void TextFadeOut::Update(float dt) {
  if (text == nullptr) {
    return;
  }
  if (text->alpha() > 0.0f) {
    counter += dt;
    if (counter >= delay) {
      text->SetAlpha(std::max(0.0f, text->alpha() - 0.05f));
    }
  }
  // Resetting the counter once the text is invisible gives its next showing the full delay again.
  if (text->alpha() <= 0.0f && gameObject().activeInHierarchy()) {
    counter = 0.0f;
  }
}

}  // namespace jelly
