#pragma once

namespace jelly {

// The intro panel of a campaign level: swipes wait until it reaches its second stage.
class IntroPanel {
 public:
  virtual ~IntroPanel() = default;
  virtual bool AtSecondStage() const = 0;
};

}  // namespace jelly
