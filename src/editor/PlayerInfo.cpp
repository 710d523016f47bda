/*
 * Records a player container by the position of its piece and, for play, makes that piece the
 * moving player. The methods reach the piece through Piece, which hands back the container itself
 * when the child is absent; FixPlay recognises that case by comparing addresses, logs an error and
 * adds no movement.
 */
#include "editor/PlayerInfo.h"

#include "core/PlayerMovementManager.h"
#include "core/UtilsVorbel.h"
#include "editor/EmptyEditorObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"

namespace jelly {

GameObject& PlayerInfo::Piece() const {
  const Transform* piece = transform().Find(tags::Player);
  return piece != nullptr ? piece->gameObject() : gameObject();
}

std::string PlayerInfo::GetInfo() {
  GameObject& piece = Piece();
  Snap(piece);
  return LevelText::VectorField("TRANSLATE", piece.transform().position()) + HEADBOARDSEP;
}

LevelTextError PlayerInfo::SetInfo(std::string_view info) {
  const std::vector<LevelText::Field> fields = LevelText::SplitFields(info);
  if (fields.empty()) {
    return "a player record needs a position";
  }
  glm::vec3 position{0.0f};
  // Read into a local first, so a refused record leaves the container where it was and under its
  // old parent.
  if (LevelTextError error = LevelText::ReadVector(fields.front(), position)) {
    return error;
  }
  transform().SetPosition(position);
  AttachIfFound(gameObject(), containers::LevelObjects);
  return std::nullopt;
}

void PlayerInfo::FixPlay() {
  RemoveIfAny<EmptyEditorObject>(gameObject());
  GameObject& piece = Piece();
  if (&piece == &gameObject()) {
    log().Error("The player container " + gameObject().name() + " has no \"Player\"");
    return;
  }
  piece.AddComponent<PlayerMovementManager>(id);
  piece.SetLayer(Layers::kResetObjects);
}

}  // namespace jelly
