#pragma once

#include <filesystem>
#include <memory>

#include "audio/AudioLibrary.h"
#include "engine/Log.h"
#include "platform/AudioMixer.h"
#include "platform/openal/OpenAlAudio.h"

namespace jelly {

class AudioManagerExtended;
class World;

// The game's sound for one world: the OpenAL device, the mixer and the clips and events of the
// content folder, and the audio manager built from its template. It must outlive the world.
class AppAudio {
 public:
  // Null (logged) when not even a silent mix can be made.
  static std::unique_ptr<AppAudio> Open(OpenAlAudio::Output output, Log& log);
  AppAudio(std::unique_ptr<OpenAlAudio> device, std::filesystem::path contentRoot);

  // Makes this the world's sound, advanced by the world's frames, and brings up the manager.
  AudioManagerExtended& Attach(World& world);

  OpenAlAudio& device() { return *device_; }
  // Writes what was captured as a WAV file; false (logged) when it cannot.
  bool WriteCapture(const std::filesystem::path& file, Log& log) const;

 private:
  std::unique_ptr<OpenAlAudio> device_;
  AudioMixer mixer_;
  AudioLibrary library_;
};

}  // namespace jelly
