/*
 * Picks the root folder for the game's content and reads text files below it. Game passes the
 * installed folder, or JELLY_DATA_DIR when there is none, as the fallback to Locate, where a
 * non-empty environment variable overrides it. ReadText then turns a resource name into a path
 * through FileOf and reads it from that root.
 */
#include "localisation/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/ExecutablePath.h"

namespace jelly {

Resources Resources::Locate(const std::filesystem::path& fallback, const Environment& environment) {
  const char* chosen = environment(kEnvironment);
  if (chosen != nullptr && *chosen != '\0') {
    return Resources(chosen);
  }
  return Resources(fallback);
}

Resources Resources::Locate(const std::filesystem::path& fallback) {
  return Locate(fallback, [](const char* name) { return std::getenv(name); });
}

Resources Resources::Game() {
  std::optional<std::filesystem::path> installed;
  if (const auto self = ExecutablePath()) {
    installed = InstalledBeside(*self);
  }
  return Locate(installed.value_or(JELLY_DATA_DIR));
}

std::optional<std::filesystem::path> Resources::InstalledBeside(
    const std::filesystem::path& executable) {
  // The string tables are what every start needs: a folder without them is not the game's.
  const std::filesystem::path data =
      executable.parent_path().parent_path() / "share" / "jellyslide";
  // The error_code overload returns false instead of throwing, so a folder that cannot be examined
  // counts as not installed.
  std::error_code error;
  if (!std::filesystem::is_directory(data / "lang", error)) {
    return std::nullopt;
  }
  return data;
}

std::optional<std::filesystem::path> Resources::root() const {
  if (!files_) {
    return std::nullopt;
  }
  return files_->root();
}

std::string Resources::FileOf(std::string_view name, std::string_view extension) {
  std::string path(name);
  const auto folderEnd = path.rfind('/');
  if (folderEnd != std::string::npos) {
    // Only the part before the last slash is lowered: in "Lang/ENG" the slash is at index 4,
    // giving "lang/ENG". The cast to unsigned char matters because tolower is undefined for
    // negative char values other than EOF.
    std::transform(
        path.begin(), path.begin() + static_cast<std::ptrdiff_t>(folderEnd), path.begin(),
        [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  }
  return path.append(extension);
}

std::optional<std::string> Resources::ReadText(std::string_view name, std::string_view extension,
                                               Log& log) const {
  const std::string shown = std::string(name) + " (" + FileOf(name, extension) + ")";
  if (!files_) {
    log.Error("No resource folder is set, so the resource " + shown + " cannot be read");
    return std::nullopt;
  }
  auto text = files_->ReadText(FileOf(name, extension), log);
  if (!text) {
    log.Error("Missing resource " + shown + " in " + files_->root().string());
  }
  return text;
}

}  // namespace jelly
