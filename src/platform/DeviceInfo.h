#pragma once

#include <string>

namespace jelly {

// Facts about the device the game runs on.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  // The user's language as a lowercase ISO 639-1 code ("es", "ca", "en"), or "" when unknown.
  virtual std::string language() const = 0;
};

}  // namespace jelly
