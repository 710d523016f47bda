#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/MobileObjectManager.h"

namespace jelly {

class SoftBodyJoint;

// The mubble: steered by swipes, grows in after a (re)start, and dies on spikes, lasers,
// stalactites or a fall, which restarts the level through the level controller.
class PlayerMovementManager : public MobileObjectManager {
 public:
  explicit PlayerMovementManager(int id = 0) : id(id) {}

  int PlayerID() const { return id; }
  void SetPlayerID(int value) { id = value; }
  bool IsResetting() const { return reset; }
  // Whether `block` is the goal this player is meant to enter.
  bool IsOwnGoal(const GameObject& block) const;

  void Kill(const glm::vec3& direction);
  void Kill();
  void Dead() override;
  void Smash();
  void Impulse(const glm::vec3& dir);
  void ResetObject() override;

  bool InitPath() override;
  void EndPath() override;
  bool DirectionalEffect(const Node& node) override;
  void RampEffect(const glm::vec3& rampDir) override;
  void RampEnd() override;
  void MoveImmediate(const glm::vec3& pos) override;

  void Awake() override;
  void Update(float dt) override;

 private:
  // Plays the death sound, throws the splash and restarts the level.
  void Splash(std::string_view effect, const glm::vec3& impulse, int force);
  void PlaySFX(std::string_view audioEvent);
  void RestartLevel();
  std::string_view SplashPath() const;
  // The soft-body joints under the player's parent.
  std::vector<SoftBodyJoint*> Joints() const;

  bool reset = false;
  std::string audioFx = "AudioEvents/MubbleDead";
  std::string directionalFx = "AudioEvents/MubbleMove";
  int id;
};

}  // namespace jelly
