/*
 * Serves ads from the game itself: two banner strips and a clip screen are built once under
 * `home`, and the banner views handed out borrow the strip of their position. Each banner load
 * asks NextPromotion for a message, so the turn is shared by the top and bottom banners.
 */
#include "services/HouseAdNetwork.h"

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "flow/CurrentWorldInterface.h"
#include "flow/SceneControl.h"
#include "flow/WorldScenes.h"
#include "services/ClipStage.h"
#include "services/HouseBannerStrip.h"
#include "services/HouseClipScreen.h"

namespace jelly {

namespace {

// An index into WorldScenes::kSelection, counted from zero, so it picks the fourth entry.
constexpr int kHardWorld = 3;

void Open(World& world, std::string_view scene) {
  SceneControl::Instance(world).LoadAsyncAdditiveWithFade(scene, SceneControl::kFadeDuration);
}

}  // namespace

HouseAdNetwork::HouseAdNetwork(GameObject& home, std::unique_ptr<ClipStage> clips)
    : world_(home.world()),
      bottom_(HouseBannerStrip::Build(home, AdPosition::Bottom)),
      top_(HouseBannerStrip::Build(home, AdPosition::Top)),
      screen_(HouseClipScreen::Build(home)),
      clips_(std::move(clips)),
      video_(screen_, clips_.get(), failLoading) {}

HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::Initialize(std::string_view appID) {
  world_.log().Info("House ads for " + std::string(appID) + ": nothing is downloaded or sent");
}

HouseBannerStrip& HouseAdNetwork::strip(AdPosition position) const {
  return position == AdPosition::Top ? top_ : bottom_;
}

std::unique_ptr<BannerView> HouseAdNetwork::CreateBanner(std::string_view, AdPosition position,
                                                         BannerCallbacks callbacks) {
  // The view calls back into this network at each load, so the network must outlive any load of
  // its banners.
  return std::make_unique<HouseBanner>(strip(position), std::move(callbacks),
                                       [this] { return NextPromotion(); });
}

std::optional<HouseBanner::Promotion> HouseAdNetwork::NextPromotion() {
  if (failLoading) {
    return std::nullopt;
  }
  World& world = world_;
  // The actions hold the World, not this network or the array, so a copy stays usable after the
  // return. The tip looks up the current world's scene when it is tapped, not when it is chosen.
  const std::array<HouseBanner::Promotion, 3> promotions{{
      {"ADS_BANNER_EDITOR", [&world] { Open(world, WorldScenes::kEditorSelector); }},
      {"ADS_BANNER_HARD", [&world] { Open(world, WorldScenes::kSelection[kHardWorld]); }},
      {"ADS_BANNER_TIP",
       [&world] { Open(world, CurrentWorldInterface::GetWorldSceneName(world)); }},
  }};
  const HouseBanner::Promotion& chosen = promotions[static_cast<std::size_t>(next_)];
  // Goes 0, 1, 2 and back to 0; a failed load returns earlier and does not use up a turn.
  next_ = (next_ + 1) % static_cast<int>(promotions.size());
  return chosen;
}

}  // namespace jelly
