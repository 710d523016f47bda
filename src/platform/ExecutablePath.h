#pragma once

#include <filesystem>
#include <optional>

namespace jelly {

// The running program's own file, as the operating system reports it; nullopt where it cannot
// tell. An installed game finds its data next to it.
std::optional<std::filesystem::path> ExecutablePath();

}  // namespace jelly
