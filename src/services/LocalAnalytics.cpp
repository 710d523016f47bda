/*
 * Turns game events into lines of JSON and keeps the newest of them in memory and on disk. The
 * event methods shape their arguments into fields and end in Record, which checks the setting,
 * reads the earlier lines on first use, numbers the event, trims the oldest lines and rewrites the
 * file. The kept lines, their byte count and the next number change together, and Load must run
 * before the first number is given out.
 */
#include "services/LocalAnalytics.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/FileSystem.h"
#include "platform/Settings.h"

namespace jelly {

namespace {

// Milliseconds are plenty for a level's time, and keep the lines short.
double Rounded(float seconds) {
  // Widened before scaling, so 12.3456f is written as 12.346 without the long tail of digits a
  // widened float shows.
  return std::round(static_cast<double>(seconds) * 1000.0) / 1000.0;
}

nlohmann::ordered_json Parameters(const AnalyticsParameters& parameters) {
  // Made an object at once, so an event without parameters writes {} and not null.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& parameter : parameters) {
    // A named pair, not a structured binding: clang 14 cannot capture one.
    const auto& name = parameter.first;
    std::visit(
        [&object, &name](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, float>) {
            object[name] = Rounded(v);
          } else {
            object[name] = v;
          }
        },
        parameter.second);
  }
  return object;
}

}  // namespace

LocalAnalytics::LocalAnalytics(const FileSystem& files, const Settings& settings, Log& log,
                               std::size_t maxBytes)
    : files_(files), settings_(settings), log_(log), maxBytes_(maxBytes) {}

bool LocalAnalytics::Enabled(const Settings& settings) {
  return settings.GetInt(kEnabledSetting, 1) != 0;
}

void LocalAnalytics::CustomEvent(std::string_view name, const AnalyticsParameters& parameters) {
  Record(name, {{"params", Parameters(parameters)}});
}

void LocalAnalytics::LevelStart(int levelIndex) {
  LevelEvent("level_start", levelIndex, {});
}

void LocalAnalytics::LevelComplete(int levelIndex, const AnalyticsParameters& parameters) {
  LevelEvent("level_complete", levelIndex, parameters);
}

void LocalAnalytics::LevelQuit(int levelIndex, const AnalyticsParameters& parameters) {
  LevelEvent("level_quit", levelIndex, parameters);
}

void LocalAnalytics::AdStart(bool rewarded, std::string_view network) {
  AdEvent("ad_start", rewarded, network);
}

void LocalAnalytics::AdComplete(bool rewarded, std::string_view network) {
  AdEvent("ad_complete", rewarded, network);
}

void LocalAnalytics::LevelEvent(std::string_view name, int levelIndex,
                                const AnalyticsParameters& parameters) {
  Record(name, {{"level", levelIndex}, {"params", Parameters(parameters)}});
}

void LocalAnalytics::AdEvent(std::string_view name, bool rewarded, std::string_view network) {
  Record(name, {{"rewarded", rewarded}, {"network", network}});
}

void LocalAnalytics::Load() {
  // Set before reading, so a missing file is not tried again at each event; numbering then starts
  // at 1.
  loaded_ = true;
  const std::optional<std::string> text = files_.ReadText(kFile, log_);
  if (!text) {
    return;
  }
  int dropped = 0;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) {
      end = text->size();
    }
    std::string line = text->substr(start, end - start);
    start = end + 1;
    // With exceptions off, a broken line gives a discarded value, which is no object and fails the
    // test below.
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("seq") || !parsed["seq"].is_number_integer()) {
      dropped += line.empty() ? 0 : 1;
      continue;
    }
    // One past the highest number met, whatever the order of the lines: 7, 9, 8 gives 10.
    nextSequence_ = std::max(nextSequence_, parsed["seq"].get<std::int64_t>() + 1);
    // The extra byte is the newline Record writes after each line.
    bytes_ += line.size() + 1;
    lines_.push_back(std::move(line));
  }
  if (dropped > 0) {
    log_.Warning("Analytics: " + std::to_string(dropped) + " unreadable lines of " +
                 std::string(kFile) + " left out");
  }
}

void LocalAnalytics::Record(std::string_view name, nlohmann::ordered_json fields) {
  // Asked at every event, so a switch takes effect at the next one; while off, no sequence number
  // is used up.
  if (!Enabled(settings_)) {
    return;
  }
  if (!loaded_) {
    Load();
  }
  nlohmann::ordered_json event = {{"seq", nextSequence_}, {"event", name}};
  for (auto& [key, value] : fields.items()) {
    event[key] = std::move(value);
  }
  std::string line = event.dump();
  ++nextSequence_;
  bytes_ += line.size() + 1;
  lines_.push_back(std::move(line));
  // The newest line stays even when it alone is over the limit. With a limit of 100 and lines
  // taking 40, 50 and 30 bytes, the first goes and 80 remain.
  while (bytes_ > maxBytes_ && lines_.size() > 1) {
    bytes_ -= lines_.front().size() + 1;
    lines_.pop_front();
  }
  std::string text;
  text.reserve(bytes_);
  for (const std::string& kept : lines_) {
    text += kept;
    text += '\n';
  }
  // Written whole and renamed over the old file: a crash leaves the old lines or the new ones.
  if (!files_.CreateFolder(kFolder, log_) || !files_.WriteText(kFile, text, log_)) {
    // The line stays in memory, so a later write that succeeds still stores it unless it was
    // trimmed by then.
    log_.Warning("Analytics: the event " + std::string(name) + " is not recorded");
  }
}

}  // namespace jelly
