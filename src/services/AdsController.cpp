/*
 * Connects the ad network to the level screens, the energy store and analytics. Awaking registers
 * the object in the world; the first Update starts the network and requests a video and two hidden
 * banners. Showing a banner reveals the view already waiting, and removing it hides that view and
 * requests the next. A watched video comes back through a callback to Reward, which adds energy
 * and requests another video. Taps on banners just set flags that a later Update acts on.
 */
#include "services/AdsController.h"

#include <algorithm>
#include <cstdint>

#include "core/LevelServices.h"
#include "energy/EnergyFileManager.h"
#include "energy/EnergyTimer.h"
#include "engine/World.h"
#include "services/AnalyticsController.h"

namespace jelly {

void AdsController::AwakeInstance() {
  world().context().Get<LevelServices>().banner = this;
  RewardedAdvert::Install(world(), this);
}

void AdsController::DestroyInstance() {
  // A reference to the shared slot, so the assignment below clears the slot itself. Both
  // registrations are cleared only while they still point here, which leaves a successor's alone.
  BannerAds*& banner = world().context().Get<LevelServices>().banner;
  if (banner == this) {
    banner = nullptr;
  }
  if (RewardedAdvert::Of(world()) == this) {
    RewardedAdvert::Install(world(), nullptr);
  }
}

void AdsController::StartUp() {
  if (!network) {
    world().log().Info("No ad network: no banners and no rewarded videos");
    return;
  }
  network->Initialize(appID);
  AnalyticsController::SetAdNetworkName(world(), std::string(network->networkName()));
  // Points at an object reached through the network, so it must not be used after the network is
  // gone.
  rewardedAd_ = &network->rewardedVideo();
  World& w = world();
  // Set before the first load, so that a result reported during LoadAd already finds its handler.
  rewardedAd_->SetCallbacks({
      .loaded = {},
      .failedToLoad = {},
      .opening = {},
      .started = {},
      .rewarded = [this] { Reward(); },
      .closed = [&w] { AnalyticsController::SendCompletedRewardedAdToRechargeEvent(w, false); },
      .leftApplication = [&w] { AnalyticsController::SendClickRewardedAdToRechargeEvent(w); },
  });
  RequestRewardedVideo();
  RequestBanner(AdPosition::Bottom);
  RequestBanner(AdPosition::Top);
}

void AdsController::Update(float) {
  // At the first frame, so that the scene has given the network whenever it builds.
  if (!started_) {
    started_ = true;
    StartUp();
  }
  // Each flag is cleared before its request, so a tap reported during the request is kept for the
  // next frame.
  if (replaceBanner_) {
    replaceBanner_ = false;
    RequestBanner(AdPosition::Bottom);
  }
  if (replaceBannerTop_) {
    replaceBannerTop_ = false;
    RequestBanner(AdPosition::Top);
  }
}

void AdsController::RequestBanner(AdPosition position) {
  if (!network) {
    return;
  }
  Log& log = world().log();
  World& w = world();
  const bool top = position == AdPosition::Top;
  BannerCallbacks callbacks{
      .loaded = [&log] { log.Info("Banner_Ad_Loaded"); },
      .failedToLoad = [&log] { log.Info("Banner_Ad_Failed_To_Load"); },
      // A tap leads to what the banner promotes: the banner goes away as when its screen is
      // left, and a fresh one waits hidden.
      .opening =
          [this, &w, position, top] {
            AnalyticsController::SendClickBannerAdEvent(w);
            // Looked up at tap time by position, because the view does not exist yet when this
            // callback is built.
            if (const auto& view = ViewAt(position)) {
              view->Hide();
            }
            (top ? replaceBannerTop_ : replaceBanner_) = true;
          },
      .closed = [&log] { log.Info("Banner_Ad_Closed"); },
  };
  std::unique_ptr<BannerView> view =
      network->CreateBanner(bannerID, position, std::move(callbacks));
  // When the network returns no banner, the view already in that place is kept.
  if (!view) {
    return;
  }
  view->LoadAd();
  // A banner loads unseen and stays hidden until ShowAt.
  view->Hide();
  // The previous view of that place is released here.
  ViewAt(position) = std::move(view);
}

void AdsController::RequestRewardedVideo() {
  if (rewardedAd_ != nullptr) {
    rewardedAd_->LoadAd(rewardID);
  }
}

void AdsController::ShowBanner() {
  ShowAt(AdPosition::Bottom);
}

void AdsController::DestroyBanner() {
  ReplaceAt(AdPosition::Bottom);
}

void AdsController::ShowBannerTop() {
  ShowAt(AdPosition::Top);
}

void AdsController::DestroyBannerTop() {
  ReplaceAt(AdPosition::Top);
}

void AdsController::ShowAt(AdPosition position) {
  if (const auto& view = ViewAt(position)) {
    view->Show();
  }
}

// Clears a replacement still pending from a tap, since the request made here already serves it;
// otherwise Update would request a second banner.
void AdsController::ReplaceAt(AdPosition position) {
  if (const auto& view = ViewAt(position)) {
    view->Hide();
  }
  (position == AdPosition::Top ? replaceBannerTop_ : replaceBanner_) = false;
  RequestBanner(position);
}

// Returns the owning pointer by reference so that RequestBanner can put a new view in its place.
std::unique_ptr<BannerView>& AdsController::ViewAt(AdPosition position) {
  return position == AdPosition::Top ? bannerAdTop_ : bannerAd_;
}

void AdsController::ShowRewarded() {
  PlayRewarded();
}

bool AdsController::ShowRewardedVideo() {
  return PlayRewarded();
}

bool AdsController::PlayRewarded() {
  if (rewardedAd_ == nullptr) {
    return false;
  }
  // A network that loads at once is ready for the second check below; with a slower one this call
  // returns false, and the request may serve a later try.
  if (!rewardedAd_->IsLoaded()) {
    RequestRewardedVideo();
  }
  // Read before Show, so the result tells whether a video was there when it was asked for.
  const bool ready = rewardedAd_->IsLoaded();
  if (ready) {
    AnalyticsController::SendLoadRewardedAdToRechargeEvent(world());
  }
  // Called even when nothing is loaded; what happens then is left to the network.
  rewardedAd_->Show();
  return ready;
}

void AdsController::Reward() {
  World& w = world();
  Energy energy = EnergyFileManager::Live(w);
  // A store switched off stays off: the video still counts as watched.
  if (!energy.switchedOff()) {
    // The sum is made in 64 bits so it cannot overflow before the cap: 9 of 10 plus 3 is 12,
    // stored as 10.
    energy.quantity = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{energy.quantity} + kRewardEnergy, energy.maxEnergy));
    EnergyFileManager::SetEnergy(w, energy);
    if (EnergyTimer* timer = EnergyTimer::sharedInstance(w)) {
      // Comes after SetEnergy, so the timer is updated once the new amount is stored.
      timer->UpdateTimer();
    }
  }
  // Gets the next video under way, whether or not energy was given.
  RequestRewardedVideo();
  AnalyticsController::SendCompletedRewardedAdToRechargeEvent(w, true);
}

}  // namespace jelly
