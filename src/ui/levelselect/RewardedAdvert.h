#pragma once

namespace jelly {

class World;

// The rewarded video the level panel offers for energy. The ads service installs one in the
// world; until then there is none and the panel says so.
class RewardedAdvert {
 public:
  virtual ~RewardedAdvert() = default;
  // Starts the video; false when none is ready.
  virtual bool ShowRewardedVideo() = 0;

  static RewardedAdvert* Of(World& world);
  static void Install(World& world, RewardedAdvert* advert);
};

}  // namespace jelly
