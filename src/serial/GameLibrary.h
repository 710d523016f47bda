#pragma once

#include <string_view>

namespace jelly {

// The code library our saved classes claim to come from. Every file the game writes names this
// one text; readers do not insist on it.
inline constexpr std::string_view kGameLibraryName =
    "Jellyslide, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace jelly
