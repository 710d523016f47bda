#pragma once

#include <vector>

#include "core/SnowCover.h"
#include "engine/Component.h"

namespace jelly {

class GameObject;
class SnowRef;
class World;

// The snow coverage of a stage: it sits above the snow blocks and, while a level is played,
// turns the snow of every block a piece stands on or passes over into trodden snow. The snow
// challenges read it.
class SnowMeshCreator : public Component, public SnowCover {
 public:
  // The stage's coverage; made on the stage root ("LevelObjects", else `fallback`'s root) when
  // there is none yet.
  static SnowMeshCreator& Ensure(World& world, GameObject& fallback);

  // Prepares every block: hidden snow is dropped, the rest made ready to paint.
  void StartSnow();
  bool IsAllStep() const;
  int GetAllBlocks() const { return static_cast<int>(currentSnow.size()); }
  // The untrodden blocks, the one beneath the goal discounted.
  int BlocksInactives() const;
  void CleanSnow() override;
  void ResetSnow();
  // Forgets every block.
  void Reset() { currentSnow.clear(); }

  void GetChilds();
  void CheckSmash(const std::vector<GameObject*>& check);
  std::vector<GameObject*> GetPlayers() const;
  std::vector<GameObject*> GetIceCubes() const;

  const std::vector<SnowRef*>& CurrentSnow() const { return currentSnow; }

  // No key of its own: each block's snow writes whether it is trodden.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  void Awake() override;
  void Update(float dt) override;

 private:
  std::vector<SnowRef*> currentSnow;
};

}  // namespace jelly
