#pragma once

#include <string_view>

#include "image/Image.h"

namespace jelly {

class World;

// Shows a stored level's thumbnail in a picture element.
class LoadTextureToSpirte {
 public:
  static constexpr std::string_view folderPath = "levelsEditorImg";

  // Puts the thumbnail of `namelvl` into `img`; false, leaving `img` as it was, when the level
  // has no readable picture.
  static bool Load(World& world, Image& img, std::string_view namelvl);
};

}  // namespace jelly
