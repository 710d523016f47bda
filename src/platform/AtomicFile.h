#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/Log.h"

namespace jelly {

// The points of an atomic write where a test can make it fail, to prove the old file survives.
enum class AtomicWriteStep {
  CreateTemp,    // the temporary file could not be created
  PartialWrite,  // the first half of the contents is on disk, the rest never arrives
  Sync,          // flushing the temporary file to disk failed
  Rename,        // replacing the old file failed
};

// What a temporary file's name adds to the name of the file it replaces: this, then six random
// characters.
inline constexpr std::string_view kTempFileMark = ".tmp-";
inline constexpr std::size_t kTempFileSuffixLength = kTempFileMark.size() + 6;

// Returns true to make the given step fail. Empty: nothing is injected.
using AtomicWriteFault = std::function<bool(AtomicWriteStep)>;

// Writes `contents` (raw bytes) to `path` so that a crash or an error never leaves half a file:
// the bytes go to a temporary file in the same folder, which is synced and then renamed over the
// old file, and the folder is synced so the rename itself is durable. On failure the old file is
// untouched, the temporary file is removed, an error is logged and false is returned.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents, Log& log,
                     const AtomicWriteFault& fault = {});

}  // namespace jelly
