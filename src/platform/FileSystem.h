#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace jelly {

// The player's files, rooted at the persistent data folder. Every path is relative to that root
// ("saveProgress/campaingProgress.sav") and is refused, with an error logged, if it could reach
// outside it: absolute paths, "..", NUL characters, or symbolic links that lead elsewhere.
class FileSystem {
 public:
  explicit FileSystem(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // The absolute location of `relative` inside the root, or nullopt (logged) when refused.
  // "" and "." name the root itself.
  std::optional<std::filesystem::path> Resolve(std::string_view relative, Log& log) const;

  bool Exists(std::string_view relative, Log& log) const;
  // Creates the folder and any missing parents. True if it exists afterwards.
  bool CreateFolder(std::string_view relative, Log& log) const;
  // Names (not paths) of the entries of a folder, sorted. A missing folder lists as empty.
  std::vector<std::string> ListFolder(std::string_view relative, Log& log) const;

  // Whole-file reads. A missing file gives nullopt silently; other failures are logged.
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view relative, Log& log) const;
  std::optional<std::string> ReadText(std::string_view relative, Log& log) const;

  // Whole-file writes, atomic: the old contents stay if the write fails. The folder must exist.
  bool WriteBytes(std::string_view relative, std::span<const std::uint8_t> bytes, Log& log) const;
  bool WriteText(std::string_view relative, std::string_view text, Log& log) const;

  // Removes a file or an empty folder. True if nothing is left at that path afterwards.
  bool Delete(std::string_view relative, Log& log) const;

 private:
  std::filesystem::path root_;
};

}  // namespace jelly
