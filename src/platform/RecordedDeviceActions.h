#pragma once

#include <string>
#include <vector>

#include "platform/DeviceActions.h"

namespace jelly {

// The device of tests and headless runs: opens nothing and leaves nothing, but keeps what was
// asked, so a run can say that the privacy page was opened or that the game quit.
class RecordedDeviceActions final : public DeviceActions {
 public:
  bool OpenAddress(std::string_view address) override {
    opened.emplace_back(address);
    return true;
  }
  void Quit() override { quitAsked = true; }
  bool fullscreen() const override { return fullscreenOn; }
  bool SetFullscreen(bool on) override {
    fullscreenOn = on;
    return true;
  }

  std::vector<std::string> opened;
  bool quitAsked = false;
  bool fullscreenOn = false;
};

}  // namespace jelly
