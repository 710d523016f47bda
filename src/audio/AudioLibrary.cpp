/*
 * Turns resource paths into loaded clips and audio events, with a cache for each. Clip and Event
 * look in their map first and on a miss call ReadClip or ReadEvent, which find the file through
 * FileOf. EventOf builds an event from its JSON and fetches the clips through Clip, so events that
 * name the same clip share one object. Failures come back as null and are cached too.
 */
#include "audio/AudioLibrary.h"

#include <nlohmann/json.hpp>

#include "audio/DelayedAudioEvent.h"

namespace jelly {

namespace {

struct Kind {
  std::string_view prefix;
  std::string_view folder;
};
constexpr Kind kKinds[] = {
    {"AudioEvents/", "audio/events/"},
    {"AudioClips/", "audio/clips/"},
    {"Music/", "audio/music/"},
};

// A range written as {"minValue": a, "maxValue": b}; a missing end keeps the default.
RangedFloat RangeOf(const nlohmann::json& value, RangedFloat fallback) {
  if (!value.is_object()) {
    return fallback;
  }
  return RangedFloat(value.value("minValue", fallback.minValue),
                     value.value("maxValue", fallback.maxValue));
}

}  // namespace

AudioLibrary::AudioLibrary(std::filesystem::path root) : files_(std::move(root)) {}

std::optional<std::string> AudioLibrary::FileOf(std::string_view path, std::string_view extension) {
  for (const Kind& kind : kKinds) {
    // A bare prefix does not count: "Music/" has no name after it and gives nullopt.
    if (path.starts_with(kind.prefix) && path.size() > kind.prefix.size()) {
      return std::string(kind.folder).append(path.substr(kind.prefix.size())).append(extension);
    }
  }
  return std::nullopt;
}

std::shared_ptr<const AudioClip> AudioLibrary::Clip(std::string_view path, Log& log) {
  auto it = clips_.find(path);
  if (it == clips_.end()) {
    // A null result is stored as well, so a missing clip is neither read nor logged again.
    it = clips_.emplace(std::string(path), ReadClip(path, log)).first;
  }
  return it->second;
}

std::shared_ptr<const AudioEvent> AudioLibrary::Event(std::string_view path, Log& log) {
  auto it = events_.find(path);
  if (it == events_.end()) {
    it = events_.emplace(std::string(path), ReadEvent(path, log)).first;
  }
  return it->second;
}

std::shared_ptr<const AudioClip> AudioLibrary::ReadClip(std::string_view path, Log& log) {
  const std::string name(path);
  // The first file that can be read decides, and .wav is tried before .ogg.
  for (const std::string_view extension : {".wav", ".ogg"}) {
    const std::optional<std::string> file = FileOf(path, extension);
    if (!file) {
      break;
    }
    std::optional<std::vector<std::uint8_t>> bytes = files_.ReadBytes(*file, log);
    if (!bytes) {
      continue;
    }
    return extension == ".wav" ? AudioClip::FromWav(name, *bytes, log)
                               : AudioClip::FromVorbis(name, std::move(*bytes), log);
  }
  log.Error("Missing sound " + name + " in " + files_.root().string());
  return nullptr;
}

std::shared_ptr<const AudioEvent> AudioLibrary::ReadEvent(std::string_view path, Log& log) {
  const std::string name(path);
  const std::optional<std::string> file = FileOf(path, ".json");
  // A path of no known kind skips the read and ends in the same error as a missing file.
  const std::optional<std::string> text =
      file ? files_.ReadText(*file, log) : std::optional<std::string>();
  if (!text) {
    log.Error("Missing audio event " + name + " in " + files_.root().string());
    return nullptr;
  }
  // Exceptions are off for the parse: bad JSON gives a discarded value, which is not an object, so
  // EventOf refuses it with its own message. Values of the wrong type do throw, into the catch
  // below.
  const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
  try {
    return EventOf(name, data, log);
  } catch (const nlohmann::json::exception& e) {
    log.Error("The audio event " + name + " cannot be read: " + e.what());
    return nullptr;
  }
}

std::shared_ptr<const AudioEvent> AudioLibrary::EventOf(const std::string& name,
                                                        const nlohmann::json& data, Log& log) {
  const std::string kind =
      data.is_object() ? data.value("kind", std::string()) : std::string("(not an object)");
  std::shared_ptr<SimpleAudioEvent> event;
  if (kind == "SimpleAudioEvent") {
    event = std::make_shared<SimpleAudioEvent>();
  } else if (kind == "DelayedAudioEvent") {
    auto delayed = std::make_shared<DelayedAudioEvent>();
    // Negative delays are raised to 0, so -2 becomes 0.
    delayed->delayTime = std::max(data.value("delayTime", delayed->delayTime), 0.0f);
    event = delayed;
  } else {
    log.Error("The audio event " + name + " is not one: kind \"" + kind + "\"");
    return nullptr;
  }
  if (const auto clips = data.find("clips"); clips != data.end() && clips->is_array()) {
    for (const nlohmann::json& clip : *clips) {
      if (!clip.is_string()) {
        continue;
      }
      // Clips that fail to load are left out, and the event is still returned without them.
      if (auto loaded = Clip(clip.get<std::string>(), log)) {
        event->clips.push_back(std::move(loaded));
      }
    }
  }
  // An absent range reads as null, so RangeOf returns the event's default and that is what gets
  // checked.
  event->volume = SimpleAudioEvent::kVolumeRange.Check(
      RangeOf(data.value("volume", nlohmann::json()), event->volume), name + " volume", log);
  event->pitch = SimpleAudioEvent::kPitchRange.Check(
      RangeOf(data.value("pitch", nlohmann::json()), event->pitch), name + " pitch", log);
  return event;
}

}  // namespace jelly
