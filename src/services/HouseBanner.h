#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/BannerView.h"

namespace jelly {

class HouseBannerStrip;

// A house banner view: one of the game's own messages in the strip of its place on the screen.
// A tap reports "opening" and then leads to what the message promotes.
class HouseBanner final : public BannerView {
 public:
  struct Promotion {
    std::string messageKey;
    std::function<void()> open;
  };

  // `promotion` gives the message of each load; empty when loading is to fail.
  HouseBanner(HouseBannerStrip& strip, BannerCallbacks callbacks,
              std::function<std::optional<Promotion>()> promotion);
  ~HouseBanner() override;

  void LoadAd() override;
  void Show() override;
  void Hide() override;

 private:
  // Null once the strip is gone.
  HouseBannerStrip* strip() const;
  void Tapped();

  std::weak_ptr<HouseBannerStrip* const> strip_;
  BannerCallbacks callbacks_;
  std::function<std::optional<Promotion>()> promotion_;
  std::optional<Promotion> loaded_;
};

}  // namespace jelly
