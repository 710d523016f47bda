/*
 * Polls the plate every frame and turns what rests on it into Activate and Desactive calls on the
 * doors that share the button's id. Update picks the rule for the button's type; on a change that
 * rule calls Press, which repaints the plate, stores pressed and tells the doors. AnimationButton
 * then moves the plate towards the height that pressed asks for. Awake has to find the plate
 * first; without one the button still works the doors but has nothing to move or tint.
 */
#include "objects/Button.h"

#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "objects/StoneDoor.h"

namespace jelly {

void Button::Awake() {
  pressureBlock = transform().Find("PressureBlock");
  if (pressureBlock == nullptr) {
    world().log().Warning("A pressure button without its plate \"PressureBlock\": " +
                          gameObject().name());
    return;
  }
  if (pressureBlock->childCount() > 0) {
    lightObj = &pressureBlock->children().front()->gameObject();
    lightObj->SetActive(false);
  }
}

int Button::ObjectsOn() const {
  const glm::vec3 centre = transform().position() + glm::vec3(0.0f, 0.05f, 0.0f);
  // The probe box stays square to the world because its rotation is the identity, so turning the
  // button does not turn it.
  return static_cast<int>(world()
                              .probes()
                              .OverlapBox(centre, {0.3f, 0.045f, 0.3f}, glm::quat(1, 0, 0, 0),
                                          Layers::kAll & ~Layers::Bit(kIgnoredLayer))
                              .size());
}

std::vector<StoneDoor*> Button::Doors() const {
  std::vector<StoneDoor*> doors = world().FindObjectsOfType<StoneDoor>();
  std::erase_if(doors, [this](const StoneDoor* d) { return d->ID() != id; });
  return doors;
}

bool Button::allButtonsDesactive() const {
  for (const Button* other : world().FindObjectsOfType<Button>()) {
    if (other->id == id && other->pressed) {
      return false;
    }
  }
  return true;
}

void Button::Update(float /*dt*/) {
  switch (buttonType) {
    case EnumButtonType::PULSE:
      PulseUpdate();
      break;
    case EnumButtonType::BUTTON:
      ButtonUpdate();
      break;
    case EnumButtonType::SWITCH:
      SwitchUpdate();
      break;
  }
  AnimationButton();
}

void Button::Press(bool on) {
  ChangeMat(on);
  // Stored before the doors are told: allButtonsDesactive also looks at this button, and would
  // otherwise find it still pressed and keep the doors up.
  pressed = on;
  for (StoneDoor* door : Doors()) {
    if (on) {
      door->Activate();
    } else if (buttonType != EnumButtonType::PULSE || allButtonsDesactive()) {
      // A door held by two pulse buttons drops only when both are released.
      door->Desactive();
    }
  }
}

void Button::PulseUpdate() {
  const int n = ObjectsOn();
  if (n > 0 && !pressed) {
    Press(true);
  } else if (n == 0 && pressed) {
    Press(false);
  }
}

void Button::ButtonUpdate() {
  if (!pressed && ObjectsOn() > 0) {
    Press(true);
  }
}

void Button::SwitchUpdate() {
  const int n = ObjectsOn();
  // Only the step from an empty plate counts: hit counts of 0, 1, 2, 1, 0, 1 over six frames
  // toggle the button twice, at the second and the last.
  if (lastHitsCount == 0 && n != 0) {
    Press(!pressed);
  }
  lastHitsCount = n;
}

void Button::ChangeMat(bool activate) {
  // The sound needs neither a plate nor a known colour, so it plays even when the tint stays as it
  // was.
  stageobjects::PlaySfx(world(), activate ? presedaudioFx : unpresedaudioFx);
  const glm::vec4* colour = ColourIds::Of(activate ? E_Mats : I_Mats, id);
  MeshRenderer* plate =
      pressureBlock != nullptr ? pressureBlock->gameObject().GetComponent<MeshRenderer>() : nullptr;
  if (colour != nullptr && plate != nullptr) {
    plate->SetColor(*colour);
  }
}

void Button::AnimationButton() {
  if (pressureBlock == nullptr) {
    return;
  }
  const glm::vec3 p = pressureBlock->localPosition();
  const float rest = pressed ? pressedPos : 0.0f;
  if (p.y > rest && pressed) {
    pressureBlock->SetLocalPosition(p - glm::vec3(0.0f, kPlateStep, 0.0f));
  } else if (p.y < rest && !pressed) {
    pressureBlock->SetLocalPosition(p + glm::vec3(0.0f, kPlateStep, 0.0f));
  } else if (p.y != rest) {
    // Steps of 0.01 cover the 0.06 of travel in about six frames; rounding may carry the plate
    // just past its rest, and this sets it there exactly so that it stops moving.
    pressureBlock->SetLocalPosition({0.0f, rest, 0.0f});
  }
}

void Button::ResetObject() {
  // Every reset plays the release once, pressed or not. The doors go back down by their own
  // reset: lowering them from here would pick up whatever the restart had already put on them.
  ChangeMat(false);
  pressed = false;
  // Whatever rests on the plate at the start presses it again, as it did when the level began.
  lastHitsCount = 0;
  if (pressureBlock != nullptr) {
    pressureBlock->SetLocalPosition(glm::vec3(0.0f));
  }
}

void Button::ChangeID(int value) {
  id = stageobjects::NextColour(id, value);
  UpdateID();
}

void Button::UpdateID() {
  if (const glm::vec4* colour = ColourIds::Of(I_Mats, id)) {
    for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
      renderer->SetColor(*colour);
    }
  }
  stageobjects::ReportColour(world(), "EDITOR_ACTION_BUTTON_", id);
}

Component::KeyPart Button::WriteKey(KeyWriter& key) const {
  key.Flag(pressed);
  key.Position(transform().position());
  return KeyPart::kWritten;
}

}  // namespace jelly
