/*
 * Writes an object's placement as level text and applies such text to an object again. Each Apply
 * function handles one field and returns a message on failure, while ApplyPlacement sends the
 * fields of a whole list to them by key.
 */
#include "levelfiles/PrefabInfo.h"

#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace jelly {

void PrefabInfo::Snap(GameObject& object) {
  World& world = object.world();
  Transform& t = object.transform();
  UtilsVorbel::LevelOrigin(world, t.position());
  t.SetPosition(UtilsVorbel::Round(world, t.position()));
}

std::string PrefabInfo::PlacementFields(GameObject& object) {
  // Moves the live object, so producing the text has a side effect, and the position written is
  // the snapped one.
  Snap(object);
  return LevelText::VectorField("TRANSLATE", object.transform().position()) + HEADBOARDSEP +
         LevelText::VectorField("ROTATION", object.transform().eulerAngles());
}

LevelTextError PrefabInfo::ApplyTranslate(const LevelText::Field& field, GameObject& object) {
  glm::vec3 position{0.0f};
  if (LevelTextError error = LevelText::ReadVector(field, position)) {
    // Reading into a local first means a bad value leaves the object where it was.
    return error;
  }
  object.transform().SetPosition(position);
  return std::nullopt;
}

LevelTextError PrefabInfo::ApplyRotation(const LevelText::Field& field, GameObject& object) {
  glm::vec3 euler{0.0f};
  if (LevelTextError error = LevelText::ReadVector(field, euler)) {
    return error;
  }
  object.transform().SetRotation(QuatFromEuler(euler));
  return std::nullopt;
}

LevelTextError PrefabInfo::ApplyParent(const LevelText::Field& field, GameObject& object) {
  if (field.values.empty()) {
    return LevelText::Concat({"field ", field.key, " needs the name of an object"});
  }
  const std::string_view name = field.values.front();
  GameObject* parent = object.world().Find(name);
  if (parent == nullptr) {
    return LevelText::Concat({"no object named '", LevelText::Excerpt(name), "' to attach to"});
  }
  // Without this check the hierarchy could form a loop.
  if (parent->transform().IsChildOf(object.transform())) {  // itself or below itself
    return LevelText::Concat({"'", name, "' cannot be attached to itself"});
  }
  object.transform().SetParent(&parent->transform(), true);
  return std::nullopt;
}

// A missing parent is passed over silently, whereas ApplyParent reports it.
void PrefabInfo::AttachIfFound(GameObject& object, std::string_view name) {
  if (GameObject* parent = object.world().Find(name)) {
    object.transform().SetParent(&parent->transform(), true);
  }
}

LevelTextError PrefabInfo::ApplyPlacement(std::string_view info, GameObject& object,
                                          std::string_view attachTo, GameObject& rotated) {
  enum class Key { TRANSLATE = 0, ROTATION = 1 };
  return ApplyFields<Key>(info, kPlacementKeys, [&](Key key, const LevelText::Field& field) {
    // Attaching comes before the value is set, so the parent is already in place when the position
    // or rotation is applied. It runs for each field handled, and a list without placement fields
    // attaches nothing.
    AttachIfFound(object, attachTo);
    // Position and rotation may go to different objects: TRANSLATE moves `object`, ROTATION turns
    // `rotated`.
    return key == Key::TRANSLATE ? ApplyTranslate(field, object) : ApplyRotation(field, rotated);
  });
}

LevelTextError PrefabInfo::UnknownKey(const LevelText::Field& field) {
  return LevelText::Concat({"unknown key '", LevelText::Excerpt(field.key), "'"});
}

}  // namespace jelly
