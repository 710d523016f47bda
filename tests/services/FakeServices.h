/*
 * Test doubles for the ad and analytics interfaces, which keep what they are asked in public
 * fields for a test to read. Callbacks run inside the call that causes them, so no frames or
 * waiting are needed. The network hands each banner to its caller and keeps a plain pointer to it,
 * while its one rewarded video is a member lent by reference. The analytics side sends its events
 * through one private function into a list that can be filtered by kind and name.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/AdNetwork.h"
#include "services/AnalyticsService.h"

namespace jelly::test {

// A banner whose loading goes as the network says, and that the test taps.
class FakeBanner final : public BannerView {
 public:
  FakeBanner(AdPosition at, BannerCallbacks with, bool failing)
      : position(at), callbacks(std::move(with)), fails(failing) {}
  void LoadAd() override {
    ++loads;
    // The outcome is reported before LoadAd returns. Either callback may be unset, and then the
    // load is only counted.
    const auto& report = fails ? callbacks.failedToLoad : callbacks.loaded;
    if (report) {
      report();
    }
  }
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  // The opening callback must be set before a tap. The shown flag is left alone, so hiding a
  // tapped banner is up to whoever handles the callback.
  void Tap() { callbacks.opening(); }

  AdPosition position;
  BannerCallbacks callbacks;
  bool fails = false;
  bool shown = true;  // a real view shows once loaded until told otherwise
  int loads = 0;
};

// A rewarded video loaded at once (or never), watched or closed when the test says.
class FakeRewarded final : public RewardedVideo {
 public:
  void SetCallbacks(RewardedCallbacks with) override { callbacks = std::move(with); }
  void LoadAd(std::string_view adUnitId) override {
    ++loads;
    unit = std::string(adUnitId);
    // Nothing is called back here: the caller asks IsLoaded. A failing load also clears an earlier
    // successful one.
    loaded = !fails;
  }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    if (loaded) {
      // Showing uses the video up, so another Show needs a LoadAd first.
      loaded = false;
      playing = true;
    }
  }
  void WatchToTheEnd() {
    playing = false;
    // The reward comes before the close, as two separate calls. CloseEarly sends only the second.
    callbacks.rewarded();
    callbacks.closed();
  }
  void CloseEarly() {
    playing = false;
    callbacks.closed();
  }

  RewardedCallbacks callbacks;
  std::string unit;
  bool fails = false;
  bool loaded = false;
  bool playing = false;
  int loads = 0;
};

class FakeNetwork final : public AdNetwork {
 public:
  void Initialize(std::string_view appID) override { app = std::string(appID); }
  std::unique_ptr<BannerView> CreateBanner(std::string_view, AdPosition position,
                                           BannerCallbacks callbacks) override {
    // The failure flag is copied into the banner, so changing it later affects only banners made
    // afterwards.
    auto banner = std::make_unique<FakeBanner>(position, std::move(callbacks), failBanners);
    made.push_back(banner.get());
    return banner;
  }
  RewardedVideo& rewardedVideo() override { return video; }
  std::string_view networkName() const override { return "fake"; }

  std::string app;
  bool failBanners = false;
  // Every banner ever made, in order; only the controller's current two are alive.
  std::vector<FakeBanner*> made;
  FakeRewarded video;
};

// Every event sent, in order.
class RecordingAnalytics final : public AnalyticsService {
 public:
  struct Event {
    std::string kind;  // "custom", "level_start", "level_complete", "level_quit", "ad_start",
                       // "ad_complete"
    std::string name;
    int level = 0;
    AnalyticsParameters parameters;
    bool rewarded = false;
    std::string network;
  };

  void CustomEvent(std::string_view name, const AnalyticsParameters& parameters) override {
    Add("custom", std::string(name), 0, parameters);
  }
  void LevelStart(int levelIndex) override { Add("level_start", "", levelIndex, {}); }
  void LevelComplete(int levelIndex, const AnalyticsParameters& parameters) override {
    Add("level_complete", "", levelIndex, parameters);
  }
  void LevelQuit(int levelIndex, const AnalyticsParameters& parameters) override {
    Add("level_quit", "", levelIndex, parameters);
  }
  void AdStart(bool rewarded, std::string_view network) override {
    Add("ad_start", "", 0, {}, rewarded, network);
  }
  void AdComplete(bool rewarded, std::string_view network) override {
    Add("ad_complete", "", 0, {}, rewarded, network);
  }

  // Both kind and name must match exactly. Ad and level events have an empty name, so
  // Named("ad_complete") finds them, while a custom event needs its name given too.
  std::vector<Event> Named(std::string_view kind, std::string_view name = "") const {
    std::vector<Event> found;
    for (const Event& e : events) {
      if (e.kind == kind && e.name == name) {
        found.push_back(e);
      }
    }
    return found;
  }

  std::vector<Event> events;

 private:
  void Add(std::string kind, std::string name, int level, AnalyticsParameters parameters,
           bool rewarded = false, std::string_view network = "") {
    Event& e = events.emplace_back();
    e.kind = std::move(kind);
    e.name = std::move(name);
    e.level = level;
    e.parameters = std::move(parameters);
    e.rewarded = rewarded;
    e.network = std::string(network);
  }
};

}  // namespace jelly::test
