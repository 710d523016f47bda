#pragma once

namespace jelly {

// The bottom banner advertisement shown with the level-complete screen.
class BannerAds {
 public:
  virtual ~BannerAds() = default;
  virtual void ShowBanner() = 0;
};

}  // namespace jelly
