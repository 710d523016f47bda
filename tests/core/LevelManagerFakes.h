/*
 * Lets a test steer and observe a level without the real panels, markers, campaign or sound. The
 * fakes that are also a Component get attached to objects in the test world, while the campaign,
 * analytics, banner and music fakes are plain objects whose address a test puts into
 * LevelServices. Answers come from public fields that a test sets beforehand; calls are kept as
 * counters, copies or short text lines that it compares afterwards.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/BannerAds.h"
#include "core/CampaignStars.h"
#include "core/CoopMarker.h"
#include "core/DirectionalSwitch.h"
#include "core/ElevatorSwitch.h"
#include "core/IntroPanel.h"
#include "core/LevelAnalytics.h"
#include "core/LevelChallengeEvaluator.h"
#include "core/LevelCompletePanel.h"
#include "core/MusicPlayer.h"
#include "engine/Component.h"

namespace jelly::test {

// Stand-ins for what the level controller talks to; each remembers what it was told.

class FakeIntroPanel : public Component, public IntroPanel {
 public:
  bool AtSecondStage() const override { return second; }
  bool second = false;
};

class FakeCoopMarker : public Component, public CoopMarker {
 public:
  void NoFriends() override { calls.push_back("NoFriends"); }
  void Activate() override { calls.push_back("Activate"); }
  void Desactive() override { calls.push_back("Desactive"); }
  // An empty record gives an empty string, so a test can compare without first checking that the
  // marker was called at all.
  std::string Last() const { return calls.empty() ? "" : calls.back(); }
  std::vector<std::string> calls;
};

class FakeElevator : public Component, public ElevatorSwitch {
 public:
  void ChangeState() override { ++changes; }
  int changes = 0;
};

class FakeArrow : public Component, public DirectionalSwitch {
 public:
  void Rotate() override { ++rotations; }
  void CheckMobingPlatforms() override { ++checks; }
  int rotations = 0;
  int checks = 0;
};

class FakeEvaluator : public Component, public LevelChallengeEvaluator {
 public:
  std::array<int, 3> CheckLogrosEndLevel() override { return result; }
  std::string getResultFirstLogro() const override { return "first"; }
  std::string getResultSecondLogro() const override { return "second"; }
  std::array<int, 3> result{};
};

class FakeCompletePanel : public Component, public LevelCompletePanel {
 public:
  void SetLevelNum(std::string_view levelName) override { levelNum = levelName; }
  void SetStartsUnlocked(const std::array<bool, 3>& a, const std::array<bool, 3>& n) override {
    actual = a;
    earned = n;
  }
  void SetFirstLogroResult(const std::string& r) override { first = r; }
  void SetSecondLogroResult(const std::string& r) override { second = r; }
  std::string levelNum;
  std::array<bool, 3> actual{};
  std::array<bool, 3> earned{};
  std::string first;
  std::string second;
};

// One world (id 0) whose newest level is `lastLevel`.
class FakeCampaign : public CampaignStars {
 public:
  int GetAllStars() const override { return allStars; }
  int WorldIdOf(std::string_view) const override { return 0; }
  int LastLevel(int) const override { return lastLevel; }
  std::array<bool, 3> UnlockedStars(int, int level) const override {
    // Levels count from 1 and the vector from 0, so level 3 is read from stars[2]. at() throws
    // std::out_of_range for level 0 or 25 instead of reaching outside the 24 entries.
    return stars.at(static_cast<std::size_t>(level - 1));
  }
  void SetUnlockedStars(int, int level, const std::array<bool, 3>& s) override {
    stars.at(static_cast<std::size_t>(level - 1)) = s;
  }
  // Raises the same number that LastLevel returns, so the level that was the newest stops being so
  // after one call.
  void UnlockNextLevel(int) override { ++lastLevel; }
  void SaveCampaignProgress() override { ++saves; }
  int allStars = 7;
  int lastLevel = 1;
  int saves = 0;
  std::vector<std::array<bool, 3>> stars = std::vector<std::array<bool, 3>>(24);
};

class FakeAnalytics : public LevelAnalytics {
 public:
  void SendPlayNewLevelEvent(int worldID, int level) override {
    events.push_back("play " + std::to_string(worldID) + " " + std::to_string(level));
  }
  void SendCompleteLastLevelEvent(int worldID, int level, int numStars, int timesReset,
                                  float) override {
    // World, level, stars and resets, in that order: "complete 0 3 1 0" is world 0, level 3, one
    // star and no resets. The unnamed float is left out, so no expected line depends on it.
    events.push_back("complete " + std::to_string(worldID) + " " + std::to_string(level) + " " +
                     std::to_string(numStars) + " " + std::to_string(timesReset));
  }
  void SendQuitLevelEvent(int worldID, int level, int timesReset) override {
    events.push_back("quit " + std::to_string(worldID) + " " + std::to_string(level) + " " +
                     std::to_string(timesReset));
  }
  std::vector<std::string> events;
};

class FakeBanner : public BannerAds {
 public:
  void ShowBanner() override { ++shown; }
  void RemoveBanner() override { ++removed; }
  int shown = 0;
  int removed = 0;
};

class FakeMusic : public MusicPlayer {
 public:
  void PlayMusic(std::string_view clip, float fade) override {
    played.push_back(std::string(clip) + "@" + std::to_string(fade).substr(0, 3));
  }
  std::vector<std::string> played;
};

}  // namespace jelly::test
