#pragma once

#include <string_view>

namespace jelly {

// What the game may ask of the device beyond files and settings: open a web address in the
// system's browser, leave the application, switch the window to and from fullscreen. Each
// answers false where the device cannot.
class DeviceActions {
 public:
  virtual ~DeviceActions() = default;
  virtual bool OpenAddress(std::string_view address) = 0;
  virtual void Quit() = 0;
  virtual bool fullscreen() const = 0;
  virtual bool SetFullscreen(bool fullscreen) = 0;
};

}  // namespace jelly
