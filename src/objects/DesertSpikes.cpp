/*
 * Moves three spike tiles between their resting heights and height 0, and kills players found over
 * them. The active flag decides which way Update drives the tiles, and checkPlayer whether it also
 * looks for victims. Awake puts the tiles at standPos, PreActive shifts only the top one, and
 * Update carries them on from wherever they stand.
 */
#include "objects/DesertSpikes.h"

#include "core/PlayerMovementManager.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "objects/SpikesContainer.h"
#include "objects/StageObjectUtils.h"

namespace jelly {

namespace {

constexpr std::array<float, DesertSpikes::kTiles> kOut{0.0f, 0.0f, 0.0f};
constexpr std::size_t kTop = DesertSpikes::kTiles - 1;

}  // namespace

void DesertSpikes::Awake() {
  active = false;
  for (std::size_t i = 0; i < kTiles; ++i) {
    if (spikesTiles[i] != nullptr) {
      spikesTiles[i]->transform().SetLocalPosition({0.0f, standPos[i], 0.0f});
    }
  }
  if (spikesTiles[kTop] != nullptr) {
    currentPos = spikesTiles[kTop]->transform().localPosition();
  }
}

void DesertSpikes::ConvertForPlay(GameObject& spikes) {
  if (auto* box = spikes.GetComponent<BoxCollider>()) {
    spikes.RemoveComponent(*box);
  }
  // An editor stage's container is a plain object; it starts its cycle with the play.
  Transform* container = spikes.transform().parent();
  // The check keeps several spikes under one container from giving it a second SpikesContainer.
  if (container != nullptr && container->gameObject().GetComponent<SpikesContainer>() == nullptr) {
    container->gameObject().AddComponent<SpikesContainer>();
  }
}

void DesertSpikes::PreActive() {
  // The warning: the top plate jumps up a little.
  if (spikesTiles[kTop] != nullptr) {
    // The jump is not a state of its own: while active is false, Update draws the plate back
    // towards standPos.
    spikesTiles[kTop]->transform().SetLocalPosition({0.0f, -0.54f, 0.0f});
  }
}

void DesertSpikes::Update(float dt) {
  if (checkPlayer) {
    KillCheck();
  }
  if (spikesTiles[kTop] == nullptr) {
    return;
  }
  // The top tile's height alone decides whether any tile moves.
  const float top = spikesTiles[kTop]->transform().localPosition().y;
  if (active && top != 0.0f) {
    MoveTiles(kOut, activeSpeed * dt);
  } else if (!active && top != standPos[kTop]) {
    MoveTiles(standPos, desactiveSpeed * dt);
  }
}

void DesertSpikes::MoveTiles(const std::array<float, kTiles>& heights, float maxDelta) {
  for (std::size_t i = 0; i < kTiles; ++i) {
    if (GameObject* tile = spikesTiles[i]) {
      tile->transform().SetLocalPosition(stageobjects::MoveTowards(
          tile->transform().localPosition(), {0.0f, heights[i], 0.0f}, maxDelta));
    }
  }
}

void DesertSpikes::KillCheck() {
  const glm::vec3 position = transform().position();
  const glm::vec3 up = transform().up();
  for (PlayerMovementManager* player : world().FindObjectsOfType<PlayerMovementManager>()) {
    if (glm::distance(player->transform().position(), position) >= 1.0f) {
      continue;
    }
    // The four sides of the cell and its middle, so a piece half over the spikes is caught.
    for (int dir = UtilsVorbel::FORWARD; dir <= UtilsVorbel::MAX; ++dir) {
      const glm::vec3 side = transform().rotation() * UtilsVorbel::GetDirection(dir);
      // The ray starts 0.1 below the spikes' origin and is 0.5 long, so it reaches 0.4 above it.
      // It follows the spikes' own up, so it tilts with them.
      const auto hit = world().probes().Raycast(position + side * 0.4f - up * 0.1f, up, 0.5f);
      if (hit) {
        if (auto* victim = hit->object->GetComponent<PlayerMovementManager>()) {
          victim->Kill(up);
          // Leaves only the loop over directions; the next player is still tested.
          break;
        }
      }
    }
  }
}

}  // namespace jelly
