#pragma once

#include <functional>

namespace jelly {

// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom };

// What a banner view reports. Every callback may be empty.
struct BannerCallbacks {
  std::function<void()> loaded;
  std::function<void()> failedToLoad;
  // The player tapped the banner.
  std::function<void()> opening;
  std::function<void()> closed;
};

// One banner of an ad network, at the top or the bottom of the screen.
class BannerView {
 public:
  virtual ~BannerView() = default;
  // Asks the network for the banner's content; the callbacks say how it went.
  virtual void LoadAd() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace jelly
