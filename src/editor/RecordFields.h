#pragma once

#include <string>

#include "levelfiles/LevelText.h"

namespace jelly {

class GameObject;

// Fields shared by the records of the coloured blocks (elevators, buttons, doors).
class RecordFields {
 public:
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
