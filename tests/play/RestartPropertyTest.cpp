// Random stages played by random scripts: after every restart the stage is the stage at the
// start, no two pieces ever share a cell, nothing rests inside a block, and blocks rest on the
// grid.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RandomStage.h"
#include "core/IceCubeMovementManager.h"
#include "core/LevelManager.h"
#include "core/MovingCarrier.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "objects/Button.h"
#include "objects/DirectionalCube.h"
#include "objects/MobileCube.h"
#include "objects/StalactiteCube.h"
#include "objects/StoneDoor.h"
#include "play/HeadlessRun.h"
#include "play/PlayableLevel.h"
#include "solver/StateKey.h"

namespace jelly::test {
namespace {

// The sanitizer run lowers the count; a failure names the seed to run alone.
int RunCount() {
  const char* runs = std::getenv("JELLY_RESTART_RUNS");
  return runs != nullptr ? std::atoi(runs) : 2000;
}

std::optional<std::uint32_t> OnlySeed() {
  const char* seed = std::getenv("JELLY_RESTART_SEED");
  // The optional tells an unset variable from seed 0, which is a seed like the others.
  return seed != nullptr ? std::optional<std::uint32_t>(std::strtoul(seed, nullptr, 10))
                         : std::nullopt;
}

// Notes, every frame, whether an ice cube rides a door or an elevator.
class CarriedIceWatch : public Component {
 public:
  // Runs inside the world's own frames, so it sees rides that begin and end within one command.
  // The flag is never cleared: one ride marks the whole run.
  void Update(float) override {
    for (IceCubeMovementManager* ice : world().FindObjectsOfType<IceCubeMovementManager>()) {
      Transform* parent = ice->transform().parent();
      if (parent != nullptr && parent != ice->Container() &&
          parent->gameObject().GetComponent<MovingCarrier>() != nullptr) {
        carried = true;
      }
    }
  }
  bool carried = false;
};

bool OnGrid(float v) {
  // Allows for float drift: 3.995 passes as 4, while 3.98 is 0.02 away and fails.
  return std::fabs(v - std::round(v)) < 0.01f;
}

bool OnGrid(const glm::vec3& p) {
  return OnGrid(p.x) && OnGrid(p.y) && OnGrid(p.z);
}

std::string Cell(const glm::vec3& p) {
  std::ostringstream out;
  // Rounding gives pieces with a little drift the same key: (2.004, 1, 2.996) becomes "2,1,3".
  out << std::lround(p.x) << "," << std::lround(p.y) << "," << std::lround(p.z);
  return out.str();
}

bool Present(const GameObject& object) {
  const BoxCollider* box = object.GetComponent<BoxCollider>();
  return object.activeInHierarchy() && box != nullptr && box->enabled();
}

// A piece on its way down, not yet on anything.
bool Falling(World& world) {
  for (MobileObjectManager* piece : world.FindObjectsOfType<MobileObjectManager>()) {
    // A piece below -20 has dropped out of the stage and will not land, so waiting for it would
    // only use up the frame limit in Play.
    if (piece->Falling() && piece->transform().position().y > -20.0f) {
      return true;
    }
  }
  return false;
}

// What is wrong with the stage at rest, or empty.
std::string Faults(World& world) {
  // Gathers every fault it finds instead of stopping at the first. Call it once falling pieces
  // have landed, or a piece in mid-air is reported as off the grid.
  std::ostringstream faults;
  std::map<std::string, std::string> cells;
  for (MobileObjectManager* piece : world.FindObjectsOfType<MobileObjectManager>()) {
    const GameObject& object = piece->gameObject();
    if (!Present(object) || piece->IsOnGoal()) {
      continue;
    }
    const glm::vec3 p = piece->transform().position();
    if (!OnGrid(p)) {
      faults << object.name() << " rests off the grid at " << p.x << "," << p.y << "," << p.z
             << "\n";
    }
    // emplace keeps the first piece in a cell, so on a clash `at` still names it and the message
    // can give both.
    auto [at, fresh] = cells.emplace(Cell(p), object.name());
    if (!fresh) {
      faults << object.name() << " shares the cell " << at->first << " with " << at->second << "\n";
    }
    // The probe is centred half a unit above the position and is smaller than a cell, so blocks
    // next to or under the piece do not count.
    for (Collider* other :
         world.probes().OverlapBox(p + glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0.3f))) {
      // Other movable pieces are left out here because the map of cells already reports them.
      if (&other->gameObject() != &object && !other->isTrigger() &&
          other->gameObject().GetComponent<MobileObjectManager>() == nullptr) {
        faults << object.name() << " rests inside " << other->gameObject().name() << " at "
               << Cell(p) << "\n";
      }
    }
  }
  const auto blockOnGrid = [&faults](const Component& block) {
    const glm::vec3 p = block.transform().position();
    if (!OnGrid(p)) {
      faults << block.gameObject().name() << " rests off the grid at " << p.x << "," << p.y << ","
             << p.z << "\n";
    }
  };
  for (const MobileCube* elevator : world.FindObjectsOfType<MobileCube>()) {
    blockOnGrid(*elevator);
  }
  for (const StoneDoor* door : world.FindObjectsOfType<StoneDoor>()) {
    blockOnGrid(*door);
  }
  for (const StalactiteCube* stalactite : world.FindObjectsOfType<StalactiteCube>()) {
    // It lies on what it landed on, thin plates (arrows, spikes) included, never inside a block.
    const glm::vec3 p = stalactite->transform().position();
    // Movable pieces are not left out this time: one inside the stalactite is a fault just as a
    // block is.
    for (Collider* other :
         world.probes().OverlapBox(p + glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0.3f))) {
      if (&other->gameObject() != &stalactite->gameObject() && !other->isTrigger()) {
        faults << "a stalactite rests inside " << other->gameObject().name() << " at " << Cell(p)
               << "\n";
      }
    }
  }
  return faults.str();
}

// The stage in words, for a failure message: what the stage key compares, readably.
std::string Describe(World& world) {
  std::ostringstream out;
  const auto at = [&out](const Component& c) {
    const glm::vec3 p = c.transform().position();
    out << " (" << p.x << "," << p.y << "," << p.z << ")";
  };
  for (MobileObjectManager* piece : world.FindObjectsOfType<MobileObjectManager>()) {
    out << "  " << piece->gameObject().name() << (Present(piece->gameObject()) ? "" : " gone");
    at(*piece);
    // A parent other than the piece's container is what carries it, so the line names it.
    if (const Transform* parent = piece->transform().parent(); parent != piece->Container()) {
      out << " on " << (parent != nullptr ? parent->gameObject().name() : "nothing");
    }
    out << "\n";
  }
  // One line per block of kind T, with what `state` says of it.
  const auto lines = [&world, &out, &at]<class T>(const char* kind, auto state) {
    for (T* block : world.FindObjectsOfType<T>()) {
      out << "  " << kind << " " << state(*block);
      at(*block);
      out << "\n";
    }
  };
  // The type must be spelled out through operator() because no argument of the lambda lets the
  // compiler deduce T.
  lines.operator()<MobileCube>("elevator", [](MobileCube& e) { return int(e.State()); });
  lines.operator()<StoneDoor>("door", [](StoneDoor& d) { return int(d.State()); });
  lines.operator()<Button>("button", [](Button& b) { return b.Pressed() ? "pressed" : "up"; });
  lines.operator()<DirectionalCube>("arrow",
                                    [](DirectionalCube& a) { return int(a.CubeDirection()); });
  lines.operator()<StalactiteCube>(
      "stalactite", [](StalactiteCube& s) { return s.IsFalling() ? "falling" : "still"; });
  out << "  state " << static_cast<int>(LevelManager::levelState(world)) << "\n";
  return out.str();
}

// An empty failure means the run passed. The two flags judge no run; they feed the shares that
// show whether the stages still reach the interesting cases.
struct Outcome {
  bool died = false;
  bool carried = false;
  std::string failure;
};

// Plays one stage to its end or its first fault. The seed settles both stage and script, and the
// templates are copied into each run's world so that they need registering only once.
Outcome Play(std::uint32_t seed, const Templates& templates) {
  const RandomStage stage(seed);
  Outcome outcome;
  HeadlessRun run;
  run.world().templates() = templates;
  run.world().SetDrawn(false);
  std::string error;
  if (!run.Load(stage.text(), std::nullopt, error)) {
    outcome.failure = "does not build: " + error;
    return outcome;
  }
  World& world = run.world();
  CarriedIceWatch& watch = world.CreateObject("CarriedIceWatch").AddComponent<CarriedIceWatch>();
  // Taken before the first command, as the reference for every later restart. The words are stored
  // too, since the starting stage can no longer be described once play has changed it.
  const std::string start = StateKey(world, true).Bytes();
  const std::string startWords = Describe(world);
  int resets = 0;
  std::ostringstream played;
  const HeadlessScript pause = *HeadlessScript::Parse("wait 0.1", error);
  for (const std::string& line : stage.script()) {
    played << line << "\n";
    const std::optional<HeadlessScript> command = HeadlessScript::Parse(line, error);
    if (!command) {
      outcome.failure = "bad script line " + line;
      return outcome;
    }
    run.Run(*command);
    // The run's rest does not wait for falling pieces: let them land.
    for (int frames = 0; frames < 600 && Falling(world); frames += 6) {
      // Each pause of 0.1 s counts as 6 frames, so the limit of 600 allows 100 pauses, or ten
      // seconds, before the checks go ahead anyway.
      run.Run(pause);
    }
    std::string faults = Faults(world);
    // The counter is compared with its last value, so a command that sets off a restart is noticed
    // once, after the pieces have settled.
    const int now = run.level()->CurrentInfo().timesReset;
    if (now != resets) {
      resets = now;
      outcome.died = true;
      if (StateKey(world, true).Bytes() != start) {
        faults += "the stage after the restart is not the stage at the start:\n" + startWords +
                  "after it:\n" + Describe(world);
      }
    }
    // Stops at the first bad command, so the last line of the printed script is the one that
    // showed the fault.
    if (!faults.empty()) {
      outcome.failure = faults + "the stage:\n" + Describe(world) + "script:\n" + played.str();
      break;
    }
  }
  // Commands after which the run did not come to rest count as a failure too, but only when no
  // clearer fault was found.
  const auto unsettled = run.Report()["unsettled"];
  if (outcome.failure.empty() && !unsettled.empty()) {
    outcome.failure = "still moving after lines " + unsettled.dump() + "\nscript:\n" + played.str();
  }
  outcome.carried = watch.carried;
  if (!outcome.failure.empty()) {
    outcome.failure = "seed " + std::to_string(seed) +
                      " (JELLY_RESTART_SEED=" + std::to_string(seed) + ")\n" + outcome.failure +
                      "level text:\n" + stage.text() + "\n";
  }
  return outcome;
}

TEST(RestartProperty, RandomStagesRestartAsTheyStartedAndKeepPiecesApart) {
  Templates templates;
  PlayableLevel::RegisterTemplates(templates);
  const std::optional<std::uint32_t> only = OnlySeed();
  const int runs = only ? 1 : RunCount();
  int died = 0;
  int carried = 0;
  int failures = 0;
  for (int i = 0; i < runs; ++i) {
    // Seeds run from 1 upwards, so every full run plays the same stages and a failure comes back
    // under the same number.
    const std::uint32_t seed = only ? *only : static_cast<std::uint32_t>(i + 1);
    const Outcome outcome = Play(seed, templates);
    died += outcome.died ? 1 : 0;
    carried += outcome.carried ? 1 : 0;
    // The order matters: the count goes up only for a failed run, and all failures are counted
    // though only the first three are printed in full.
    if (!outcome.failure.empty() && ++failures <= 3) {
      ADD_FAILURE() << outcome.failure;
    }
  }
  // The count must be above zero, as it divides here. With 2000 runs, 450 deaths give 22.5.
  const double diedShare = 100.0 * died / runs;
  const double carriedShare = 100.0 * carried / runs;
  std::printf("%d runs: %.1f %% had a death, %.1f %% carried an ice cube on a door or elevator\n",
              runs, diedShare, carriedShare);
  EXPECT_EQ(failures, 0);
  // A single seed gives a share of either 0 or 100, which says nothing about the mix of stages.
  if (!only) {
    // Otherwise the stages stopped reaching the faults they are made for.
    EXPECT_GE(diedShare, 20.0);
    EXPECT_GE(carriedShare, 20.0);
  }
}

}  // namespace
}  // namespace jelly::test
