/*
 * Runs the house ad network through the ads controller and checks banners, taps, failed loads and
 * rewarded clips. Each test calls Start, which builds a base scene holding the scene control, the
 * controller and the network, and keeps plain pointers to the parts it inspects. Results are then
 * read from the banner strips, the clip screen, the recorded analytics, the stored energy and the
 * counts of scenes built.
 */
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "energy/EnergyTestFixture.h"
#include "engine/GameObject.h"
#include "flow/SceneControl.h"
#include "flow/SceneManager.h"
#include "flow/SceneRegistry.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/ClipStage.h"
#include "services/FakeServices.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseBannerStrip.h"
#include "services/HouseClipScreen.h"
#include "support/FrameStep.h"

namespace jelly {
namespace {

// A clip stage that counts what it is asked.
class CountingStage final : public ClipStage {
 public:
  bool Load() override {
    ++loads;
    return available;
  }
  void Step(float, glm::ivec2) override { ++steps; }
  // No scene lies behind this stage, so it has neither a world nor a camera to offer.
  World* stageWorld() override { return nullptr; }
  Camera* camera() override { return nullptr; }
  void Unload() override { ++unloads; }

  bool available = true;
  int loads = 0;
  int steps = 0;
  int unloads = 0;
};

// The game's base: the scene control and the ad controller on the house network, with the
// screens a banner leads to counting their builds.
class HouseAdNetworkTest : public test::EnergyTest {
 protected:
  // Must come first in a test: the network, controller and stage pointers are null until the Base
  // scene has been built. Energy that a test wants in place from the beginning is stored before
  // this call.
  void Start(bool failLoading = false) {
    SceneRegistry& registry = SceneRegistry::Of(world());
    registry.Register("Base", [this, failLoading](GameObject& root) {
      World& w = root.world();
      w.CreateObject("SceneControl", &root.transform())
          .AddComponent<SceneControl>()
          .loadSceneOnStart = false;
      AdsController& ads =
          w.CreateObject("AdsController", &root.transform()).AddComponent<AdsController>();
      auto stage = std::make_unique<CountingStage>();
      // Taken before the move, since the stage then belongs to the network, and the network in
      // turn to the controller. The fixture's pointers own nothing.
      stage_ = stage.get();
      auto network = std::make_unique<HouseAdNetwork>(ads.gameObject(), std::move(stage));
      network->failLoading = failLoading;
      network_ = network.get();
      ads.network = std::move(network);
      ads_ = &ads;
    });
    for (const char* name : {"EditorSelectorLevels", "WorldSelectionForestHard"}) {
      // The name is captured as a pointer to a string literal, so it is still valid when the scene
      // is built later.
      registry.Register(name, [this, name](GameObject&) { ++builds_[name]; });
    }
    // Installed before the base scene loads, so events sent while it starts are recorded too.
    AnalyticsController::Install(world(), &analytics_);
    SceneManager::Of(world()).LoadScene(world(), "Base", LoadSceneMode::Single);
    Frames(2);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      world().Step(test::kFrameStep);
    }
  }
  HouseBannerStrip& bottom() { return network_->strip(AdPosition::Bottom); }

  test::RecordingAnalytics analytics_;
  AdsController* ads_ = nullptr;
  HouseAdNetwork* network_ = nullptr;
  CountingStage* stage_ = nullptr;
  std::map<std::string, int> builds_;
};

TEST_F(HouseAdNetworkTest, BannersCarryTheGameOwnMessagesInTurn) {
  Start();
  EXPECT_EQ(bottom().messageKey(), "ADS_BANNER_EDITOR");
  EXPECT_EQ(network_->strip(AdPosition::Top).messageKey(), "ADS_BANNER_HARD");
  EXPECT_FALSE(bottom().shown());
  ads_->ShowBanner();
  EXPECT_TRUE(bottom().shown());
  ads_->DestroyBanner();
  EXPECT_FALSE(bottom().shown());
  // The turn is shared by both strips: the bottom one took the first message and the top one the
  // second, so the replacement at the bottom gets the third.
  EXPECT_EQ(bottom().messageKey(), "ADS_BANNER_TIP");
}

TEST_F(HouseAdNetworkTest, ATapCountsOnceHidesTheBannerAndLeadsToWhatItPromotes) {
  Start();
  ads_->ShowBanner();
  bottom().Tap();
  // This tap lands on a banner the first one has already used, and must not add a second click.
  bottom().Tap();
  EXPECT_EQ(analytics_.Named("custom", "ad_banner_click").size(), 1u);
  EXPECT_FALSE(bottom().shown());
  // The promoted screen opens over a number of frames, so its build is counted only after these
  // have run.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
  }
  EXPECT_EQ(builds_["EditorSelectorLevels"], 1);
  // A fresh banner waits, hidden, with the next message.
  EXPECT_FALSE(bottom().shown());
  EXPECT_EQ(bottom().messageKey(), "ADS_BANNER_TIP");
  ads_->ShowBanner();
  EXPECT_TRUE(bottom().shown());
}

TEST_F(HouseAdNetworkTest, WhenLoadingFailsNothingShows) {
  Start(/*failLoading=*/true);
  ads_->ShowBanner();
  EXPECT_FALSE(bottom().shown());
  EXPECT_FALSE(ads_->ShowRewardedVideo());
  EXPECT_FALSE(network_->clipScreen().playing());
  // A failed load must stop before the stage is asked for anything.
  EXPECT_EQ(stage_->loads, 0);
}

TEST_F(HouseAdNetworkTest, TheClipWatchedToItsEndRewardsOnce) {
  Stored(8, MinutesFromNow(4));
  Start();
  HouseClipScreen& clip = network_->clipScreen();
  ASSERT_TRUE(ads_->ShowRewardedVideo());
  ASSERT_TRUE(clip.playing());
  EXPECT_EQ(HouseClipScreen::Playing(world()), &clip);
  // Stops five frames short of the clip's end, and the ten frames further down cross it. The
  // margin on both sides absorbs rounding in the division.
  Frames(static_cast<int>(HouseClipScreen::kClipSeconds / test::kFrameStep) - 5);
  EXPECT_EQ(StoredNow().quantity, 8);
  EXPECT_GT(clip.secondsLeft(), 0.0f);
  Frames(10);
  EXPECT_TRUE(clip.watched());
  // The reward, from 8 to 9, is already stored while the clip is still on screen, so it does not
  // wait for Close.
  EXPECT_EQ(StoredNow().quantity, 9);
  EXPECT_GT(stage_->steps, 290);
  // The stage plays on behind the reward until the player closes it.
  clip.Close();
  EXPECT_FALSE(clip.playing());
  EXPECT_EQ(HouseClipScreen::Playing(world()), nullptr);
  EXPECT_EQ(stage_->unloads, 1);
  const auto completed = analytics_.Named("ad_complete");
  // One clip gives two completions: a rewarded one at its end, then an unrewarded one when it is
  // closed. Only the flag tells them apart.
  ASSERT_EQ(completed.size(), 2u);
  EXPECT_TRUE(completed[0].rewarded);
  EXPECT_FALSE(completed[1].rewarded);
  EXPECT_EQ(completed[0].network, "house");
  EXPECT_EQ(StoredNow().quantity, 9);
}

TEST_F(HouseAdNetworkTest, TheClipClosedEarlyGrantsNothing) {
  Stored(4, MinutesFromNow(4));
  Start();
  ads_->ShowRewarded();
  Frames(60);
  network_->clipScreen().Close();
  // Keeps the world running after the close, so a reward still counting down would show up in the
  // stored energy.
  Frames(400);
  EXPECT_EQ(StoredNow().quantity, 4);
  const auto completed = analytics_.Named("ad_complete");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_FALSE(completed[0].rewarded);
  // The next press loads another clip and plays it.
  EXPECT_TRUE(ads_->ShowRewardedVideo());
  // The closed clip is not resumed: one load belongs to the first showing and one to this.
  EXPECT_EQ(stage_->loads, 2);
}

}  // namespace
}  // namespace jelly
