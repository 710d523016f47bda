#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

class GameObject;

// A desert door shows one gem per timer button of its colour (one to five). Each pressed button
// lights a gem; when all are lit at once the door sinks one unit into the ground and locks its
// buttons pressed until the level restarts.
class DesertDoor : public Component {
 public:
  static constexpr int kMaxGems = 5;

  int ID() const { return id; }
  void SetID(int value) { id = value; }
  bool Active() const { return active; }
  int GemsNum() const { return gemsNum; }
  int CurrentGems() const { return currentGems; }
  int ActiveGems() const { return activeGems; }
  const glm::vec3& StartPosition() const { return startPosition; }

  // The places on the door model that each hold one gem indicator.
  void SetContainers(std::vector<Transform*> places) { containers = std::move(places); }
  // The indicators currently shown, one per container.
  std::vector<GameObject*> Indicators() const;

  void ChangeGemsState(int state);
  void UpdateGems();
  void ChangeID(int value);
  void UpdateID();
  void ChangeMat();
  KeyPart WriteKey(KeyWriter& key) const override;
  void ResetObject() override;
  void Start() override;
  void Update(float dt) override;

  // Indicator templates: entry k holds k + 1 gems.
  std::array<std::string, kMaxGems> contPrefabs{};
  // Door colour per colour id.
  std::array<glm::vec4, 5> I_Mats{};
  // Gem colour per colour id at 0 to 4, the lit gem at 5.
  std::array<glm::vec4, 6> ringsColors{};

 private:
  // Gems below `lit` get the lit colour, the others the door's colour.
  void PaintGems(int lit);

  std::vector<Transform*> containers;
  int gemsNum = 0;
  int currentGems = 0;
  int activeGems = 0;
  glm::vec3 startPosition{0.0f};
  int id = 0;
  bool active = false;
  std::string jingleFX = "AudioEvents/Jingle";
};

}  // namespace jelly
