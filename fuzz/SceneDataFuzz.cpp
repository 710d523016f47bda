// Any bytes: a text container that decodes writes back to a stream that decodes to the same text.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "serial/SceneData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  jelly::Decoded<jelly::SceneData> scene = jelly::SceneData::Deserialize(std::span(data, size));
  if (!scene) {
    return 0;
  }
  jelly::Decoded<jelly::SceneData> again = jelly::SceneData::Deserialize(scene->Serialize());
  if (!again || again->sceneInfo != scene->sceneInfo) {
    std::abort();
  }
  return 0;
}
