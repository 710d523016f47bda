#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "platform/FileSystem.h"

namespace jelly {

// The game's read-only content (string tables...), found by resource name under one root folder:
// the data folder of the source tree, or the installed one. A name is a relative path whose
// folders are lower case on disk: "Lang/ENG" with extension ".xml" is <root>/lang/ENG.xml.
// Reads go through the rooted file system, so no name can reach outside the root.
class Resources {
 public:
  static constexpr const char* kEnvironment = "JELLYSLIDE_RESOURCES";

  // Reads an environment variable; nullptr when unset.
  using Environment = std::function<const char*(const char* name)>;

  // No root: every read fails, logged.
  Resources() = default;
  explicit Resources(const std::filesystem::path& root) : files_(FileSystem(root)) {}

  // The root named by JELLYSLIDE_RESOURCES when it is set and not empty, else `fallback`.
  static Resources Locate(const std::filesystem::path& fallback, const Environment& environment);
  static Resources Locate(const std::filesystem::path& fallback);
  // The game's own content: JELLYSLIDE_RESOURCES when set; else the installed data beside the
  // executable (<prefix>/share/jellyslide for <prefix>/bin/jellyslide); else the source tree's.
  static Resources Game();
  // The installed data folder of an executable at `executable`, or nullopt when it has none.
  static std::optional<std::filesystem::path> InstalledBeside(
      const std::filesystem::path& executable);

  // The root folder, or nullopt when none was given.
  std::optional<std::filesystem::path> root() const;

  // The path inside the root that holds resource `name`.
  static std::string FileOf(std::string_view name, std::string_view extension);

  // The whole text of a resource; nullopt, logged as an error, when it is missing or unreadable.
  std::optional<std::string> ReadText(std::string_view name, std::string_view extension,
                                      Log& log) const;

 private:
  std::optional<FileSystem> files_;
};

}  // namespace jelly
