#pragma once

#include "core/Node.h"
#include "engine/Component.h"

namespace jelly {

class GameObject;
class MobileObjectManager;

// Applies the effect of a reached node to a piece. True means the node is done and the piece
// goes on with the next one; false leaves the node in place (the effect replaced the path or
// ended the move).
class InteractionManager : public Component {
 public:
  // No key of its own: it applies the nodes a piece reaches and keeps nothing.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  virtual bool SetInteraction(const Node& node, MobileObjectManager& manager);

 protected:
  bool TeleportEffect(const Node& node, MobileObjectManager& manager);
  bool ElevatorCheck(GameObject* elevator, MobileObjectManager& manager);
  bool IceCubeEffect(GameObject* iceCube, MobileObjectManager& manager);
  bool StalactiteCheck(GameObject* stalactite, MobileObjectManager& manager);
  bool CheckObstacle(MobileObjectManager& manager);
  bool CheckIceCube(GameObject* iceCube, MobileObjectManager& manager);
  // Ends the move where the piece stands; always false, the result of a refused node.
  static bool StopHere(MobileObjectManager& manager);
};

}  // namespace jelly
