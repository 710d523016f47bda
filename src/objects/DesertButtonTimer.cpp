/*
 * Runs a button that counts down after a piece leaves it, as a four-state machine stepped by
 * Update. A press from Stanby lights the rings and sends 1 to the doors of its id; Pressed waits
 * for the piece to leave, Active counts and raises the rings, and running out sends 0 and returns
 * to Stanby. A door may call back into FixButton, and no step of Update leaves Fix. Buttons and
 * doors find each other by id alone.
 */
#include "objects/DesertButtonTimer.h"

#include "core/MobileObjectManager.h"
#include "core/ParticlePlayer.h"
#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "objects/Button.h"
#include "objects/DesertDoor.h"
#include "objects/StageObjectUtils.h"

namespace jelly {

namespace {

constexpr float kPressedDepth = 0.08f;

}  // namespace

void DesertButtonTimer::Awake() {
  state = ButtonState::Stanby;
  fixedButton = false;
}

// The pressure buttons' plate probe, but only pieces count.
bool DesertButtonTimer::PieceOnPlate() const {
  const auto found = world().probes().OverlapBox(
      transform().position() + glm::vec3(0.0f, 0.05f, 0.0f), {0.3f, 0.045f, 0.3f},
      glm::quat(1, 0, 0, 0), Layers::kAll & ~Layers::Bit(Button::kIgnoredLayer));
  for (const Collider* c : found) {
    if (c->gameObject().GetComponent<MobileObjectManager>() != nullptr) {
      return true;
    }
  }
  return false;
}

void DesertButtonTimer::ChangeMat(bool activate, std::size_t levelid) {
  GameObject* ring = levels[levelid];
  if (ring == nullptr) {
    return;
  }
  const std::size_t colour = stageobjects::ColourSlot(id);
  if (auto* renderer = ring->GetComponent<MeshRenderer>()) {
    renderer->SetColor(activate ? E_Mats[colour] : I_Mats[colour]);
  }
  if (auto* particles = ring->GetComponent<ParticlePlayer>()) {
    if (activate) {
      particles->Play();
    } else {
      particles->Stop();
    }
  }
}

void DesertButtonTimer::SetRings(float depth, bool lit) {
  // Measured from the button and not from where the rings stand, so repeated calls do not push
  // them deeper.
  const glm::vec3 at = transform().position() - glm::vec3(0.0f, depth, 0.0f);
  for (std::size_t k = 0; k < kRings; ++k) {
    if (levels[k] != nullptr) {
      levels[k]->transform().SetPosition(at);
    }
    ChangeMat(lit, k);
  }
}

void DesertButtonTimer::PressButton() {
  SetRings(kPressedDepth, true);
  state = ButtonState::Pressed;
  stageobjects::PlaySfx(world(), presedaudioFx);
}

void DesertButtonTimer::SendToDoor(int doorState) {
  for (DesertDoor* door : world().FindObjectsOfType<DesertDoor>()) {
    if (door->ID() == id) {
      door->ChangeGemsState(doorState);
    }
  }
}

void DesertButtonTimer::Update(float dt) {
  switch (state) {
    case ButtonState::Stanby:
      if (PieceOnPlate()) {
        // The state has to be Pressed before the doors hear of it: this gem may be the last one
        // needed, and the door then sets Fix from inside SendToDoor, which a later PressButton
        // would overwrite.
        PressButton();
        SendToDoor(1);
      }
      break;
    case ButtonState::Pressed:
      if (!PieceOnPlate()) {
        currentTime = 0.0f;
        state = ButtonState::Active;
      }
      break;
    case ButtonState::Active:
      currentTime += dt;
      TimeAnimation(dt);
      // Back on a counting button: pressed again, without a second gem.
      if (state == ButtonState::Active && PieceOnPlate()) {
        PressButton();
      }
      break;
    case ButtonState::Fix:
      // The flag lets the rings be set and their particles started once, not on every frame that
      // the button stays fixed.
      if (!fixedButton) {
        fixedButton = true;
        SetRings(kPressedDepth, true);
      }
      break;
  }
}

void DesertButtonTimer::RaiseRing(std::size_t ring, float dt) {
  GameObject* object = levels[ring];
  if (object == nullptr) {
    return;
  }
  const glm::vec3 rest = transform().position();
  const glm::vec3 now = object->transform().position();
  // With the default 10 seconds a quarter is 2.5, so a ring climbs 0.08 at 0.032 units a second.
  // Once it stands exactly at the button's position, the next call turns it idle.
  if (now != rest) {
    const float quarter = timeToDesactive * 0.25f;
    object->transform().SetPosition(
        stageobjects::MoveTowards(now, rest, kPressedDepth / quarter * dt));
  } else {
    ChangeMat(false, ring);
  }
}

void DesertButtonTimer::TimeAnimation(float dt) {
  const float q = timeToDesactive * 0.25f;
  const float t = currentTime;
  if (t > timeToDesactive) {
    SetRings(0.0f, false);
    SendToDoor(0);
    stageobjects::PlaySfx(world(), unpresedaudioFx);
    state = ButtonState::Stanby;
    return;
  }
  // Neighbouring quarters share a ring, so one that has not quite arrived can finish and go idle.
  // At 10 seconds in all, t = 6 raises rings 2 and 1, and t = 8 raises rings 3 and 2.
  if (t > 3.0f * q) {
    RaiseRing(3, dt);
    RaiseRing(2, dt);
  } else if (t > 2.0f * q) {
    RaiseRing(2, dt);
    RaiseRing(1, dt);
  } else if (t > q) {
    RaiseRing(0, dt);
    RaiseRing(1, dt);
  } else {
    RaiseRing(0, dt);
  }
}

void DesertButtonTimer::ResetObject() {
  fixedButton = false;
  // No 0 goes to the doors here: each clears its gems in its own ResetObject.
  SetRings(0.0f, false);
  state = ButtonState::Stanby;
}

void DesertButtonTimer::ChangeID(int value) {
  id = stageobjects::NextColour(id, value);
  UpdateID();
}

void DesertButtonTimer::UpdateID() {
  for (std::size_t k = 0; k < kRings; ++k) {
    ChangeMat(false, k);
  }
  stageobjects::ReportColour(world(), "EDITOR_ACTION_TIMER_BUTTON_", id);
}

Component::KeyPart DesertButtonTimer::WriteKey(KeyWriter& key) const {
  // The countdown is read only while it runs: pressed again it starts over when the piece
  // leaves, and a fixed button never counts. Which of those a button is follows from what the
  // key already holds (a piece on its plate, a completed door of its colour), so the state
  // itself is written only to tell the running countdown from the rest.
  if (state == ButtonState::Active) {
    key.Countdown(currentTime);
  } else {
    // Gives -1 for Stanby, -2 for Pressed and -4 for Fix.
    key.Number(-1 - static_cast<int>(state));
  }
  key.Position(transform().position());
  return KeyPart::kWritten;
}

}  // namespace jelly
