#pragma once

#include "core/CoopMarker.h"
#include "engine/Component.h"

namespace jelly {

class GameObject;
class ParticleSystem;

// The co-op look of a player piece: a marker over the selected one, a shield around the other.
class PlayerCoopScaffolging : public Component, public CoopMarker {
 public:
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
