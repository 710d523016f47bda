/*
 * Slides an object towards one of two ends, chosen again each frame from its switch, so a toggle
 * halfway turns it round at once; without a switch it stays put.
 */
#include "objects/SwitchButtonObjects.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "objects/StageObjectUtils.h"
#include "objects/SwitchButton.h"

namespace jelly {

void SwitchButtonObjects::Start() {
  originPosition = transform().position();
  endPosition = originPosition + travel;
  destination = originPosition;
  // A starting frame of 0.02 s gives 2 * 0.02 = 0.04 units per frame.
  step = static_cast<float>(velocity) * world().deltaTime();
}

void SwitchButtonObjects::Update(float /*dt*/) {
  if (switchButton == nullptr) {
    return;
  }
  destination =
      switchButton->State() == SwitchButton::SwitchButtonState::OFF ? originPosition : endPosition;
  transform().SetPosition(stageobjects::MoveTowards(transform().position(), destination, step));
}

}  // namespace jelly
