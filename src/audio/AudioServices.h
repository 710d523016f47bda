#pragma once

namespace jelly {

class AudioDevice;
class AudioLibrary;
class AudioMixer;

// The sound side of a world, kept in its context by whoever runs it (the game, a capture run, a
// test). The audio manager's template takes them when it is built. All must outlive the world.
struct AudioServices {
  AudioDevice* device = nullptr;
  AudioMixer* mixer = nullptr;
  AudioLibrary* library = nullptr;
};

}  // namespace jelly
