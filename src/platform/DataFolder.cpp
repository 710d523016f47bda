#include "platform/DataFolder.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace jelly {

std::optional<std::filesystem::path> TakeDataDirArgument(std::vector<std::string>& args, Log& log) {
  constexpr std::string_view kFlag = "--data-dir";
  std::optional<std::filesystem::path> folder;
  for (auto it = args.begin(); it != args.end();) {
    const std::string_view arg = *it;
    if (arg == kFlag) {
      it = args.erase(it);
      if (it == args.end() || it->empty()) {
        log.Error("--data-dir needs a folder after it");
        continue;
      }
      folder = *it;
      it = args.erase(it);
    } else if (arg.starts_with(kFlag) && arg[kFlag.size()] == '=') {
      folder = std::string(arg.substr(kFlag.size() + 1));
      it = args.erase(it);
    } else {
      ++it;
    }
  }
  return folder;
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
  if (!std::filesystem::is_directory(folder, error)) {
    log.Error("Could not create the data folder " + folder.string());
    return std::nullopt;
  }
  return folder;
}

}  // namespace jelly
