#pragma once

namespace jelly {

// The bottom banner advertisement shown with the level-complete screen and removed when the
// player leaves it.
class BannerAds {
 public:
  virtual ~BannerAds() = default;
  virtual void ShowBanner() = 0;
  virtual void RemoveBanner() = 0;
};

}  // namespace jelly
