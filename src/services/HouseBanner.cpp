/*
 * Joins one banner view to a strip it does not own. LoadAd fetches a promotion and hands its
 * message to the strip, Show and Hide then switch the strip, and a tap comes back through Tapped.
 */
#include "services/HouseBanner.h"

#include "services/HouseBannerStrip.h"

namespace jelly {

HouseBanner::HouseBanner(HouseBannerStrip& strip, BannerCallbacks callbacks,
                         std::function<std::optional<Promotion>()> promotion)
    : strip_(strip.handle()), callbacks_(std::move(callbacks)), promotion_(std::move(promotion)) {}

HouseBanner::~HouseBanner() {
  if (HouseBannerStrip* s = strip()) {
    s->Release(this);
  }
}

HouseBannerStrip* HouseBanner::strip() const {
  // The lock fails once the strip has been destroyed. The pointer is for use at once, not for
  // keeping, as the lock ends on return.
  const auto locked = strip_.lock();
  return locked ? *locked : nullptr;
}

void HouseBanner::LoadAd() {
  loaded_ = promotion_();
  HouseBannerStrip* s = strip();
  if (!loaded_ || s == nullptr) {
    loaded_.reset();
    if (callbacks_.failedToLoad) {
      callbacks_.failedToLoad();
    }
    return;
  }
  // Presented before `loaded` is reported, so that callback can call Show straight away.
  s->Present(this, loaded_->messageKey, [this] { Tapped(); });
  if (callbacks_.loaded) {
    callbacks_.loaded();
  }
}

void HouseBanner::Show() {
  // A banner that did not load shows nothing.
  if (HouseBannerStrip* s = strip(); s != nullptr && loaded_) {
    s->SetShown(true);
  }
}

void HouseBanner::Hide() {
  if (HouseBannerStrip* s = strip(); s != nullptr && loaded_) {
    s->SetShown(false);
  }
}

void HouseBanner::Tapped() {
  // Copies: the opening call may replace this view.
  const BannerCallbacks callbacks = callbacks_;
  const std::function<void()> open = loaded_->open;
  if (callbacks.opening) {
    callbacks.opening();
  }
  open();
  if (callbacks.closed) {
    callbacks.closed();
  }
}

}  // namespace jelly
