#pragma once

namespace jelly {

class FileSystem;
class Settings;
class WallClock;
class DeviceInfo;
class TextInput;
class DeviceActions;

// The operating-system services game code may use, stored in the world's context by whoever
// runs the world (the app, a tool or a test). The pointers do not own; they stay null where a
// world has no such service.
struct PlatformServices {
  FileSystem* files = nullptr;
  Settings* settings = nullptr;
  const WallClock* clock = nullptr;
  const DeviceInfo* device = nullptr;
  TextInput* textInput = nullptr;
  DeviceActions* actions = nullptr;
};

}  // namespace jelly
