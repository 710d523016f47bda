#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "challenges/LevelLogros.h"

namespace jelly {

class World;

// The sentence that describes a challenge, assembled from the string tables.
class LogrosUtils {
 public:
  // The text of a translation key.
  using Translate = std::function<std::string(std::string_view key)>;

  // The sentence for a challenge of `type` with target `index`: a translated text alone, or the
  // translation of a first key, the target in decimal and the translation of a second key,
  // joined without spaces.
  static std::string GetLogrosText(const Translate& T, LevelLogros::LogrosType type, int index);
  // The same through the world's language manager; keys translate to the empty text (logged)
  // without one.
  static std::string GetLogrosText(World& world, LevelLogros::LogrosType type, int index);
  static Translate WorldTranslation(World& world);
};

}  // namespace jelly
