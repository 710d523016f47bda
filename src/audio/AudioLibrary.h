#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "audio/AudioEvent.h"
#include "engine/Log.h"
#include "platform/AudioClip.h"
#include "platform/FileSystem.h"

namespace jelly {

// The game's clips and audio events by resource path, read from the audio folder of the
// content root and kept once loaded:
//   "AudioEvents/Jingle" is audio/events/Jingle.json,
//   "AudioClips/Laser" is audio/clips/Laser.wav (or .ogg),
//   "Music/Forest" is audio/music/Forest.ogg (streamed).
// An event file names its kind ("SimpleAudioEvent" or "DelayedAudioEvent"), its clips, its
// volume and pitch ranges (checked against their bounds) and, when delayed, its delayTime.
// What is missing or broken is logged once and stays missing.
class AudioLibrary {
 public:
  // `root` is the content folder that holds audio/.
  explicit AudioLibrary(std::filesystem::path root);

  std::shared_ptr<const AudioClip> Clip(std::string_view path, Log& log);
  std::shared_ptr<const AudioEvent> Event(std::string_view path, Log& log);

  // The file of a resource path inside the root, or nullopt for a path of no known kind.
  static std::optional<std::string> FileOf(std::string_view path, std::string_view extension);

 private:
  std::shared_ptr<const AudioClip> ReadClip(std::string_view path, Log& log);
  std::shared_ptr<const AudioEvent> ReadEvent(std::string_view path, Log& log);
  // Throws the reader's exception for a value of the wrong type.
  std::shared_ptr<const AudioEvent> EventOf(const std::string& name, const nlohmann::json& data,
                                            Log& log);

  FileSystem files_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AudioEvent>, std::less<>> events_;
};

}  // namespace jelly
