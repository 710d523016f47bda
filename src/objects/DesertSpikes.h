#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

class GameObject;

// Spikes that rise out of the floor and sink back on the cycle their container drives, killing
// a player piece over them while they are deadly.
class DesertSpikes : public Component {
 public:
  // No key of its own: they follow the cycle of their container, which writes it.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  static constexpr std::size_t kTiles = 3;
  static constexpr float activeSpeed = 10.0f;
  static constexpr float desactiveSpeed = 0.5f;
  static constexpr std::array<float, kTiles> standPos{-0.23f, -0.46f, -0.74f};

  // The three spike plates, lowest first.
  void SetTiles(const std::array<GameObject*, kTiles>& tiles) { spikesTiles = tiles; }
  const std::array<GameObject*, kTiles>& Tiles() const { return spikesTiles; }

  bool Active() const { return active; }
  bool CheckPlayer() const { return checkPlayer; }
  // Any write ends the deadly time.
  void SetCheckPlayer(bool /*value*/) { checkPlayer = false; }

  void PreActive();
  void Activate(bool check) {
    active = true;
    checkPlayer = check;
  }
  void Desactive() { active = false; }

  // The play form of placed spikes: no collider of their own, pieces pass over them, and the
  // container they stand under drives them.
  static void ConvertForPlay(GameObject& spikes);

  void Awake() override;
  void Update(float dt) override;

 private:
  void KillCheck();
  // Every plate moved towards its height `heights[i]` by at most maxDelta.
  void MoveTiles(const std::array<float, kTiles>& heights, float maxDelta);

  std::array<GameObject*, kTiles> spikesTiles{};
  bool active = false;
  bool checkPlayer = false;
  glm::vec3 currentPos{0.0f};
};

}  // namespace jelly
