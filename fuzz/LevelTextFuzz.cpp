// Any text: building a stage from it, in editor or play form, never crashes or hangs; the stage
// built (whole or up to the failing record) writes back as a level text and plays a few frames.
// The first byte chooses the form.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/PlayCoreTemplates.h"
#include "editor/EditorTemplates.h"
#include "engine/World.h"
#include "levelfiles/LevelDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  jelly::World world;
  world.log().SetEcho(false);
  jelly::RegisterPlayCoreTemplates(world.templates());
  jelly::RegisterEditorTemplates(world.templates());
  jelly::LevelDataManager::CreateContainers(world);
  const bool play = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const jelly::LevelDataManager::BuildResult result =
      jelly::LevelDataManager::LoadDataLevel(world, text, play);
  if (!result.ok() && result.error->empty()) {
    std::abort();  // a failure always says what failed
  }
  static_cast<void>(jelly::LevelDataManager::GetLevelData(world));
  for (int frame = 0; frame < 5; ++frame) {
    world.Step(1.0f / 60.0f);
  }
  return 0;
}
