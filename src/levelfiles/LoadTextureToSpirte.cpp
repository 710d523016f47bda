/*
 * Fetches a level's picture through LevelDataManager and hands it over only on success.
 */
#include "levelfiles/LoadTextureToSpirte.h"

#include "levelfiles/LevelDataManager.h"
#include "levelfiles/MySerialize.h"

namespace jelly {

// The two folder constants must stay equal.
static_assert(LoadTextureToSpirte::folderPath == MySerialize::folderImgPath);

bool LoadTextureToSpirte::Load(World& world, Image& img, std::string_view namelvl) {
  auto picture = LevelDataManager::GetLevelImage(world, namelvl);
  if (!picture) {
    return false;
  }
  img = std::move(*picture);
  return true;
}

}  // namespace jelly
