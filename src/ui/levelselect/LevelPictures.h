#pragma once

#include <memory>
#include <string_view>

#include "image/Image.h"

namespace jelly {

class World;

// Where the level panel gets a campaign level's picture. The game puts one in the world that
// draws the level with the renderer (or reads the copy it kept); without one, or when it has no
// picture, the panel shows its placeholder.
class LevelPictures {
 public:
  virtual ~LevelPictures() = default;
  // The picture of the campaign level whose scene is `sceneName` ("forestlevels_3"), or null.
  virtual std::shared_ptr<const Image> Picture(std::string_view sceneName) = 0;

  static LevelPictures* Of(World& world);
  static void Install(World& world, LevelPictures* pictures);
};

}  // namespace jelly
