/*
 * Pulses a marker's scale for as long as the linked transform and the marker's own angles stay as
 * Awake stored them. Update compares both exactly, so the slightest change destroys the marker, as
 * does a missing link or main camera.
 */
#include "effects/CircleMovement.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

namespace {

constexpr float kTowardsCamera = 5.0f;
constexpr float kMinimum = 0.5f;

}  // namespace

bool CircleMovement::PlaceModel() {
  const Camera* camera = Camera::Main(world());
  if (camera == nullptr) {
    return false;
  }
  if (Transform* model = transform().childCount() > 0 ? transform().GetChild(0) : nullptr) {
    model->SetRotation(camera->transform().rotation());
    // The rotation must be set first: localRotation then holds the camera's turn in the marker's
    // own frame.
    model->SetLocalPosition(model->localRotation() * glm::vec3(0.0f, 0.0f, -kTowardsCamera));
  }
  return true;
}

void CircleMovement::Awake() {
  if (linked == nullptr || !PlaceModel()) {
    world().Destroy(gameObject());
    return;
  }
  linkPos = linked->position();
  linkRot = transform().eulerAngles();
}

void CircleMovement::Update(float dt) {
  if (linked == nullptr || linked->position() != linkPos || transform().eulerAngles() != linkRot ||
      !PlaceModel()) {
    world().Destroy(gameObject());
    return;
  }
  const float scale = transform().localScale().x;
  if (growing && scale < maximum) {
    // The bound is tested before the step, so the scale may pass it by up to 0.5 * dt.
    transform().SetLocalScale(glm::vec3(scale + 0.5f * dt));
  } else if (scale > kMinimum) {
    growing = false;
    transform().SetLocalScale(glm::vec3(scale - 0.5f * dt));
  } else {
    growing = true;
  }
}

}  // namespace jelly
