#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace jelly {

// Where the player's files live. The first that is set wins: the command line's
// "--data-dir DIR", the environment variable JELLYSLIDE_DATA_DIR, then the caller's default (the
// game passes SDL's pref path, tools and tests their own folder). The default is asked for only
// when nothing else is set, since finding it may create a folder of its own.
struct DataFolderOptions {
  std::optional<std::filesystem::path> commandLine;
  std::function<std::filesystem::path()> fallback;
};

inline constexpr const char* kDataDirEnvironment = "JELLYSLIDE_DATA_DIR";

// Removes "--data-dir DIR" (or "--data-dir=DIR") from `args` and returns DIR; the other
// arguments stay in order. A "--data-dir" with no folder after it is logged and dropped.
std::optional<std::filesystem::path> TakeDataDirArgument(std::vector<std::string>& args, Log& log);

// Saves cut short (a crash, a kill) leave their temporary files behind. Removes those of ours
// anywhere in `folder` that were last written kStaleTemporaryAge or more before `now`.
inline constexpr std::chrono::seconds kStaleTemporaryAge{60};
void RemoveStaleTemporaries(const std::filesystem::path& folder, Log& log,
                            std::filesystem::file_time_type now);

// The chosen folder as an absolute path, created if missing, cleared of stale temporary files;
// nullopt (logged) if none is set or it cannot be created.
std::optional<std::filesystem::path> ResolveDataFolder(const DataFolderOptions& options, Log& log);

}  // namespace jelly
