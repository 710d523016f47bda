/*
 * Flips a two-way state each time a player enters the trigger; other objects are ignored and
 * leaving changes nothing, so standing still gives one toggle.
 */
#include "objects/SwitchButton.h"

#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"

namespace jelly {

void SwitchButton::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(tags::Player)) {
    return;
  }
  state = state == SwitchButtonState::ON ? SwitchButtonState::OFF : SwitchButtonState::ON;
}

Component::KeyPart SwitchButton::WriteKey(KeyWriter& key) const {
  // ON is written as 0 and OFF as 1.
  key.Number(static_cast<std::int32_t>(state));
  key.Position(transform().position());
  return KeyPart::kWritten;
}

}  // namespace jelly
