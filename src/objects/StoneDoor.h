#pragma once

#include <glm/glm.hpp>

#include "core/MovingCarrier.h"
#include "engine/Component.h"
#include "objects/ColourIds.h"

namespace jelly {

class MobileCube;

// A stone door: a block that its pressure buttons raise by one cube and lower again. A piece on
// top rides along; an elevator resting on it is lifted or lowered with it, or holds it down.
class StoneDoor : public Component, public MovingCarrier {
 public:
  enum class E_POSITIONS { START = 0, END = 1 };

  // The developer build lets the K key raise (press) and lower (release) every door; the
  // shipped game leaves doors to their buttons.
  static constexpr bool kDeveloperKeys = JELLY_DEVELOPER_KEYS;

  float velocity = 3.0f;

  void Activate();
  void Desactive();
  void ChangeState();
  KeyPart WriteKey(KeyWriter& key) const override;
  void ResetObject() override;
  // After the editor moved the door (undo, re-centring): its rest positions follow it.
  void Recalculate(const glm::vec3& dif);
  void ChangeID(int value);
  void UpdateID();

  int ID() const { return id; }
  void SetID(int value) { id = value; }
  const ColourIds::Materials& ElevatorMaterials() const { return I_Mats; }
  void SetElevatorMaterials(const ColourIds::Materials& mats) { I_Mats = mats; }

  bool OnOrigen() const;
  bool OnMove() const override;
  bool MovingUP() const;
  glm::vec3 Destination() const override { return destination; }
  const glm::vec3& OriginPosition() const { return originPosition; }
  void SetOriginPosition(const glm::vec3& p) { originPosition = p; }
  E_POSITIONS State() const { return state; }

  void Start() override;
  void Update(float dt) override;

 private:
  // Moves to `to`, heading for `target`, and takes along what stands on the door.
  void GoTo(E_POSITIONS to, const glm::vec3& target);
  bool MobileCubeBelow() const;
  // The elevator resting on the door, if any.
  MobileCube* UnderElevator() const;
  void SetMaterial(const ColourIds::Materials& mats);
  void DeveloperKeys();

  E_POSITIONS state = E_POSITIONS::START;
  glm::vec3 originPosition{0.0f};
  glm::vec3 destination{0.0f};
  int id = 0;
  ColourIds::Materials I_Mats = ColourIds::Idle();
  ColourIds::Materials E_Mats = ColourIds::Active();
};

}  // namespace jelly
