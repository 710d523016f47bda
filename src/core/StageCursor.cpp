/*
 * Update runs the gamepad's stage pointer in a fixed order each frame: it gathers the tappable
 * blocks, drops a target that is no longer among them, turns the right stick's lean into single or
 * repeated steps, and last hands the target to the LevelManager on the same object when Enter goes
 * down. Step chooses the screen point to start from and NextTarget scores the blocks from there,
 * so distances are measured on the screen, not in the world.
 */
#include "core/StageCursor.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/InputManager.h"
#include "core/LevelManager.h"
#include "core/PlayServices.h"
#include "core/PlayerMovementManager.h"
#include "core/SfxPlayer.h"
#include "core/UtilsVorbel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

namespace {

glm::vec2 ScreenOf(const Camera& view, const GameObject& block) {
  return glm::vec2(view.WorldToScreenPoint(StageCursor::CentreOf(block)));
}

}  // namespace

// Blocks come grouped by tag, players last. NextTarget keeps the earlier of two equal scores, so
// this order settles ties.
std::vector<GameObject*> StageCursor::Tappable(World& world) {
  std::vector<GameObject*> blocks;
  for (std::string_view tag : {tags::MobileCube, tags::DirectionalCube, tags::MubbleLaser}) {
    const std::vector<GameObject*> tagged = world.FindGameObjectsWithTag(tag);
    blocks.insert(blocks.end(), tagged.begin(), tagged.end());
  }
  // A lone player is moved, not tapped; the players of a co-op stage are tapped to choose one.
  const std::vector<GameObject*> players = world.FindGameObjectsWithTag(tags::Player);
  if (players.size() > 1) {
    blocks.insert(blocks.end(), players.begin(), players.end());
  }
  return blocks;
}

glm::vec3 StageCursor::CentreOf(const GameObject& block) {
  return block.transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
}

GameObject* StageCursor::NextTarget(const Camera& view, glm::vec2 from, glm::vec2 direction,
                                    const std::vector<GameObject*>& blocks) {
  // A zero direction cannot be normalized: it would divide by zero.
  if (glm::length(direction) <= 0.0f) {
    return nullptr;
  }
  const glm::vec2 along = glm::normalize(direction);
  const glm::vec2 across(-along.y, along.x);
  GameObject* best = nullptr;
  float bestScore = 0.0f;
  for (GameObject* block : blocks) {
    const glm::vec2 d = ScreenOf(view, *block) - from;
    const float ahead = glm::dot(d, along);
    const float aside = std::abs(glm::dot(d, across));
    // Within a pixel ahead is where the cursor already is.
    if (ahead <= 1.0f || aside > kWidestSideways * ahead) {
      continue;
    }
    // The lowest score wins: a block 100 ahead and 30 aside scores 160 and loses to one 140
    // straight ahead.
    const float score = ahead + kSidewaysWeight * aside;
    if (best == nullptr || score < bestScore) {
      best = block;
      bestScore = score;
    }
  }
  return best;
}

void StageCursor::Update(float dt) {
  World& w = world();
  const InputManager& in = InputManager::Of(w);
  const std::vector<GameObject*> blocks = Tappable(w);
  // target_ is only compared with this frame's list here, so a block that has left the stage is
  // forgotten before anything dereferences it.
  if (std::find(blocks.begin(), blocks.end(), target_) == blocks.end() || in.IsTapDown() ||
      in.GetMouseButtonDown(0)) {
    target_ = nullptr;
  }

  const glm::vec2 stick = in.RightStick();
  const float lean = glm::length(stick);
  // Between kRest and kPush the state holds, so a stick trembling around kPush does not step again
  // and again.
  if (lean < kRest) {
    stickOut_ = false;
  } else if (!stickOut_ && lean > kPush) {
    stickOut_ = true;
    repeatIn_ = kRepeatDelay;
    Step(stick, blocks);
  } else if (stickOut_ && (repeatIn_ -= dt) <= 0.0f && lean > kPush) {
    // Held past kPush, the stick steps at about 0, 0.45, 0.75 and 1.05 seconds.
    repeatIn_ = kRepeatInterval;
    Step(stick, blocks);
  }

  if (target_ != nullptr && in.GetKeyDown(Key::Enter)) {
    if (LevelManager* level = gameObject().GetComponent<LevelManager>()) {
      level->TapBlock(*target_);
    }
  }
}

void StageCursor::Step(glm::vec2 stick, const std::vector<GameObject*>& blocks) {
  const Camera* view = Camera::Main(world());
  if (view == nullptr || blocks.empty()) {
    return;
  }
  glm::vec2 from = glm::vec2(world().screenSize()) * 0.5f;
  if (target_ != nullptr) {
    from = ScreenOf(*view, *target_);
  } else if (const LevelManager* level = gameObject().GetComponent<LevelManager>();
             level != nullptr && level->Player() != nullptr) {
    from = ScreenOf(*view, level->Player()->gameObject());
  }
  GameObject* next = NextTarget(*view, from, stick, blocks);
  if (next == nullptr && target_ == nullptr) {
    // Nothing lies that way from the player: the cursor still shows, on the nearest block.
    const auto nearer = [&](const GameObject* a, const GameObject* b) {
      return glm::distance(ScreenOf(*view, *a), from) < glm::distance(ScreenOf(*view, *b), from);
    };
    // The early return on an empty list keeps this dereference valid.
    next = *std::min_element(blocks.begin(), blocks.end(), nearer);
  }
  // With nothing further that way, the cursor stays where it is, without a sound.
  if (next != nullptr && next != target_) {
    target_ = next;
    if (SfxPlayer* sfx = world().context().Get<PlayServices>().sfxPlayer) {
      sfx->PlaySFX(kFocusMoveSound);
    }
  }
}

}  // namespace jelly
