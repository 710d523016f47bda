#pragma once

#include "services/RewardedVideo.h"

namespace jelly {

class ClipStage;
class HouseClipScreen;

// The house network's rewarded video: a clip of one of the game's levels played live on the
// clip screen. Loading builds the clip's stage; it fails when there is no stage to play or the
// network is told to fail.
class HouseRewardedVideo final : public RewardedVideo {
 public:
  // `stage` may be null (no clips: every load fails); both must outlive the video.
  HouseRewardedVideo(HouseClipScreen& screen, ClipStage* stage, const bool& failLoading);

  void SetCallbacks(RewardedCallbacks callbacks) override;
  void LoadAd(std::string_view adUnitId) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;

 private:
  HouseClipScreen& screen_;
  ClipStage* stage_;
  const bool& failLoading_;
  RewardedCallbacks callbacks_;
  bool loaded_ = false;
};

}  // namespace jelly
