/*
 * Keeps a typed key-value map in memory and mirrors it to one JSON file. The constructor loads the
 * file through Parse, and the getters then answer from the map alone. Each setter goes through
 * Put, which marks the map dirty and saves at once when the value differs; DeleteKey does the same
 * for a key that exists. Two flags steer Save: dirty_ tells whether there is anything to write,
 * and unreadable_ blocks writing for the rest of the run.
 */
#include "platform/Settings.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace jelly {

Settings::Settings(const FileSystem& files, Log& log, std::string fileName)
    : files_(files), log_(log), fileName_(std::move(fileName)) {
  Load();
}

void Settings::Load() {
  const FileSystem::ReadResult read = files_.Read(fileName_, log_);
  if (read.status == FileSystem::ReadResult::Status::Failed) {
    // The settings may be fine and only out of reach for now: keep them as they are.
    unreadable_ = true;
    log_.Warning("Settings file " + fileName_ + " cannot be read (" + read.error +
                 "); using defaults, and the file is not written over in this run");
    return;
  }
  // With no file yet the map stays empty and nothing is logged; the first change creates the file.
  if (read.status == FileSystem::ReadResult::Status::Missing) {
    return;
  }
  auto values = Parse(read.text, fileName_, log_);
  // unreadable_ stays false here, so the next change writes a new file under the same name,
  // whether or not the copy could be set aside.
  if (!values) {
    // Keep the player's bytes for inspection instead of silently writing over them.
    const auto aside = files_.SetAside(fileName_, read.text, log_);
    log_.Warning("Settings file " + fileName_ + " is damaged; using defaults" +
                 (aside ? " (kept as " + *aside + ")" : std::string()));
    return;
  }
  values_ = std::move(*values);
}

std::optional<Settings::Values> Settings::Parse(std::string_view text, std::string_view fileName,
                                                Log& log) {
  // With exceptions off, malformed text yields a discarded value, which is no object either, so
  // broken JSON and a valid "[1]" both end in nullopt.
  const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    return std::nullopt;
  }
  Values values;
  for (const auto& [key, value] : json.items()) {
    // Fractions, booleans, nulls, nested values and integers outside int, such as 3000000000, are
    // skipped. They never enter the map, so the next save leaves them out of the file.
    if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
               value <= std::numeric_limits<int>::max()) {
      values[key] = value.get<int>();
    } else {
      log.Warning("Settings file " + std::string(fileName) + ": ignored the value of \"" + key +
                  "\"");
    }
  }
  return values;
}

int Settings::GetInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return value ? *value : std::string(fallback);
}

bool Settings::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Settings::SetInt(std::string_view key, int value) {
  Put(key, value);
}

void Settings::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void Settings::Put(std::string_view key, Value value) {
  const auto it = values_.find(key);
  // Comparing variants also compares the kind held, so replacing the integer 1 with the text "1"
  // counts as a change and is written.
  if (it != values_.end() && it->second == value) {
    return;
  }
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
  Save();
}

void Settings::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    return;
  }
  values_.erase(it);
  dirty_ = true;
  Save();
}

bool Settings::Save() {
  if (!dirty_) {
    return true;
  }
  if (unreadable_) {
    return false;  // said once, when the file could not be read
  }
  nlohmann::json json = nlohmann::json::object();
  for (const auto& entry : values_) {
    std::visit([&json, &entry](const auto& v) { json[entry.first] = v; }, entry.second);
  }
  // dirty_ clears only when the write succeeds, so a failed one is tried again by the next Save.
  // The replace handler turns invalid UTF-8 in a text into the replacement character, where the
  // default would throw.
  dirty_ = !files_.WriteText(
      fileName_, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), log_);
  return !dirty_;
}

}  // namespace jelly
