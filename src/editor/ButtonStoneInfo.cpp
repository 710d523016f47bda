#include "editor/ButtonStoneInfo.h"

#include "core/UtilsVorbel.h"
#include "editor/EmptyEditorObject.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/physics/Collider.h"
#include "objects/Button.h"
#include "objects/DesertButtonTimer.h"
#include "objects/DesertDoor.h"
#include "objects/StoneDoor.h"

namespace jelly {

namespace {

// Calls f with the block's colour behaviour, whichever of the four kinds it is.
template <class F>
void WithBlock(GameObject& object, F f) {
  if (object.CompareTag(tags::ButtonCube)) {
    if (auto* b = object.GetComponent<Button>()) {
      f(*b);
    }
  } else if (object.CompareTag(tags::StoneDoor)) {
    if (auto* d = object.GetComponent<StoneDoor>()) {
      f(*d);
    }
  } else if (object.CompareTag(tags::DesertButton)) {
    if (auto* b = object.GetComponent<DesertButtonTimer>()) {
      f(*b);
    }
  } else if (object.CompareTag(tags::DesertDoor)) {
    if (auto* d = object.GetComponent<DesertDoor>()) {
      f(*d);
    }
  }
}

// How each kind shows a new id: the desert door by its gems, the others by UpdateID.
void ShowId(DesertDoor& door) {
  door.UpdateGems();
  door.ChangeMat();
}
template <class Block>
void ShowId(Block& block) {
  block.UpdateID();
}

}  // namespace

std::optional<int> ButtonStoneInfo::Id() const {
  std::optional<int> id;
  WithBlock(gameObject(), [&id](const auto& block) { id = block.ID(); });
  return id;
}

void ButtonStoneInfo::ApplyId(int id) {
  WithBlock(gameObject(), [id](auto& block) {
    block.SetID(id);
    ShowId(block);
  });
}

std::string ButtonStoneInfo::GetInfo() {
  GameObject& object = gameObject();
  Snap(object);
  const std::optional<int> id = Id();
  std::string info;
  if (id) {
    // A door raised by its buttons is written where it rests lowered.
    const StoneDoor* door =
        object.CompareTag(tags::StoneDoor) ? object.GetComponent<StoneDoor>() : nullptr;
    info += LevelText::VectorField(
                "TRANSLATE", door != nullptr ? door->OriginPosition() : transform().position()) +
            HEADBOARDSEP;
  }
  info += LevelText::VectorField("ROTATION", transform().eulerAngles()) + HEADBOARDSEP;
  if (const std::string parent = ParentField(object); !parent.empty()) {
    info += parent + HEADBOARDSEP;
  }
  if (id) {
    info += IdField(*id);
  }
  return info;
}

LevelTextError ButtonStoneInfo::SetInfo(std::string_view info) {
  GameObject& object = gameObject();
  LevelTextError error = ApplyFields<HeadBoard>(
      info, kHeadBoard, [&](HeadBoard key, const LevelText::Field& field) -> LevelTextError {
        switch (key) {
          case HeadBoard::TRANSLATE:
          case HeadBoard::ROTATION:
          case HeadBoard::PARENT:
            return ApplyPlaceField(static_cast<int>(key), field, object);
          case HeadBoard::ID: {
            int id = 0;
            LevelTextError bad = ReadShortId(field, id);
            if (!bad) {
              ApplyId(id);
            }
            return bad;
          }
        }
        return std::nullopt;
      });
  // The door rests where it was read, from now on: a stage written again before its first
  // frame keeps the place.
  if (StoneDoor* door =
          object.CompareTag(tags::StoneDoor) ? object.GetComponent<StoneDoor>() : nullptr) {
    door->Recalculate(glm::vec3(0.0f));
  }
  return error;
}

void ButtonStoneInfo::FixPlay() {
  GameObject& object = gameObject();
  // Pieces pass over the buttons: their pick box goes.
  if (object.CompareTag(tags::ButtonCube) || object.CompareTag(tags::DesertButton)) {
    RemoveIfAny<BoxCollider>(object);
  }
  WithBlock(object, [](auto& block) { ShowId(block); });
  RemoveIfAny<EmptyEditorObject>(object);
  object.SetLayer(Layers::kResetObjects);
}

}  // namespace jelly
