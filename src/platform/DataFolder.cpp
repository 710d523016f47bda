/*
 * Settles which folder the program keeps its data in and readies it. TakeDataDirArgument strips
 * the flag from the arguments. ResolveDataFolder picks the first non-empty source, creates the
 * folder and then has RemoveStaleTemporaries sweep it, so that sweep runs only once the folder is
 * known to exist. Having no usable folder yields no result, while a temporary file that cannot be
 * removed is only logged.
 */
#include "platform/DataFolder.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace jelly {

// When the flag is repeated, the last folder given wins.
std::optional<std::filesystem::path> TakeDataDirArgument(std::vector<std::string>& args, Log& log) {
  constexpr std::string_view kFlag = "--data-dir";
  std::optional<std::filesystem::path> folder;
  for (auto it = args.begin(); it != args.end();) {
    const std::string_view arg = *it;
    if (arg == kFlag) {
      it = args.erase(it);
      if (it == args.end() || it->empty()) {
        // The flag is already erased here; an empty argument after it stays in the list, and the
        // scan goes on from it.
        log.Error("--data-dir needs a folder after it");
        continue;
      }
      folder = *it;
      it = args.erase(it);
    } else if (arg.starts_with(kFlag) && arg[kFlag.size()] == '=') {
      // `arg` looks into the list's own string, so the folder is copied out before the erase. A
      // bare "--data-dir=" gives an empty path, which ResolveDataFolder treats as unset.
      folder = std::string(arg.substr(kFlag.size() + 1));
      it = args.erase(it);
    } else {
      ++it;
    }
  }
  return folder;
}

namespace {

// A temporary file of an atomic write: "<name>.tmp-" and the six characters mkstemp picks.
bool IsOurTemporary(const std::string& name) {
  const std::size_t mark = name.rfind(kTempFileMark);
  // The length is counted from the start of the mark and includes it; a name that begins with the
  // mark has no "<name>" part and is not ours.
  if (mark == std::string::npos || mark == 0 || name.size() - mark != kTempFileSuffixLength) {
    return false;
  }
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(mark + kTempFileMark.size()),
                     name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace

void RemoveStaleTemporaries(const std::filesystem::path& folder, Log& log,
                            std::filesystem::file_time_type now) {
  std::error_code error;
  std::size_t removed = 0;
  // Links are not followed: only what lies in the data folder itself is ours.
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError) || it->is_symlink(fileError) ||
        !IsOurTemporary(it->path().filename().string())) {
      continue;
    }
    // A write still in progress in another run of the game is left to finish.
    const auto written = it->last_write_time(fileError);
    // A file whose time cannot be read is kept too; one written exactly kStaleTemporaryAge ago
    // goes.
    if (fileError || now - written < kStaleTemporaryAge) {
      continue;
    }
    if (std::filesystem::remove(it->path(), fileError)) {
      ++removed;
    } else {
      log.Warning("Could not remove the stale temporary file " + it->path().string() + ": " +
                  fileError.message());
    }
  }
  if (removed > 0) {
    log.Info("Removed " + std::to_string(removed) + " temporary files left by interrupted saves");
  }
}

std::optional<std::filesystem::path> ResolveDataFolder(const DataFolderOptions& options, Log& log) {
  std::filesystem::path chosen;
  const char* environment = std::getenv(kDataDirEnvironment);
  if (options.commandLine && !options.commandLine->empty()) {
    chosen = *options.commandLine;
  } else if (environment != nullptr && *environment != '\0') {
    chosen = environment;
  } else if (options.fallback) {
    chosen = options.fallback();
  }
  if (chosen.empty()) {
    log.Error("No data folder: pass --data-dir DIR or set JELLYSLIDE_DATA_DIR");
    return std::nullopt;
  }
  std::error_code error;
  const auto folder = std::filesystem::absolute(chosen, error).lexically_normal();
  std::filesystem::create_directories(folder, error);
  // Whether the folder stands decides, not the error of the creation, which this call overwrites.
  if (!std::filesystem::is_directory(folder, error)) {
    log.Error("Could not create the data folder " + folder.string());
    return std::nullopt;
  }
  RemoveStaleTemporaries(folder, log, std::filesystem::file_time_type::clock::now());
  return folder;
}

}  // namespace jelly
