/*
 * Drives an AdsController against a fake ad network and checks the banners it keeps ready, the
 * energy a watched video grants and the analytics events it sends. Start wires up the recorder,
 * the controller and the network, then steps one frame; after that the tests act on the controller
 * or on the fakes and read the results from the network, the log, the energy store or the
 * recorder. The failure flags must be set before Start, because it copies them into the network it
 * builds.
 */
#include <gtest/gtest.h>

#include "core/LevelServices.h"
#include "energy/EnergyTestFixture.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/FakeServices.h"
#include "support/FrameStep.h"
#include "ui/levelselect/RewardedAdvert.h"

namespace jelly {
namespace {

// Builds on the energy fixture because a rewarded video changes the player's energy, which the
// tests read both live and as stored.
class AdsControllerTest : public test::EnergyTest {
 protected:
  // The controller on a fake network, started, with the events recorded.
  AdsController& Start() {
    AnalyticsController::Install(world(), &analytics_);
    AdsController& ads = world().CreateObject("AdsController").AddComponent<AdsController>();
    auto network = std::make_unique<test::FakeNetwork>();
    network->failBanners = failBanners_;
    network->video.fails = failVideos_;
    // The raw pointer has to be taken before the move hands ownership to the controller. It stays
    // usable only while the controller keeps that network.
    network_ = network.get();
    ads.network = std::move(network);
    // The network must be in place before this frame, by the end of which the first video and both
    // banners have been requested.
    world().Step(test::kFrameStep);
    return ads;
  }
  static test::FakeBanner& Banner(BannerView* view) {
    // An unchecked downcast, valid because Start gives the controller a fake network to make its
    // banners.
    return static_cast<test::FakeBanner&>(*view);
  }
  int LoggedTimes(std::string_view line) const {
    int count = 0;
    for (const auto& entry : world_->log().Captured()) {
      // Counts entries equal to the whole line, so a longer message that merely contains it does
      // not count.
      count += entry.text == line ? 1 : 0;
    }
    return count;
  }

  test::RecordingAnalytics analytics_;
  // Null until Start has run, and not owned by the fixture.
  test::FakeNetwork* network_ = nullptr;
  bool failBanners_ = false;
  bool failVideos_ = false;
};

TEST_F(AdsControllerTest, StartRequestsAVideoAndBothBannersHidden) {
  AdsController& ads = Start();
  EXPECT_EQ(network_->app, ads.appID);
  EXPECT_EQ(network_->video.loads, 1);
  EXPECT_EQ(network_->video.unit, ads.rewardID);
  ASSERT_EQ(network_->made.size(), 2u);
  // The bottom banner is made first and the top one second. As `made` only grows, replacements
  // turn up at index 2 and then 3.
  EXPECT_EQ(network_->made[0]->position, AdPosition::Bottom);
  EXPECT_EQ(network_->made[1]->position, AdPosition::Top);
  EXPECT_FALSE(network_->made[0]->shown);
  EXPECT_FALSE(network_->made[1]->shown);
  EXPECT_EQ(LoggedTimes("Banner_Ad_Loaded"), 2);
  // The level screens reach it by its interfaces.
  EXPECT_EQ(world().context().Get<LevelServices>().banner, &ads);
  EXPECT_EQ(RewardedAdvert::Of(world()), &ads);
}

TEST_F(AdsControllerTest, BannersShowAndAreReplacedByFreshHiddenOnes) {
  AdsController& ads = Start();
  ads.ShowBanner();
  EXPECT_TRUE(Banner(ads.bannerAd()).shown);
  ads.DestroyBanner();
  ASSERT_EQ(network_->made.size(), 3u);
  EXPECT_EQ(ads.bannerAd(), network_->made[2]);
  EXPECT_FALSE(network_->made[2]->shown);
  EXPECT_EQ(network_->made[2]->loads, 1);

  ads.ShowBannerTop();
  EXPECT_TRUE(Banner(ads.bannerAdTop()).shown);
  ads.DestroyBannerTop();
  ASSERT_EQ(network_->made.size(), 4u);
  EXPECT_EQ(ads.bannerAdTop(), network_->made[3]);
  EXPECT_FALSE(network_->made[3]->shown);
}

TEST_F(AdsControllerTest, ABannerThatFailsToLoadIsLoggedAndNeverRetried) {
  failBanners_ = true;
  AdsController& ads = Start();
  EXPECT_EQ(LoggedTimes("Banner_Ad_Failed_To_Load"), 2);
  // Ten more frames give a retry the chance to show itself; the counts must stay at two banners
  // with one load each.
  for (int i = 0; i < 10; ++i) {
    world().Step(test::kFrameStep);
  }
  EXPECT_EQ(network_->made.size(), 2u);
  EXPECT_EQ(Banner(ads.bannerAd()).loads, 1);
}

TEST_F(AdsControllerTest, OneBannerTapSendsOneClickAndTheBannerIsReplaced) {
  AdsController& ads = Start();
  ads.ShowBanner();
  test::FakeBanner& tapped = Banner(ads.bannerAd());
  tapped.Tap();
  EXPECT_EQ(analytics_.Named("custom", "ad_banner_click").size(), 1u);
  EXPECT_FALSE(tapped.shown);
  world().Step(test::kFrameStep);
  ASSERT_EQ(network_->made.size(), 3u);
  EXPECT_EQ(ads.bannerAd(), network_->made[2]);
  EXPECT_FALSE(network_->made[2]->shown);
  // Checked again after the replacement, so swapping the banner must not report a second click.
  EXPECT_EQ(analytics_.Named("custom", "ad_banner_click").size(), 1u);
}

struct RewardCase {
  const char* what;
  std::int32_t before;
  std::int32_t after;
};

class RewardTest : public AdsControllerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, AWatchedVideoAddsThreeUpToTheMaximumAndStoresItAtOnce) {
  // The energy is stored before the timer and the controller start, so both come up with the
  // case's quantity already in place.
  Stored(GetParam().before, MinutesFromNow(4));
  EnergyTimer& timer = StartTimer();
  AdsController& ads = Start();
  ASSERT_TRUE(ads.ShowRewardedVideo());
  ASSERT_TRUE(network_->video.playing);
  network_->video.WatchToTheEnd();
  // The live and the stored quantity must agree straight away, with no frame stepped in between.
  // From 2 the reward gives 5, while from 8 the sum of 11 is cut to 9.
  EXPECT_EQ(EnergyFileManager::Live(world()).quantity, GetParam().after);
  EXPECT_EQ(StoredNow().quantity, GetParam().after);
  if (GetParam().after == Energy::kDefaultMax) {
    EXPECT_EQ(timer.TimerText(), EnergyTimer::kFullText);
  }
  // The next video is asked for at once.
  EXPECT_EQ(network_->video.loads, 2);
  const auto completed = analytics_.Named("ad_complete");
  // A video watched to the end reports two completions, the rewarded one first. One closed early
  // reports only the unrewarded one, as the next test shows.
  ASSERT_EQ(completed.size(), 2u);
  EXPECT_TRUE(completed[0].rewarded);
  EXPECT_FALSE(completed[1].rewarded);
  EXPECT_EQ(completed[0].network, "fake");
  EXPECT_EQ(analytics_.Named("ad_start").size(), 1u);
}

// The `what` text becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Energy, RewardTest,
                         ::testing::Values(RewardCase{"eight_gives_nine", 8, 9},
                                           RewardCase{"full_stays_full", 9, 9},
                                           RewardCase{"two_gives_five", 2, 5}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdsControllerTest, AVideoClosedEarlyGrantsNothingAndReportsNotRewarded) {
  Stored(4, MinutesFromNow(4));
  AdsController& ads = Start();
  ads.ShowRewarded();
  network_->video.CloseEarly();
  EXPECT_EQ(EnergyFileManager::Live(world()).quantity, 4);
  EXPECT_EQ(StoredNow().quantity, 4);
  const auto completed = analytics_.Named("ad_complete");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_FALSE(completed[0].rewarded);
}

TEST_F(AdsControllerTest, WithNoVideoLoadedTheButtonAsksForOneAndShowsNothing) {
  failVideos_ = true;
  AdsController& ads = Start();
  EXPECT_FALSE(ads.ShowRewardedVideo());
  EXPECT_FALSE(network_->video.playing);
  // One load comes from Start and fails, the second from the button press.
  EXPECT_EQ(network_->video.loads, 2);
  EXPECT_TRUE(analytics_.Named("ad_start").empty());
}

TEST_F(AdsControllerTest, ASecondControllerRemovesItself) {
  AdsController& ads = Start();
  world().CreateObject("AdsController").AddComponent<AdsController>();
  // The frame lets the newcomer find the existing controller and go; the first one must remain the
  // instance.
  world().Step(test::kFrameStep);
  EXPECT_EQ(&AdsController::Instance(world()), &ads);
  EXPECT_EQ(world().FindObjectsOfType<AdsController>().size(), 1u);
}

}  // namespace
}  // namespace jelly
