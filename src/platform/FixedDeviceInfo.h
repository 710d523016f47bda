#pragma once

#include <string>
#include <utility>

#include "platform/DeviceInfo.h"

namespace jelly {

// A device whose facts the test chooses.
class FixedDeviceInfo final : public DeviceInfo {
 public:
  explicit FixedDeviceInfo(std::string language = {}) : language_(std::move(language)) {}

  std::string language() const override { return language_; }
  void SetLanguage(std::string language) { language_ = std::move(language); }

 private:
  std::string language_;
};

}  // namespace jelly
