/*
 * Readies a goal for play by dropping its plain editor part.
 */
#include "editor/GoalInfo.h"

#include "editor/EmptyEditorObject.h"

namespace jelly {

void GoalInfo::FixPlay() {
  RemoveIfAny<EmptyEditorObject>(gameObject());
}

}  // namespace jelly
