#include "solver/SolverRun.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "core/LevelManager.h"
#include "core/MobileObjectManager.h"
#include "core/PlayerMovementManager.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "objects/DirectionalCube.h"
#include "objects/MobileCube.h"
#include "objects/MubbleLaser.h"
#include "objects/SnowMeshCreator.h"
#include "objects/SpikesContainer.h"
#include "objects/TeleportFX.h"
#include "solver/StateKey.h"

namespace jelly {

namespace {

bool Live(const GameObject& object) {
  return object.activeInHierarchy() && !object.destroyed();
}

// A tap at a world point, then `settle` seconds for the turn it starts: the rest the headless
// run waits for covers pieces and carriers, not turning arrows and lasers.
std::string TapAt(const glm::vec3& p, std::string_view settle = {}) {
  std::ostringstream line;
  line << std::fixed << std::setprecision(2) << "tap " << p.x << " " << p.y << " " << p.z;
  if (!settle.empty()) {
    line << "\nwait " << settle;
  }
  return line.str();
}

// Taps on every live object of type T.
template <class T>
void AddTaps(World& world, std::vector<std::string>& actions, std::string_view settle = {}) {
  for (const T* block : world.FindObjectsOfType<T>()) {
    if (Live(block->gameObject())) {
      actions.push_back(TapAt(block->transform().position(), settle));
    }
  }
}

}  // namespace

bool SolverRun::Load(std::string_view levelText, std::string& error, const Templates* templates,
                     const LevelChallenges* stage) {
  if (templates != nullptr) {
    run_.world().templates().Share(*templates);
  }
  // No one sees a search: the jelly's wobble, particles and snow looks stay still (the replay
  // proof plays them in full). The game logic kicks the jelly joints but never reads them.
  run_.world().SetDrawn(false);
  return run_.Load(levelText, stage ? std::optional<LevelChallenges>(*stage) : std::nullopt, error);
}

void SolverRun::Apply(std::string_view action) {
  std::string error;
  const std::optional<HeadlessScript> script = HeadlessScript::Parse(action, error);
  if (script) {
    Apply(*script);
  } else {
    run_.world().log().Error("solver: bad action \"" + std::string(action) + "\": " + error);
  }
}

void SolverRun::Apply(const HeadlessScript& action) {
  run_.Run(action);
}

bool SolverRun::TurnsMatter() {
  return run_.world().FindObjectOfType<TeleportFX>() != nullptr;
}

std::string SolverRun::Key() {
  const StateKey stage(run_.world(), TurnsMatter());
  std::string key = stage.Bytes();
  // Where time changes the stage, so does the wait the next swipe has left before it starts,
  // counted by the steps the clocks are counted in: to the frame, nearly every slide's length
  // would make stages of its own that no player could tell apart.
  if (stage.TimeMatters()) {
    const std::optional<double> last = run_.lastSwipe();
    const double left =
        last ? std::max(0.0, *last + HeadlessRun::kSwipeGap - run_.world().time()) : 0.0;
    key += std::to_string(std::lround(left / StateKey::kCycleStep));
  }
  return key;
}

std::vector<std::string> SolverRun::Actions() {
  std::vector<std::string> actions{"swipe F", "swipe R", "swipe B", "swipe L"};
  if (TurnsMatter()) {
    actions.insert(actions.end(), {"rotate left", "rotate right"});
  }
  World& world = run_.world();
  AddTaps<MobileCube>(world, actions);
  AddTaps<DirectionalCube>(world, actions, "0.6");
  AddTaps<MubbleLaser>(world, actions, "1.5");
  const auto pieces = world.FindObjectsOfType<MobileObjectManager>();
  int players = 0;
  for (MobileObjectManager* piece : pieces) {
    players += dynamic_cast<PlayerMovementManager*>(piece) != nullptr ? 1 : 0;
  }
  for (MobileObjectManager* piece : pieces) {
    if (!Live(piece->gameObject())) {
      continue;
    }
    const GameObject* below = piece->GetBellowPlatform();
    const bool onElevator = below != nullptr && below->CompareTag(tags::MobileCube);
    // In co-op a tap selects another player still on its way.
    const bool selects = players > 1 && piece != run_.level()->Player() && !piece->IsOnGoal() &&
                         dynamic_cast<PlayerMovementManager*>(piece) != nullptr;
    if (onElevator || selects) {
      actions.push_back(TapAt(piece->transform().position()));
    }
  }
  if (world.FindObjectOfType<SpikesContainer>() != nullptr) {
    actions.emplace_back(kWaitAction);
  }
  return actions;
}

bool SolverRun::Won() {
  return run_.level()->PlayerEndCalls() > 0 ||
         LevelManager::levelState(run_.world()) == LevelManager::State::END;
}

int SolverRun::Moves() const {
  return Info().movementsCount;
}

const SnowMeshCreator* SolverRun::Snow() {
  return run_.world().FindObjectOfType<SnowMeshCreator>();
}

LevelInfo SolverRun::Info() const {
  return run_.level()->CurrentInfo();
}

}  // namespace jelly
