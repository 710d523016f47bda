#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace jelly {

// What the command line asks of the game.
struct AppOptions {
  // Render offscreen and write the last frame here instead of opening a window.
  std::optional<std::filesystem::path> screenshot;
  // Stop after this many frames (a screenshot renders one unless told).
  std::optional<int> frames;
  std::optional<std::filesystem::path> dataDir;
};

inline constexpr const char* kUsage =
    "usage: jellyslide [--screenshot FILE.png] [--frames N] [--data-dir DIR]";

// The options, or nullopt with `error` saying what was wrong.
std::optional<AppOptions> ParseAppOptions(std::vector<std::string> args, Log& log,
                                          std::string& error);

}  // namespace jelly
