#pragma once

#include <memory>
#include <string_view>

#include "services/AdNetwork.h"
#include "services/ClipStage.h"
#include "services/HouseBanner.h"
#include "services/HouseRewardedVideo.h"

namespace jelly {

class GameObject;
class HouseBannerStrip;
class HouseClipScreen;
class World;

// The ad network the game ships: nothing comes from outside. Banners carry the game's own
// messages in turn (the level editor, the hard worlds, a tip) and lead to what they promote;
// the rewarded video is a clip of a level played live.
class HouseAdNetwork final : public AdNetwork {
 public:
  static constexpr std::string_view kName = "house";

  // The strips and the clip screen are built under `home`, which must be kept across scenes.
  // `clips` may be null: then no video ever loads.
  HouseAdNetwork(GameObject& home, std::unique_ptr<ClipStage> clips);
  ~HouseAdNetwork() override;

  // Every banner and video load fails while set, for the failure paths.
  bool failLoading = false;

  void Initialize(std::string_view appID) override;
  std::unique_ptr<BannerView> CreateBanner(std::string_view adUnitId, AdPosition position,
                                           BannerCallbacks callbacks) override;
  RewardedVideo& rewardedVideo() override { return video_; }
  std::string_view networkName() const override { return kName; }

  HouseBannerStrip& strip(AdPosition position) const;
  HouseClipScreen& clipScreen() const { return screen_; }

 private:
  // The next message in turn, or nothing while loading fails.
  std::optional<HouseBanner::Promotion> NextPromotion();

  World& world_;
  HouseBannerStrip& bottom_;
  HouseBannerStrip& top_;
  HouseClipScreen& screen_;
  std::unique_ptr<ClipStage> clips_;
  HouseRewardedVideo video_;
  int next_ = 0;
};

}  // namespace jelly
