/*
 * Counts the lit gems of a door and lowers it when the count is full. UpdateGems sets how many
 * gems are needed from the timer buttons of the same id; those buttons then report through
 * ChangeGemsState, which repaints the gems and, at the full count, fixes the buttons and sets
 * active. Update sinks the door while active is set, and ResetObject puts it back at the position
 * that Start recorded.
 */
#include "objects/DesertDoor.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "objects/DesertButtonTimer.h"
#include "objects/StageObjectUtils.h"

namespace jelly {

namespace {

constexpr float kSinkSpeed = 2.0f;
constexpr std::size_t kLitGemSlot = 5;

}  // namespace

void DesertDoor::Start() {
  startPosition = transform().position();
  gemsNum = 0;
  UpdateGems();
  active = false;
}

std::vector<GameObject*> DesertDoor::Indicators() const {
  std::vector<GameObject*> out;
  for (const Transform* place : containers) {
    if (place->childCount() > 0) {
      out.push_back(&place->GetChild(0)->gameObject());
    }
  }
  return out;
}

void DesertDoor::UpdateGems() {
  const auto buttons = world().FindObjectsOfType<DesertButtonTimer>();
  const int j = static_cast<int>(
      std::count_if(buttons.begin(), buttons.end(), [this](auto* b) { return b->ID() == id; }));
  // No button at all still gives one gem and seven give five, which keeps the template index below
  // in range. Three buttons pick entry 2.
  gemsNum = std::clamp(j, 1, kMaxGems);
  currentGems = gemsNum;
  World& stage = world();
  for (Transform* place : containers) {
    if (place->childCount() > 0) {
      // At once: the new indicator takes the first place among the children.
      stage.DestroyImmediate(place->GetChild(0)->gameObject());
    }
    stage.Instantiate(contPrefabs[static_cast<std::size_t>(currentGems - 1)], place->position(),
                      place->rotation(), place);
  }
  PaintGems(0);
}

void DesertDoor::PaintGems(int lit) {
  for (GameObject* indicator : Indicators()) {
    // Counting starts again for each indicator, so all containers show the same number: with lit
    // at 2, the first two renderers of each take slot 5.
    int k = 0;
    for (MeshRenderer* gem : indicator->GetComponentsInChildren<MeshRenderer>(true)) {
      gem->SetColor(k < lit ? ringsColors[kLitGemSlot] : ringsColors[stageobjects::ColourSlot(id)]);
      ++k;
    }
  }
}

void DesertDoor::ChangeGemsState(int state) {
  activeGems += state == 1 ? 1 : -1;
  PaintGems(activeGems);
  if (activeGems >= currentGems) {
    for (DesertButtonTimer* button : world().FindObjectsOfType<DesertButtonTimer>()) {
      if (button->ID() == id) {
        // Fixed buttons stop counting down, so none of them sends a 0 that would take a gem back.
        button->FixButton();
      }
    }
    active = true;
    stageobjects::PlaySfx(world(), jingleFX);
  }
}

void DesertDoor::Update(float dt) {
  const glm::vec3 sunk = startPosition - glm::vec3(0.0f, 1.0f, 0.0f);
  // One unit down at a speed of 2 takes about half a second.
  if (active && transform().position() != sunk) {
    transform().SetPosition(
        stageobjects::MoveTowards(transform().position(), sunk, kSinkSpeed * dt));
  }
}

void DesertDoor::ResetObject() {
  transform().SetPosition(startPosition);
  activeGems = 0;
  active = false;
  PaintGems(0);
}

void DesertDoor::ChangeID(int value) {
  id = stageobjects::NextColour(id, value);
  UpdateID();
}

void DesertDoor::UpdateID() {
  UpdateGems();
  ChangeMat();
}

void DesertDoor::ChangeMat() {
  if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) {
    renderer->SetColor(I_Mats[stageobjects::ColourSlot(id)]);
  }
  stageobjects::ReportColour(world(), "EDITOR_ACTION_DOOR_", id);
}

Component::KeyPart DesertDoor::WriteKey(KeyWriter& key) const {
  key.Flag(active);
  key.Number(currentGems);
  key.Number(activeGems);
  key.Position(transform().position());
  return KeyPart::kWritten;
}

}  // namespace jelly
