#pragma once

#include <string>

#include "levelfiles/PrefabInfo.h"

namespace jelly {

class GameObject;

// The records of the coloured blocks (elevators, buttons, doors): their keys start with
// TRANSLATE 0, ROTATION 1 and PARENT 2, and they end with a colour id.
class PlacedInfo : public PrefabInfo {
 public:
  using PrefabInfo::PrefabInfo;

 protected:
  // Applies a TRANSLATE, ROTATION or PARENT field (key 0, 1 or 2).
  static LevelTextError ApplyPlaceField(int key, const LevelText::Field& field, GameObject& object);
  // "PARENT,name" of the object's parent; empty for an object without one (it reads back
  // without one).
  static std::string ParentField(const GameObject& object);
  // "ID,n".
  static std::string IdField(int id);
  // Value 1 as a whole decimal number of 16 bits with a sign, as the level files have always
  // held colour ids; anything else (a fraction, 40000) stops the build.
  static LevelTextError ReadShortId(const LevelText::Field& field, int& out);
};

}  // namespace jelly
