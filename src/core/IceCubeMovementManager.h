#pragma once

#include "core/MobileObjectManager.h"

namespace jelly {

class GameObject;

// A pushable ice cube: it only moves when pushed, carries the stack standing on it, stops in
// front of every ramp, and stays on spikes for good once it lands on them.
class IceCubeMovementManager : public MobileObjectManager {
 public:
  bool SpikeFixed() const { return spikeFixed; }
  bool StartMovement() const { return startMovement; }

  void Kill();
  void ResetObject() override;
  // A shattered cube stays where it broke, gone, until the restart.
  bool Present() const override { return whole; }

  bool InitPath() override;
  void EndPath() override;
  bool RampPath(const glm::vec3& pos, bool aboveGround, GameObject* ramp) override;
  void RampEffect(const glm::vec3& rampDir) override;
  void RampEnd() override;
  void Dead() override;
  void MoveImmediate(const glm::vec3& pos) override;

  void Awake() override;
  void Update(float dt) override;

 private:
  void GetChilds();
  void ChildsCanMove();
  void ChildsFreedom();
  // Seen and probed, or gone until the restart.
  void SetPresent(bool present);

  bool startMovement = false;
  bool spikeFixed = false;
  bool whole = true;
  GameObject* particles = nullptr;
};

}  // namespace jelly
