#pragma once

#include <cstdint>
#include <string_view>

namespace jelly {

// Layer numbers with a meaning of their own. Probe and camera masks are bit sets over them.
namespace Layers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kUI = 5;
inline constexpr int kResetObjects = 10;
inline constexpr int kPlayGround = 12;

inline constexpr int kCount = 32;

inline constexpr std::uint32_t kAll = 0xFFFFFFFFu;
// No bit for a number that is no layer (such as NameToLayer's -1).
constexpr std::uint32_t Bit(int layer) {
  return layer < 0 || layer >= kCount ? 0u : 1u << static_cast<unsigned>(layer);
}

// -1 for a name that is no layer.
int NameToLayer(std::string_view name);
}  // namespace Layers

}  // namespace jelly
