/*
 * Places this object on one of the markers in lastLevelsList, chosen by which worlds of the loaded
 * map have a level open. When neither map scene is loaded, worldId keeps its earlier value and
 * still picks the marker.
 */
#include "ui/levelselect/Limiter.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "flow/SceneManager.h"
#include "progress/UpdateWorldSaveProgres.h"

namespace jelly {

using progress::UpdateWorldSaveProgres;

void Limiter::UpdateLimiter() {
  const SceneManager& scenes = SceneManager::Of(world());
  const char* first = nullptr;
  const char* second = nullptr;
  if (scenes.IsLoaded(kNormalWorlds)) {
    first = "ice";
    second = "desert";
  } else if (scenes.IsLoaded(kHardWorlds)) {
    first = "icehard";
    second = "deserthard";
  }
  if (first != nullptr) {
    const auto open = [this](const char* name) {
      return UpdateWorldSaveProgres::ReadProgresion(world(),
                                                    UpdateWorldSaveProgres::GetWorldID(name))
                 .lastLevel > 0;
    };
    // The first world decides before the second: closed gives 0 whatever the second holds, open
    // with the second closed gives 1, and both open give 2.
    worldId = !open(first) ? 0 : (!open(second) ? 1 : 2);
  }
  // A short list or an empty entry leaves the object where it is.
  if (worldId < static_cast<int>(lastLevelsList.size()) && lastLevelsList[worldId] != nullptr) {
    transform().SetPosition(lastLevelsList[static_cast<std::size_t>(worldId)]->position());
  }
}

}  // namespace jelly
