#include "solver/StateKey.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/LevelCamera.h"
#include "core/LevelManager.h"
#include "core/MobileObjectManager.h"
#include "core/PlayerMovementManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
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
#include "objects/SwitchButton.h"

namespace jelly {

namespace {

using Record = std::vector<std::int32_t>;

// Tenths of a cell: resting pieces sit on the grid, float noise stays far below this.
std::int32_t Tenths(float v) {
  return static_cast<std::int32_t>(std::lround(v * 10.0f));
}

// A timer's countdown by half seconds: stages that differ by less are one stage. Every slide
// takes its own length of time, so counted to the frame the countdown would make a new stage of
// nearly every play, though no player times a swipe to the frame; a countdown of ten seconds
// then keeps some twenty stages of each place.
std::int32_t ClockSteps(double seconds) {
  return static_cast<std::int32_t>(std::floor(seconds * 2.0));
}

// The spike cycle by the steps of the solver's wait, for the same reason: its phase then takes
// a few values a cycle, and each wait moves it on by one.
std::int32_t CycleSteps(double seconds) {
  return static_cast<std::int32_t>(std::floor(seconds / StateKey::kCycleStep));
}

// Whole degrees over 5, so a turn that lands a hair off its angle still meets its twin.
std::int32_t Degrees(float v) {
  return static_cast<std::int32_t>(std::lround(v / 5.0f)) % 72;
}

void AddPosition(Record& record, const glm::vec3& p) {
  record.insert(record.end(), {Tenths(p.x), Tenths(p.y), Tenths(p.z)});
}

void AddRotation(Record& record, const glm::vec3& euler) {
  record.insert(record.end(), {Degrees(euler.x), Degrees(euler.y), Degrees(euler.z)});
}

bool Live(const GameObject& object) {
  return object.activeInHierarchy() && !object.destroyed();
}

// Records of one kind, sorted so the order the stage holds them in does not matter.
class KeyWriter {
 public:
  template <class T, class Fn>
  void Kind(World& world, Fn&& describe) {
    std::vector<Record> records;
    for (T* item : world.FindObjectsOfType<T>()) {
      Record record{Live(item->gameObject()) ? 1 : 0};
      describe(*item, record);
      records.push_back(std::move(record));
    }
    std::sort(records.begin(), records.end());
    Add({static_cast<std::int32_t>(records.size())});
    for (const Record& record : records) {
      Add(record);
    }
  }

  void Add(const Record& values) {
    Put(static_cast<std::int32_t>(values.size()));
    for (std::int32_t v : values) {
      Put(v);
    }
  }

  std::string Take() { return std::move(bytes_); }

 private:
  void Put(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) {
      bytes_.push_back(static_cast<char>((u >> shift) & 0xffu));
    }
  }

  std::string bytes_;
};

}  // namespace

std::string StateKey::Of(World& world, const LevelManager& level, bool withView) {
  KeyWriter key;
  const PlayerMovementManager* selected = level.Player();
  key.Add({static_cast<std::int32_t>(LevelManager::levelState(world)),
           selected != nullptr ? selected->PlayerID() : -1});
  key.Kind<MobileObjectManager>(world, [](MobileObjectManager& piece, Record& r) {
    const auto* player = dynamic_cast<const PlayerMovementManager*>(&piece);
    r.push_back(player != nullptr ? player->PlayerID() : -1);
    r.push_back(piece.IsOnGoal() ? 1 : 0);
    // A piece in its goal floats there: only its cell counts.
    const glm::vec3 p = piece.transform().position();
    if (piece.IsOnGoal()) {
      r.insert(r.end(), {static_cast<std::int32_t>(std::lround(p.x)),
                         static_cast<std::int32_t>(std::lround(p.z))});
    } else {
      AddPosition(r, p);
    }
  });
  key.Kind<MobileCube>(world, [](MobileCube& elevator, Record& r) {
    r.push_back(static_cast<std::int32_t>(elevator.State()));
    AddPosition(r, elevator.transform().position());
  });
  key.Kind<StoneDoor>(world, [](StoneDoor& door, Record& r) {
    r.push_back(static_cast<std::int32_t>(door.State()));
    AddPosition(r, door.transform().position());
  });
  key.Kind<DesertDoor>(world, [](DesertDoor& door, Record& r) {
    r.insert(r.end(), {door.Active() ? 1 : 0, door.CurrentGems(), door.ActiveGems()});
    AddPosition(r, door.transform().position());
  });
  key.Kind<Button>(world, [](Button& button, Record& r) {
    r.push_back(button.Pressed() ? 1 : 0);
    AddPosition(r, button.transform().position());
  });
  key.Kind<SwitchButton>(world, [](SwitchButton& button, Record& r) {
    r.push_back(static_cast<std::int32_t>(button.State()));
    AddPosition(r, button.transform().position());
  });
  key.Kind<DirectionalCube>(world, [](DirectionalCube& arrow, Record& r) {
    r.push_back(static_cast<std::int32_t>(arrow.CubeDirection()));
    AddPosition(r, arrow.transform().position());
  });
  key.Kind<Laser>(world, [](Laser& laser, Record& r) {
    AddPosition(r, laser.transform().position());
    AddRotation(r, laser.transform().eulerAngles());
  });
  key.Kind<SandCube>(world, [](SandCube& sand, Record& r) {
    r.push_back(sand.Falling() ? 1 : 0);
    AddPosition(r, sand.transform().position());
  });
  key.Kind<StalactiteCube>(world, [](StalactiteCube& stalactite, Record& r) {
    r.push_back(stalactite.IsFalling() ? 1 : 0);
    AddPosition(r, stalactite.transform().position());
  });
  // Trodden snow changes no move, but the snow challenges judge it.
  key.Kind<SnowRef>(world, [](SnowRef& snow, Record& r) {
    r.push_back(snow.Resetable() ? 1 : 0);
    AddPosition(r, snow.transform().position());
  });
  key.Kind<Gem>(world, [](Gem& gem, Record& r) {
    r.push_back(gem.Earned() ? 1 : 0);
    AddPosition(r, gem.transform().position());
  });
  if (withView) {
    key.Kind<LevelCamera>(world, [](LevelCamera& view, Record& r) {
      AddRotation(r, view.transform().eulerAngles());
    });
  }
  // The clocks: a running timer's time left and the spike cycle's phase.
  key.Kind<DesertButtonTimer>(world, [](DesertButtonTimer& timer, Record& r) {
    r.push_back(timer.Pressed() ? ClockSteps(timer.CurrentTime()) : -1);
    AddPosition(r, timer.transform().position());
  });
  key.Kind<SpikesContainer>(world, [](SpikesContainer& cycle, Record& r) {
    r.insert(r.end(), {static_cast<std::int32_t>(cycle.State()), CycleSteps(cycle.CurrentTime())});
  });
  return key.Take();
}

bool StateKey::TimeMatters(World& world) {
  const auto timers = world.FindObjectsOfType<DesertButtonTimer>();
  return !world.FindObjectsOfType<SpikesContainer>().empty() ||
         std::any_of(timers.begin(), timers.end(),
                     [](const DesertButtonTimer* timer) { return timer->Pressed(); });
}

}  // namespace jelly
