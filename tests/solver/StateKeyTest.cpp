// The stage key forgets nothing: every class a registered template builds says what it adds to
// the key, and each class that writes state shows it changing when the game changes it.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "challenges/LevelChallenges.h"
#include "core/IceCubeMovementManager.h"
#include "core/LevelCamera.h"
#include "core/LevelManager.h"
#include "core/PlayerMovementManager.h"
#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/World.h"
#include "levelfiles/PrefabInfo.h"
#include "objects/Button.h"
#include "objects/DesertButtonTimer.h"
#include "objects/DesertDoor.h"
#include "objects/DirectionalCube.h"
#include "objects/Gem.h"
#include "objects/Laser.h"
#include "objects/MobileCube.h"
#include "objects/SandCube.h"
#include "objects/SnowRef.h"
#include "objects/SpikesContainer.h"
#include "objects/StalactiteCube.h"
#include "objects/StoneDoor.h"
#include "play/HeadlessRun.h"
#include "play/HeadlessScript.h"
#include "play/PlayableLevel.h"
#include "solver/StateKey.h"

namespace jelly {
namespace {

std::string NameOf(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 ? std::string(name.get()) : std::string(type.name());
}

// One level text record: a template placed at a cell.
std::string Record(std::string_view path, glm::ivec3 cell) {
  std::ostringstream record;
  record << path << "%TRANSLATE," << cell.x << "," << cell.y << "," << cell.z << "/ROTATION,0,0,0";
  return record.str();
}

// A change the game makes to one class's state: a script played on a sample stage.
struct Change {
  const std::type_info& part;
  const char* sample;
  const char* script;
  std::optional<glm::ivec3> gem = std::nullopt;
  bool withView = false;
};

const Change kChanges[] = {
    {typeid(LevelManager), "straight", "swipe R"},  // the level ends
    {typeid(PlayerMovementManager), "corner", "swipe R"},
    {typeid(IceCubeMovementManager), "ice", "swipe F\nswipe L"},
    {typeid(MobileCube), "elevator", "swipe R\ntap 1 0 0"},
    {typeid(Button), "stone-door", "swipe F"},
    {typeid(StoneDoor), "stone-door", "swipe F"},
    {typeid(DesertButtonTimer), "timer-door", "swipe F"},
    {typeid(DesertDoor), "timer-door", "swipe F\nswipe R"},
    {typeid(DirectionalCube), "arrow", "tap 2 1 0\nwait 0.6"},
    {typeid(Laser), "laser", "tap 2 2 4\nwait 1.5"},
    {typeid(SandCube), "sand", "swipe R"},
    {typeid(StalactiteCube), "stalactite", "swipe R"},
    {typeid(SnowRef), "snow", "swipe R"},
    {typeid(Gem), "straight", "swipe R", glm::ivec3(2, 1, 0)},
    {typeid(SpikesContainer), "spikes-wait", "wait 0.6"},
    {typeid(LevelCamera), "teleport-turn", "rotate right", std::nullopt, true},
};

class StateKeyTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    registry_ = new Templates();
    PlayableLevel::RegisterTemplates(*registry_);
  }
  static void TearDownTestSuite() {
    delete registry_;
    registry_ = nullptr;
  }

  // One stage holding every registered template in play form, each on a ground block of its
  // own, with stage data as the solver's challenge searches load it; the templates that are no
  // level record (effects, the gem) are built into it as play builds them.
  static void BuildEveryTemplate(HeadlessRun& run) {
    run.world().templates().Share(*registry_);
    std::vector<std::string> loose;
    std::ostringstream text;
    text << Record("Prefabs/Editor/PlayerContainer", {0, 1, 0});
    int x = 0;
    for (const std::string& path : registry_->Paths()) {
      World scratch;
      scratch.templates().Share(*registry_);
      const GameObject* probe = scratch.Instantiate(path);
      ASSERT_NE(probe, nullptr) << path;
      if (probe->GetComponent<PrefabInfo>() == nullptr) {
        loose.push_back(path);
        continue;
      }
      x += 2;
      text << "$" << Record("Prefabs/Editor/Ground_Forest", {x, 0, 2}) << "/PARENT,GroundContainer"
           << "$" << Record(path, {x, 1, 2});
    }
    std::string error;
    ASSERT_TRUE(run.Load(text.str(), LevelChallenges{}, error)) << error;
    for (const std::string& path : loose) {
      ASSERT_NE(run.world().Instantiate(path), nullptr) << path;
    }
  }

  static HeadlessRun& Play(HeadlessRun& run, const Change& change) {
    run.world().templates().Share(*registry_);
    std::string error;
    const std::optional<std::string> text = PlayableLevel::ReadFile(
        std::string(JELLY_DATA_DIR) + "/levels/solver/" + change.sample + ".lvl", error);
    EXPECT_TRUE(text.has_value()) << error;
    std::optional<LevelChallenges> stage;
    if (change.gem) {
      stage.emplace().gem = change.gem;
    }
    EXPECT_TRUE(run.Load(text.value_or(""), stage, error)) << error;
    return run;
  }

  static Templates* registry_;
};

Templates* StateKeyTest::registry_ = nullptr;

// Every class on the stage says what it adds to the key, and each that writes state has a
// change below that shows it: a new class cannot slip into the search unkeyed.
TEST_F(StateKeyTest, EveryClassATemplateBuildsSaysWhatItAddsToTheKey) {
  HeadlessRun run;
  BuildEveryTemplate(run);
  std::map<std::type_index, Component::KeyPart> said;
  for (const GameObject* object : run.world().AllObjects()) {
    for (const auto& owned : object->components()) {
      const Component& part = *owned;
      KeyWriter key(true);
      said.emplace(typeid(part), part.WriteKey(key));
    }
  }
  // The stage holds the play form of what the templates build.
  for (const Change& change : kChanges) {
    EXPECT_TRUE(said.contains(change.part)) << "the stage holds no " << NameOf(change.part);
  }
  for (const auto& entry : said) {
    const std::type_index type = entry.first;
    const Component::KeyPart answer = entry.second;
    EXPECT_TRUE(answer != Component::KeyPart::kUnsaid)
        << NameOf(type) << " does not say what it adds to the stage key";
    if (answer == Component::KeyPart::kWritten) {
      const bool shown = std::any_of(std::begin(kChanges), std::end(kChanges),
                                     [&](const Change& change) { return change.part == type; });
      EXPECT_TRUE(shown) << NameOf(type)
                         << " writes state, but no change in this test shows the game changing it";
    }
  }
}

// Each change the game makes to a class's state changes what that class writes, so that the
// stages before and after never meet in a search.
TEST_F(StateKeyTest, WhatTheGameChangesChangesTheKey) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(NameOf(change.part) + " on " + change.sample);
    HeadlessRun run;
    Play(run, change);
    const StateKey before(run.world(), change.withView);
    ASSERT_FALSE(before.Bytes(change.part).empty()) << "the stage has none that writes its state";
    std::string error;
    const std::optional<HeadlessScript> script = HeadlessScript::Parse(change.script, error);
    ASSERT_TRUE(script.has_value()) << error;
    run.Run(*script);
    const StateKey after(run.world(), change.withView);
    EXPECT_NE(before.Bytes(change.part), after.Bytes(change.part));
    EXPECT_NE(before.Bytes(), after.Bytes());
  }
}

}  // namespace
}  // namespace jelly
