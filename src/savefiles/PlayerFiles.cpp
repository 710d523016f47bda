/*
 * Looks up the file system among the world's platform services, logging an error on each call that
 * finds none.
 */
#include "savefiles/PlayerFiles.h"

#include "engine/World.h"
#include "platform/PlatformServices.h"

namespace jelly {

const FileSystem* PlayerFiles::Of(World& world) {
  const FileSystem* files = world.context().Get<PlatformServices>().files;
  if (files == nullptr) {
    world.log().Error("No data folder: the player's files cannot be read or written");
  }
  return files;
}

}  // namespace jelly
