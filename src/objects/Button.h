#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "objects/ColourIds.h"

namespace jelly {

class GameObject;
class StoneDoor;
class Transform;

// A pressure button: a plate set into the floor of a cell. Whatever rests on the plate presses
// it, and a pressed button raises every stone door of its colour.
class Button : public Component {
 public:
  // PULSE holds the doors up while pressed, BUTTON latches until the level restarts, SWITCH
  // toggles them on every arrival.
  enum class EnumButtonType { PULSE = 0, BUTTON = 1, SWITCH = 2 };

  // The plate probe ignores this layer (the editor's pick box of the button itself).
  static constexpr int kIgnoredLayer = 11;
  // The plate moves this far per frame, whatever the frame time.
  static constexpr float kPlateStep = 0.01f;

  explicit Button(EnumButtonType type = EnumButtonType::BUTTON) : buttonType(type) {}

  int ID() const { return id; }
  void SetID(int value) { id = value; }
  const ColourIds::Materials& ElevatorMaterials() const { return I_Mats; }
  void SetElevatorMaterials(const ColourIds::Materials& mats) { I_Mats = mats; }
  void ChangeID(int value);
  void UpdateID();

  bool Pressed() const { return pressed; }
  EnumButtonType ButtonType() const { return buttonType; }
  // The plate, the child named "PressureBlock".
  Transform* PressureBlock() const { return pressureBlock; }
  // Number of colliders resting on the plate.
  int ObjectsOn() const;

  KeyPart WriteKey(KeyWriter& key) const override;
  void ResetObject() override;
  void Awake() override;
  void Update(float dt) override;

 private:
  void PulseUpdate();
  void ButtonUpdate();
  void SwitchUpdate();
  void Press(bool on);
  void ChangeMat(bool activate);
  void AnimationButton();
  std::vector<StoneDoor*> Doors() const;
  bool allButtonsDesactive() const;

  EnumButtonType buttonType;
  bool pressed = false;
  int lastHitsCount = 0;
  Transform* pressureBlock = nullptr;
  float pressedPos = -0.06f;
  GameObject* lightObj = nullptr;
  int id = 0;
  ColourIds::Materials I_Mats = ColourIds::Idle();
  ColourIds::Materials E_Mats = ColourIds::Active();
  std::string presedaudioFx = "AudioEvents/PressurePlatePressed";
  std::string unpresedaudioFx = "AudioEvents/PressurePlateUnPressed";
};

}  // namespace jelly
