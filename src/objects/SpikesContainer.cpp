/*
 * Runs a group of desert spikes through a repeating cycle with one shared clock. Update adds up
 * the time and, once the current state's wait is over, sends that state's command to the spikes
 * found below, moves to the next state and restarts the clock. A state therefore names the step
 * being waited for, not the one in force.
 */
#include "objects/SpikesContainer.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/World.h"
#include "objects/DesertSpikes.h"
#include "objects/StageObjectUtils.h"

namespace jelly {

float SpikesContainer::WaitOf(States s) {
  switch (s) {
    case States::PREACTIVE:
      return preActiveTime;
    case States::ACTIVE:
      return activeTime;
    case States::END:
      return endCheck;
    case States::DESACTIVE:
      return desactiveTime;
    case States::RESET:
      break;
  }
  return resetTime;
}

void SpikesContainer::Awake() {
  // Only a container marked as the level's own removes itself when childless.
  if (onLevel && transform().childCount() == 0) {
    world().Destroy(gameObject());
    return;
  }
  state = States::PREACTIVE;
  currentTime = 0.0f;
}

void SpikesContainer::Update(float dt) {
  currentTime += dt;
  if (currentTime <= WaitOf(state)) {
    return;
  }
  const std::vector<DesertSpikes*> spikes = gameObject().GetComponentsInChildren<DesertSpikes>();
  const auto sound = [&](std::string_view audioEvent) {
    if (!spikes.empty()) {
      stageobjects::PlaySfx(world(), audioEvent);
    }
  };
  // The order is PREACTIVE, ACTIVE, DESACTIVE, END, RESET, which differs from the enum's
  // numbering. The waits add up as 1.5 + 0.5 + 0.5 + 0.4 + 0.7 = 3.6 seconds.
  switch (state) {
    case States::PREACTIVE:
      for (DesertSpikes* s : spikes) {
        s->PreActive();
      }
      sound("AudioEvents/SpikesPre");
      state = States::ACTIVE;
      break;
    case States::ACTIVE:
      for (DesertSpikes* s : spikes) {
        s->Activate(true);
      }
      sound("AudioEvents/Desert_Spikes");
      state = States::DESACTIVE;
      break;
    case States::DESACTIVE:
      for (DesertSpikes* s : spikes) {
        s->Desactive();
      }
      state = States::END;
      break;
    case States::END:
      for (DesertSpikes* s : spikes) {
        // Comes 0.4 seconds after Desactive, so the player check outlasts the start of the
        // retraction.
        s->SetCheckPlayer(false);
      }
      state = States::RESET;
      break;
    case States::RESET:
      state = States::PREACTIVE;
      break;
  }
  currentTime = 0.0f;
}

Component::KeyPart SpikesContainer::WriteKey(KeyWriter& key) const {
  key.Number(static_cast<std::int32_t>(state));
  key.Cycle(currentTime);
  return KeyPart::kWritten;
}

}  // namespace jelly
