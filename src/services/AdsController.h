#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/BannerAds.h"
#include "flow/SingletonComponent.h"
#include "services/AdNetwork.h"
#include "ui/levelselect/RewardedAdvert.h"

namespace jelly {

// The game's advertisements, one instance for the whole run (in the base scene): the bottom
// banner of the level-complete screen, the top banner of the editor's test play, and the
// rewarded video of the level panel that gives energy. It runs against the ad network the scene
// gives it; with none it shows nothing.
class AdsController final : public SingletonComponent<AdsController>,
                            public BannerAds,
                            public RewardedAdvert {
 public:
  static constexpr std::string_view kObjectName = "AdsController";
  // Energy a watched video gives.
  static constexpr int kRewardEnergy = 3;

  // The house network's identifiers; another network brings its own.
  std::string appID = "jellyslide-house";
  std::string bannerID = "house-banner";
  std::string rewardID = "house-rewarded";
  std::unique_ptr<AdNetwork> network;

  void Update(float dt) override;

  void ShowBanner() override;
  // Hides the bottom banner and replaces it by a freshly requested, hidden one.
  void DestroyBanner();
  void ShowBannerTop();
  void DestroyBannerTop();
  // Requests a video when none is loaded, then asks the network to show it.
  void ShowRewarded();

  // BannerAds and RewardedAdvert, for the level screens.
  void RemoveBanner() override { DestroyBanner(); }
  bool ShowRewardedVideo() override;

  BannerView* bannerAd() const { return bannerAd_.get(); }
  BannerView* bannerAdTop() const { return bannerAdTop_.get(); }
  RewardedVideo* rewardedAd() const { return rewardedAd_; }

 protected:
  void AwakeInstance() override;
  void DestroyInstance() override;

 private:
  // Initialises the network, requests a video and both banners.
  void StartUp();
  void RequestBanner(AdPosition position);
  void ShowAt(AdPosition position);
  void ReplaceAt(AdPosition position);
  std::unique_ptr<BannerView>& ViewAt(AdPosition position);
  void RequestRewardedVideo();
  // ShowRewarded; true when a video was there to show.
  bool PlayRewarded();
  void Reward();

  std::unique_ptr<BannerView> bannerAd_;
  std::unique_ptr<BannerView> bannerAdTop_;
  RewardedVideo* rewardedAd_ = nullptr;
  // A tapped banner is replaced after its tap has been handled, never inside its own call.
  bool started_ = false;
  bool replaceBanner_ = false;
  bool replaceBannerTop_ = false;
};

}  // namespace jelly
