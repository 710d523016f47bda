#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "levelfiles/LevelText.h"

namespace jelly {

// The level record of a placeable object: it writes its object as one line of level text and
// builds the object again from that line. Every template the editor can place carries one,
// knowing the path the template is loaded from.
//
// Building a stage runs three passes over the created objects: SetInfo for every record, then
// Fix (what depends on the neighbours), then, for play only, FixPlay (editor parts out, play
// behaviours in).
class PrefabInfo : public Component {
 public:
  static constexpr char HEADBOARDSEP = '/';
  static constexpr char SEP = ',';

  explicit PrefabInfo(std::string prefabPath) : prefabPath(std::move(prefabPath)) {}

  virtual std::string GetPath() const { return prefabPath; }
  // The field list; snaps the object to the grid first.
  virtual std::string GetInfo() = 0;
  // Applies a field list; the error, if any, stops the build.
  virtual LevelTextError SetInfo(std::string_view info) = 0;
  virtual void Fix() {}
  virtual void FixPlay() {}
  // Records only read and write the level text: frames pass them by.
  bool UsesFrameHooks() const override { return false; }
  // No key of its own: the record a stage is built from, which play never changes.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }

  // Takes the behaviour T off `object`, if it has one (the editor and play forms differ so).
  template <class T>
  static void RemoveIfAny(GameObject& object) {
    if (T* component = object.GetComponent<T>()) {
      object.RemoveComponent(*component);
    }
  }

 protected:
  // Moves `object` onto the grid, the grid origin taken from its own position.
  static void Snap(GameObject& object);
  // "TRANSLATE,x,y,z/ROTATION,rx,ry,rz" of `object`, read after its snap.
  static std::string PlacementFields(GameObject& object);

  // The shared keys: a world position, Euler angles, a parent found by name.
  static LevelTextError ApplyTranslate(const LevelText::Field& field, GameObject& object);
  static LevelTextError ApplyRotation(const LevelText::Field& field, GameObject& object);
  static LevelTextError ApplyParent(const LevelText::Field& field, GameObject& object);
  // Attaches `object` to the object called `name`, keeping its world position, if there is one.
  static void AttachIfFound(GameObject& object, std::string_view name);

  // Applies every field of `info` through apply(key, field); a key not among `names` (letter
  // case ignored) or an error of apply stops at once.
  template <class HeadBoard, std::size_t N, class Apply>
  static LevelTextError ApplyFields(std::string_view info,
                                    const std::array<std::string_view, N>& names, Apply apply) {
    for (const LevelText::Field& field : LevelText::SplitFields(info)) {
      const std::optional<std::size_t> key = LevelText::FindKey(field.key, names);
      if (!key) {
        return UnknownKey(field);
      }
      if (LevelTextError error = apply(static_cast<HeadBoard>(*key), field)) {
        return error;
      }
    }
    return std::nullopt;
  }

  // The records that hold only a place (keys TRANSLATE 0 and ROTATION 1): before each field the
  // object is attached to `attachTo` when that exists; the rotation goes to `rotated`.
  static constexpr std::array<std::string_view, 2> kPlacementKeys{"TRANSLATE", "ROTATION"};
  static LevelTextError ApplyPlacement(std::string_view info, GameObject& object,
                                       std::string_view attachTo, GameObject& rotated);

 private:
  static LevelTextError UnknownKey(const LevelText::Field& field);

  std::string prefabPath;
};

}  // namespace jelly
