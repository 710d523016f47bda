/*
 * Puts the load and show steps of a rewarded video on top of the clip screen. LoadAd readies the
 * stage, and Show spends that load on one play, so each showing needs a new LoadAd.
 */
#include "services/HouseRewardedVideo.h"

#include "services/ClipStage.h"
#include "services/HouseClipScreen.h"

namespace jelly {

namespace {

// Calling an empty std::function throws, so unset callbacks are skipped.
void Call(const std::function<void()>& callback) {
  if (callback) {
    callback();
  }
}

}  // namespace

HouseRewardedVideo::HouseRewardedVideo(HouseClipScreen& screen, ClipStage* stage,
                                       const bool& failLoading)
    : screen_(screen), stage_(stage), failLoading_(failLoading) {}

void HouseRewardedVideo::SetCallbacks(RewardedCallbacks callbacks) {
  callbacks_ = std::move(callbacks);
}

void HouseRewardedVideo::LoadAd(std::string_view) {
  // One clip at a time: a request while one plays waits for the next one.
  if (loaded_ || screen_.playing()) {
    return;
  }
  // Stops at the first failure: the stage is not asked to build a clip while loading is set to
  // fail.
  loaded_ = !failLoading_ && stage_ != nullptr && stage_->Load();
  Call(loaded_ ? callbacks_.loaded : callbacks_.failedToLoad);
}

void HouseRewardedVideo::Show() {
  if (!loaded_ || screen_.playing()) {
    return;
  }
  loaded_ = false;
  Call(callbacks_.opening);
  // The callbacks are looked up when they fire, so a SetCallbacks during the clip takes effect.
  screen_.Play(*stage_, {.rewarded = [this] { Call(callbacks_.rewarded); },
                         .closed = [this] { Call(callbacks_.closed); }});
  Call(callbacks_.started);
}

}  // namespace jelly
