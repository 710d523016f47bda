#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

class GameObject;

// A desert timer button: a piece resting on it presses it and lights one gem on every desert
// door of its colour; when the piece leaves, four rings rise back one after another and the
// press is withdrawn when the last is up. A completed door locks it pressed.
class DesertButtonTimer : public Component {
 public:
  enum class ButtonState { Stanby = 0, Pressed = 1, Active = 2, Fix = 3 };
  static constexpr std::size_t kRings = 4;
  using Colours = std::array<glm::vec4, 5>;

  int ID() const { return id; }
  void SetID(int value) { id = value; }
  bool Pressed() const { return state != ButtonState::Stanby; }
  ButtonState State() const { return state; }
  float CurrentTime() const { return currentTime; }

  // The rings, first to rise first; each has a mesh renderer and a particle emitter.
  void SetLevels(const std::array<GameObject*, kRings>& rings) { levels = rings; }
  const std::array<GameObject*, kRings>& Levels() const { return levels; }

  void ChangeID(int value);
  void UpdateID();
  void DepressButton() { state = ButtonState::Active; }
  void FixButton() { state = ButtonState::Fix; }
  KeyPart WriteKey(KeyWriter& key) const override;
  void ResetObject() override;
  void Awake() override;
  void Update(float dt) override;

  float timeToDesactive = 10.0f;
  // Idle and lit ring colour per colour id.
  Colours I_Mats{};
  Colours E_Mats{};

 private:
  bool PieceOnPlate() const;
  void PressButton();
  void SendToDoor(int doorState);
  void TimeAnimation(float dt);
  void RaiseRing(std::size_t ring, float dt);
  void ChangeMat(bool activate, std::size_t levelid);
  // Every ring at the button's position lowered by `depth`, all lit or all idle.
  void SetRings(float depth, bool lit);

  float currentTime = 0.0f;
  bool fixedButton = false;
  int id = 0;
  std::array<GameObject*, kRings> levels{};
  ButtonState state = ButtonState::Stanby;
  std::string presedaudioFx = "AudioEvents/PressurePlatePressed";
  std::string unpresedaudioFx = "AudioEvents/PressurePlateUnPressed";
};

}  // namespace jelly
