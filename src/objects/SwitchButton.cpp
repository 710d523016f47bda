#include "objects/SwitchButton.h"

#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

namespace jelly {

void SwitchButton::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(tags::Player)) {
    return;
  }
  state = state == SwitchButtonState::ON ? SwitchButtonState::OFF : SwitchButtonState::ON;
}

}  // namespace jelly
