#pragma once

#include <functional>
#include <string>
#include <utility>

namespace jelly {

// The text a localised component wants on screen. The interface widget that draws it listens
// for changes; until one is attached the text is only kept.
class DisplayedText {
 public:
  using Listener = std::function<void(const std::string&)>;

  DisplayedText() = default;
  explicit DisplayedText(std::string authored) : value_(std::move(authored)) {}

  const std::string& value() const { return value_; }

  // The listener hears every later change, and the current text at once.
  void SetListener(Listener listener) {
    listener_ = std::move(listener);
    if (listener_) {
      listener_(value_);
    }
  }

  void Set(std::string value) {
    if (value == value_) {
      return;
    }
    value_ = std::move(value);
    if (listener_) {
      listener_(value_);
    }
  }

 private:
  std::string value_;
  Listener listener_;
};

}  // namespace jelly
