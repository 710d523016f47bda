#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "services/AnalyticsService.h"

namespace jelly {

class FileSystem;
class Log;
class Settings;

// The analytics the game ships: each event is one line of JSON in the data folder, and nothing
// leaves the device. The file keeps the newest events within its size, dropping the oldest
// first, and is always replaced whole, so a crash while writing loses no earlier line. While
// the player has switched the statistics off, nothing is written.
class LocalAnalytics final : public AnalyticsService {
 public:
  static constexpr std::string_view kFolder = "analytics";
  static constexpr std::string_view kFile = "analytics/events.jsonl";
  // An integer: 0 switches the statistics off; missing means on.
  static constexpr std::string_view kEnabledSetting = "Analytics";
  static constexpr std::size_t kMaxBytes = 256 * 1024;

  // The files, settings and log must outlive it.
  LocalAnalytics(const FileSystem& files, const Settings& settings, Log& log,
                 std::size_t maxBytes = kMaxBytes);

  static bool Enabled(const Settings& settings);

  void CustomEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  void LevelStart(int levelIndex) override;
  void LevelComplete(int levelIndex, const AnalyticsParameters& parameters) override;
  void LevelQuit(int levelIndex, const AnalyticsParameters& parameters) override;
  void AdStart(bool rewarded, std::string_view network) override;
  void AdComplete(bool rewarded, std::string_view network) override;

 private:
  // `event` gets its sequence number first; false when switched off.
  void Record(std::string_view name, nlohmann::ordered_json fields);
  void LevelEvent(std::string_view name, int levelIndex, const AnalyticsParameters& parameters);
  void AdEvent(std::string_view name, bool rewarded, std::string_view network);
  // What an earlier run left, read once.
  void Load();

  const FileSystem& files_;
  const Settings& settings_;
  Log& log_;
  std::size_t maxBytes_;
  bool loaded_ = false;
  std::deque<std::string> lines_;
  std::size_t bytes_ = 0;
  std::int64_t nextSequence_ = 1;
};

}  // namespace jelly
