#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "serial/Decoded.h"

namespace jelly {

// Added to every UTF-16 code unit by the scramble (wrapping at 65536). The same in every file.
inline constexpr char16_t kSceneDataScrambleAddend = 0x0007;

// The text container shared by level files, per-world progress files and the energy file: one
// object holding one string, `sceneInfo`, which may be absent (stored as a null).
class SceneData {
 public:
  SceneData() = default;
  explicit SceneData(std::u16string sI) : sceneInfo(std::move(sI)) {}

  // Scramble and unscramble in place; an absent text stays absent.
  void Encript();
  void Desencrypt();

  std::vector<std::uint8_t> Serialize() const;
  // Takes the first member named "sceneInfo" of the root object that holds a string or null,
  // whatever the object's class and ids.
  static Decoded<SceneData> Deserialize(std::span<const std::uint8_t> bytes);

  std::optional<std::u16string> sceneInfo;

 private:
  void Shift(char16_t addend);
};

}  // namespace jelly
