/*
 * Provides stateless helpers for level objects: movement, model parts, sounds and colour ids.
 * Sound and editor text go through services looked up in the world at each call, and are dropped
 * silently when the service is absent.
 */
#include "objects/StageObjectUtils.h"

#include <array>

#include "core/EditorTextInfo.h"
#include "core/PlayServices.h"
#include "core/SfxPlayer.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"

namespace jelly::stageobjects {

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  const glm::vec3 delta = target - current;
  const float distance = glm::length(delta);
  // Also covers a zero distance, which would otherwise divide by zero below. With maxDelta 3,
  // going from 0 to 10 gives 3, while going from 8 to 10 lands on 10.
  if (distance <= maxDelta || distance == 0.0f) {
    return target;
  }
  return current + delta / distance * maxDelta;
}

GameObject& ModelPart(GameObject& parent, std::string name, const std::shared_ptr<const Mesh>& mesh,
                      const glm::vec4& colour, const glm::vec3& at, const glm::vec3& size) {
  GameObject& part = parent.world().CreateObject(std::move(name), &parent.transform());
  part.transform().SetLocalPosition(at);
  part.transform().SetLocalScale(size);
  part.AddComponent<MeshRenderer>(mesh, colour);
  return part;
}

void PlaySfx(World& world, std::string_view audioEvent) {
  if (SfxPlayer* sfx = world.context().Get<PlayServices>().sfxPlayer) {
    sfx->PlaySFX(audioEvent);
  }
}

std::string_view ColourWord(int id) {
  static constexpr std::array<std::string_view, kColourCount> kWords{"WHITE", "RED", "GREEN",
                                                                     "YELLOW", "BLUE"};
  return id >= 0 && id < kColourCount ? kWords[static_cast<std::size_t>(id)] : "";
}

std::size_t ColourSlot(int id) {
  return id >= 0 && id < kColourCount ? static_cast<std::size_t>(id) : 0;
}

int NextColour(int current, int value) {
  // A given value is not range-checked: 7 stays 7, for which ColourWord is empty and ColourSlot is
  // 0. Cycling from 4 gives (4 + 1) % 5 = 0.
  return value == -1 ? (current + 1) % kColourCount : value;
}

void ReportColour(World& world, std::string_view prefix, int id) {
  if (auto* editor = world.FindObjectOfType<EditorTextInfo>()) {
    editor->UpdateTextInfo(std::string(prefix) + std::string(ColourWord(id)));
  }
}

}  // namespace jelly::stageobjects
