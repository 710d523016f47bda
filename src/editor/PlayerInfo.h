#pragma once

#include <array>
#include <string>
#include <string_view>

#include "levelfiles/PrefabInfo.h"

namespace jelly {

class GameObject;

// The level record of a player container: the position of its piece, the child "Player". Which
// player it is, is a property of the template.
class PlayerInfo : public PrefabInfo {
 public:
  enum class HeadBoard { TRANSLATE = 0 };

  PlayerInfo(std::string prefabPath, int id) : PrefabInfo(std::move(prefabPath)), id(id) {}

  int PlayerID() const { return id; }

  // "TRANSLATE,x,y,z/", the piece snapped and written instead of the container.
  std::string GetInfo() override;
  // Only the first field counts, whatever its key: its values are the container's position.
  LevelTextError SetInfo(std::string_view info) override;
  // The piece becomes a moving player of this id, on the layer that restarts.
  void FixPlay() override;

 private:
  GameObject& Piece() const;

  int id;
};

}  // namespace jelly
