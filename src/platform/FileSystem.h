#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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

  // What a whole-file read found. A file that is there but cannot be read (no permission, an
  // I/O error, too many open files, a folder in its place) is not a missing one: what it holds
  // may be all the player has.
  struct ReadResult {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Missing;
    std::string text;   // the bytes read
    std::string error;  // why it failed
  };

  // Whole-file reads. A missing file reads as Missing silently; a failure is logged, and the
  // file is then held: nothing writes over it until it is read whole or deleted.
  ReadResult Read(std::string_view relative, Log& log) const;
  // The same, nullopt when missing or failed.
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view relative, Log& log) const;
  std::optional<std::string> ReadText(std::string_view relative, Log& log) const;

  // Whole-file writes, atomic: the old contents stay if the write fails. The folder must exist.
  // A held file is not written (logged, false).
  bool WriteBytes(std::string_view relative, std::span<const std::uint8_t> bytes, Log& log) const;
  bool WriteText(std::string_view relative, std::string_view text, Log& log) const;

  // Keeps the contents of a damaged file beside it as "<file>.damaged", the copy made before it
  // as "<file>.damaged.1" and the one before that as "<file>.damaged.2": the newest three.
  // Returns the path of the new copy, or nullopt (logged) when it could not be written.
  std::optional<std::string> SetAside(std::string_view relative, std::string_view contents,
                                      Log& log) const;
  static constexpr std::string_view kDamagedSuffix = ".damaged";
  static constexpr int kDamagedCopies = 3;

  // Removes a file or an empty folder. True if nothing is left at that path afterwards.
  bool Delete(std::string_view relative, Log& log) const;

  // Test hook: every read of a file that exists asks `fault` first; a non-zero answer is taken as
  // the errno of a failed read. Lets tests running as root (whom permissions never stop) fail a
  // read the way a player's device can.
  using ReadFault = std::function<int(const std::filesystem::path&)>;
  void SetReadFault(ReadFault fault) { readFault_ = std::move(fault); }

 private:
  bool IsHeld(const std::filesystem::path& path) const;
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, Log& log) const;

  struct Held {
    std::mutex mutex;
    std::set<std::filesystem::path> paths;
  };

  std::filesystem::path root_;
  // Shared by copies: they name the same folder.
  std::shared_ptr<Held> held_ = std::make_shared<Held>();
  ReadFault readFault_;
};

}  // namespace jelly
