/*
 * Each frame a laser keeps the hum in line with the mute setting, advances a pending turn, then
 * casts its beams along the resulting heading and stores their ends in the line renderer.
 * SetOnRotation moves the target lastRotation and raises onRotation; TurnStep works towards that
 * target over later frames, and EndTurn snaps to it. Start must run first, since it finds the line
 * renderer and makes the present heading the target that AtRest compares against.
 */
#include "objects/Laser.h"

#include <cmath>
#include <string>

#include "core/PlayServices.h"
#include "core/PlayerMovementManager.h"
#include "core/SfxSources.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/LineRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace jelly {

namespace {

constexpr glm::vec3 kEmitter{0.0f, 0.5f, 0.0f};
constexpr glm::vec3 kBeamStart{0.0f, 0.63f, 0.0f};

// Euler angles read back from a rotation carry rounding; a turn compares them by angle.
bool SameAngles(const glm::vec3& a, const glm::vec3& b) {
  for (int i = 0; i < 3; ++i) {
    // The half-turn shift makes the comparison work across the wrap: 359.9995 against 0 gives
    // 179.9995 after wrapping, so -0.0005, which counts as equal.
    if (std::abs(WrapAngle(a[i] - b[i] + 180.0f) - 180.0f) > 1e-3f) {
      return false;
    }
  }
  return true;
}

}  // namespace

void Laser::SetOnRotation(bool value) {
  // The target moves on only from rest, so a call in mid-turn cannot add a second quarter. From
  // 270 it goes to 360, which fmod brings back to 0.
  if (AtRest()) {
    lastRotation = {0.0f, std::fmod(lastRotation.y + 90.0f, 360.0f), 0.0f};
  }
  onRotation = value;
}

bool Laser::AtRest() const {
  return SameAngles(transform().eulerAngles(), lastRotation);
}

void Laser::Start() {
  StartHum();
  laser = gameObject().GetComponent<LineRenderer>();
  const glm::vec3 position = transform().position();
  if (laser != nullptr) {
    laser->SetWidths(0.5f, 0.5f);
    laser->SetPosition(0, position + kBeamStart);
  }
  startRotation = lastRotation = transform().eulerAngles();
  onRotation = false;
  // A laser stacked on another block shows no base.
  const auto below =
      world().probes().Raycast(position + glm::vec3(0.0f, 0.1f, 0.0f), UtilsVorbel::down, 0.2f);
  if (below && !below->object->CompareTag(tags::GroundMesh) && laserBase != nullptr) {
    world().Destroy(*laserBase);
    laserBase = nullptr;
  }
}

void Laser::StartHum() {
  for (const Laser* other : world().FindObjectsOfType<Laser>()) {
    if (other->CarriesHum()) {
      return;
    }
  }
  if (SfxSources* audio = world().context().Get<PlayServices>().sfxSources) {
    hum = audio->CreateSource("AudioClips/Laser", true, 0.2f);
    if (hum != nullptr && !audio->getSfxMuted()) {
      hum->Play();
    }
  }
}

void Laser::ControlHum() {
  SfxSources* audio = world().context().Get<PlayServices>().sfxSources;
  if (hum == nullptr || audio == nullptr) {
    return;
  }
  const bool muted = audio->getSfxMuted();
  if (muted && hum->isPlaying()) {
    hum->Stop();
  } else if (!muted && !hum->isPlaying()) {
    hum->Play();
  }
}

void Laser::Update(float dt) {
  ControlHum();
  if (onRotation) {
    TurnStep(dt);
  }
  // Hum and turn come first, so they still work without a line renderer; the rays, and with them
  // the kills, do not.
  if (laser == nullptr) {
    return;
  }
  const glm::vec3 position = transform().position();
  const glm::vec3 forward = transform().forward();
  glm::vec3 end;
  if (laserType == 2) {
    // Point 0 becomes the far end of the backward beam, so one two-point line runs through the
    // emitter and shows both beams.
    const glm::vec3 back = -forward;
    laser->SetPosition(0, Fire(back, end) ? end : position + kBeamStart + back * kBeamLength);
  } else {
    laser->SetPosition(0, position + kBeamStart);
  }
  laser->SetPosition(1, Fire(forward, end) ? end : position + kEmitter + forward * kBeamLength);
}

bool Laser::Fire(const glm::vec3& axis, glm::vec3& end) const {
  const auto hit = world().probes().Raycast(transform().position() + kEmitter, axis, kBeamLength);
  if (!hit) {
    return false;
  }
  end = hit->point;
  if (auto* player = hit->object->GetComponent<PlayerMovementManager>()) {
    player->Kill(axis);
  }
  return true;
}

void Laser::TurnStep(float dt) {
  // A step that lands on the target, within rounding, ends the turn too: otherwise the laser
  // would stay "turning" at rest for ever and refuse every later tap.
  if (AtRest()) {
    EndTurn();
    return;
  }
  const glm::vec3 euler = transform().eulerAngles() + glm::vec3(0.0f, angularVelocity * dt, 0.0f);
  transform().SetEulerAngles(euler);
  // The upper bound keeps a turn from 270 to 0 going until the yaw has wrapped past 360.
  const float delta = WrapAngle(euler.y) - WrapAngle(lastRotation.y);
  // From 0 to 90, a yaw of 91 gives 1 and ends the turn. From 270 to 0, a yaw of 271 gives 271 and
  // the turn goes on, until 361 wraps to 1.
  if (delta > 0.0f && delta < 95.0f) {
    EndTurn();
  }
}

void Laser::EndTurn() {
  transform().SetEulerAngles(lastRotation);
  onRotation = false;
}

void Laser::ResetObject() {
  transform().SetEulerAngles(startRotation);
  // The target goes back too; otherwise AtRest would fail after a turn and the next tap would not
  // choose a new quarter.
  lastRotation = startRotation;
  onRotation = false;
}

void Laser::ChangeLaser() {
  World& stage = world();
  Transform* holder = transform().parent();
  // The new block joins the holder's own parent, so it is not removed along with the holder below.
  Transform* container = holder != nullptr ? holder->parent() : nullptr;
  const glm::vec3 position = transform().position();
  const char* other = laserType == 1 ? "Prefabs/Editor/LaserX2" : "Prefabs/Editor/Laser";
  if (GameObject* swapped = stage.Instantiate(other, position, glm::quat(1, 0, 0, 0), container)) {
    swapped->SetName("Laser");
  }
  // Last: outside a frame this removes the block, and this laser with it, at once.
  if (holder != nullptr) {
    stage.Destroy(holder->gameObject());
  }
}

Component::KeyPart Laser::WriteKey(KeyWriter& key) const {
  key.Position(transform().position());
  key.Angles(transform().eulerAngles());
  return KeyPart::kWritten;
}

}  // namespace jelly
