#pragma once

#include "platform/FileSystem.h"

namespace jelly {

class World;

// The data folder of the world's platform, for the classes that keep the player's files.
class PlayerFiles {
 public:
  // Null, with an error logged, when the world was started without a file system.
  static const FileSystem* Of(World& world);
};

}  // namespace jelly
