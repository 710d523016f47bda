#pragma once

#include "core/CoopMarker.h"
#include "engine/Component.h"

namespace jelly {

class GameObject;
class ParticleSystem;

// The co-op look of a player piece: a marker over the selected one, a shield around the other.
class PlayerCoopScaffolging : public Component, public CoopMarker {
 public:
  // No key of its own: it shows the selection the level controller writes.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  PlayerCoopScaffolging(GameObject* selectedObject, GameObject* shieldObject,
                        ParticleSystem* mubbleParticles)
      : selectedObject(selectedObject),
        shieldObject(shieldObject),
        mubbleParticles(mubbleParticles) {}

  void NoFriends() override;
  void Activate() override;
  void Desactive() override;

 private:
  void Show(bool selected, bool shield, bool particles);

  GameObject* selectedObject;
  GameObject* shieldObject;
  ParticleSystem* mubbleParticles;
};

}  // namespace jelly
