/*
 * Gives a world its sound: Open makes the device and picks the content folder, Attach publishes
 * the device, mixer and library in the world's context and starts the manager, and WriteCapture
 * saves the captured mix.
 */
#include "play/AppAudio.h"

#include <fstream>

#include "audio/AudioManagerExtended.h"
#include "audio/AudioServices.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "localisation/Resources.h"

namespace jelly {

std::unique_ptr<AppAudio> AppAudio::Open(OpenAlAudio::Output output, Log& log) {
  std::unique_ptr<OpenAlAudio> device = OpenAlAudio::Create(output, log);
  if (!device) {
    return nullptr;
  }
  // An installed game's sounds are beside it, like the rest of its content.
  const std::filesystem::path root = Resources::Game().root().value_or(JELLY_DATA_DIR);
  return std::make_unique<AppAudio>(std::move(device), root);
}

// mixer_ is built on *device_, so device_ must not be null and must stay declared first.
AppAudio::AppAudio(std::unique_ptr<OpenAlAudio> device, std::filesystem::path contentRoot)
    : device_(std::move(device)), mixer_(*device_), library_(std::move(contentRoot)) {}

AudioManagerExtended& AppAudio::Attach(World& world) {
  // The context gets plain pointers and owns nothing; they are in place before the manager is
  // created below.
  world.context().Get<AudioServices>() = AudioServices{device_.get(), &mixer_, &library_};
  OpenAlAudio* device = device_.get();
  // The frame's audio is mixed as the frame begins.
  world.AddFrameHook([device](World& w) { device->Update(w.unscaledDeltaTime()); });
  return AudioManagerExtended::AddTo(world.CreateObject("AudioManager"));
}

bool AppAudio::WriteCapture(const std::filesystem::path& file, Log& log) const {
  const std::vector<std::uint8_t> wav = device_->CaptureWav();
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  // A failed open also leaves the stream failed, so this test catches it too.
  if (!out) {
    log.Error("The audio capture cannot be written to " + file.string());
    return false;
  }
  return true;
}

}  // namespace jelly
