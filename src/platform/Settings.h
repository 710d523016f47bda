#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/Log.h"
#include "platform/FileSystem.h"

namespace jelly {

// The player's persistent key-value settings ("LAST_LEVEL", "Language", "MusicMuted",
// "SFXMuted"...), integers or texts, kept in one JSON file of the data folder. Every change is
// written at once (atomically), so a crash never loses a setting the game already reported as
// stored. A damaged file is logged, set aside as "<file>.damaged" and replaced by defaults. A
// file that cannot be read at all is left alone: the run goes on with defaults, never saved.
class Settings {
 public:
  static constexpr std::string_view kFileName = "settings.json";

  // Loads the file now. `files` and `log` must outlive the settings.
  Settings(const FileSystem& files, Log& log, std::string fileName = std::string(kFileName));

  // A key holding the other kind of value reads as the default.
  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // Writes the file if anything changed since the last successful write.
  bool Save();

  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  // The values of a settings text; nullopt when it is no JSON object. Values of other kinds are
  // skipped, each with a warning.
  static std::optional<Values> Parse(std::string_view text, std::string_view fileName, Log& log);

 private:
  void Load();
  void Put(std::string_view key, Value value);

  const FileSystem& files_;
  Log& log_;
  std::string fileName_;
  Values values_;
  bool dirty_ = false;
  bool unreadable_ = false;
};

}  // namespace jelly
