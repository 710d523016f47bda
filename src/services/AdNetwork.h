#pragma once

#include <memory>
#include <string_view>

#include "services/BannerView.h"
#include "services/RewardedVideo.h"

namespace jelly {

// An advertisement network: banner views and one rewarded-video service. The game ships its
// own house network; another one plugs in behind the same interface.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(std::string_view appID) = 0;
  // A new banner view of the standard size for `adUnitId`, not loaded yet. The callbacks are
  // attached before anything can report.
  virtual std::unique_ptr<BannerView> CreateBanner(std::string_view adUnitId, AdPosition position,
                                                   BannerCallbacks callbacks) = 0;
  virtual RewardedVideo& rewardedVideo() = 0;
  // The network's name, as the ad events report it.
  virtual std::string_view networkName() const = 0;
};

}  // namespace jelly
