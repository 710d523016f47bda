#pragma once

#include <functional>
#include <string_view>

namespace jelly {

// What a rewarded video reports. Every callback may be empty.
struct RewardedCallbacks {
  std::function<void()> loaded;
  std::function<void()> failedToLoad;
  std::function<void()> opening;
  std::function<void()> started;
  // The player watched it to the end.
  std::function<void()> rewarded;
  // It went away, watched or not.
  std::function<void()> closed;
  // The player followed the advertisement out of the game.
  std::function<void()> leftApplication;
};

// The rewarded-video service of an ad network: at most one video loaded or loading.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  virtual void SetCallbacks(RewardedCallbacks callbacks) = 0;
  virtual void LoadAd(std::string_view adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video; nothing when none is loaded.
  virtual void Show() = 0;
};

}  // namespace jelly
