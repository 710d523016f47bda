#include "RandomStage.h"

#include <algorithm>
#include <sstream>

namespace jelly::test {

namespace {

std::string Vec(const glm::vec3& v) {
  std::ostringstream out;
  out << v.x << "," << v.y << "," << v.z;
  return out.str();
}

constexpr const char* kGround = "Prefabs/Editor/Ground_Forest";
constexpr const char* kGroundParent = "/ROTATION,0,0,0/PARENT,GroundContainer";
constexpr const char* kFlat = "/ROTATION,0,0,0";

}  // namespace

RandomStage::RandomStage(std::uint32_t seed) : random_(seed) {
  for (int holes = Pick(0, 3); holes > 0; --holes) {
    floor_[Pick(0, kWidth - 1)][Pick(0, kDepth - 1)] = Floor::Hole;
  }
  if (Chance(0.4)) {
    LowerExitTeleport();
  }
  if (Chance(0.75)) {
    DoorAndButton();
  }
  for (int n = Pick(0, 2); n > 0; --n) {
    Elevator();
  }
  if (Chance(0.45)) {
    FacingArrows();
  }
  if (Chance(0.3)) {
    ArrowAtBlockedIce();
  }
  for (int n = Pick(0, 2); n > 0; --n) {
    Stalactite();
  }
  Spikes();
  Player();
  if (const glm::ivec2 goal = FreeGround(); goal.x >= 0) {
    Place("Prefabs/Editor/GoalCube", goal);
  }
  Build();
  Script();
}

glm::ivec2 RandomStage::FreeGround() {
  for (int tries = 0; tries < 40; ++tries) {
    const glm::ivec2 c{Pick(0, kWidth - 1), Pick(0, kDepth - 1)};
    if (floor_[c.x][c.y] == Floor::Ground && above_[c.x][c.y] == Above::Free) {
      return c;
    }
  }
  return {-1, -1};
}

bool RandomStage::NearCarrier(const glm::ivec2& cell) const {
  for (int x = std::max(cell.x - 2, 0); x <= std::min(cell.x + 2, kWidth - 1); ++x) {
    for (int z = std::max(cell.y - 2, 0); z <= std::min(cell.y + 2, kDepth - 1); ++z) {
      if (floor_[x][z] == Floor::Door || floor_[x][z] == Floor::Elevator) {
        return true;
      }
    }
  }
  return false;
}

void RandomStage::Record(const std::string& prefab, const glm::vec3& at, const std::string& rest) {
  records_.push_back(prefab + "%TRANSLATE," + Vec(at) + rest);
}

void RandomStage::Place(const char* prefab, const glm::ivec2& cell) {
  above_[cell.x][cell.y] = Above::Taken;
  Record(prefab, {cell.x, 1, cell.y}, kFlat);
}

void RandomStage::DoorAndButton() {
  const glm::ivec2 door = FreeGround();
  if (door.x < 0) {
    return;
  }
  floor_[door.x][door.y] = Floor::Door;
  Record("Prefabs/Editor/StoneDoor", {door.x, 0, door.y},
         "/ROTATION,0,0,0/PARENT,StoneButtonsContainer/ID,1");
  if (Chance(0.7)) {
    Place("Prefabs/Editor/IceCube", door);
  }
  const glm::ivec2 button = FreeGround();
  if (button.x < 0) {
    return;
  }
  static constexpr const char* kKinds[] = {"Prefabs/Editor/Button", "Prefabs/Editor/ButtonSwitch",
                                           "Prefabs/Editor/ButtonPulse"};
  Record(kKinds[Pick(0, 2)], {button.x, 1, button.y}, "/PARENT,StoneButtonsContainer/ID,1");
  // A piece on the plate from the start presses it on the first frame, and after each restart.
  if (Chance(0.5)) {
    Place("Prefabs/Editor/IceCube", button);
  } else if (Chance(0.3) && !playerPlaced_) {
    playerPlaced_ = true;
    // Nothing hangs over the player's start: the stage would not be at rest when it begins.
    column_[button.x][button.y] = true;
    above_[button.x][button.y] = Above::Taken;
    Record("Prefabs/Editor/PlayerContainer", {button.x, 1, button.y}, "/");
  }
}

void RandomStage::Elevator() {
  const glm::ivec2 c = FreeGround();
  if (c.x < 0) {
    return;
  }
  floor_[c.x][c.y] = Floor::Elevator;
  glm::vec3 end{c.x, Pick(1, 3), c.y};
  // Sideways across a gap, now and then.
  if (c.x + 2 < kWidth && Chance(0.3) && above_[c.x + 1][c.y] == Above::Free &&
      above_[c.x + 2][c.y] == Above::Free && floor_[c.x + 1][c.y] == Floor::Ground &&
      floor_[c.x + 2][c.y] == Floor::Ground) {
    floor_[c.x + 1][c.y] = Floor::Hole;
    floor_[c.x + 2][c.y] = Floor::Hole;
    end = {c.x + 2, 0, c.y};
  } else if (Chance(0.4)) {
    // A ceiling within its reach, over the head of a rider.
    Record(kGround, {c.x, Pick(2, static_cast<int>(end.y) + 1), c.y}, kGroundParent);
  }
  Record("Prefabs/Editor/MobileCube", {c.x, 0, c.y},
         "/ROTATION,0,0,0/PARENT,MobileCubesContainer/ORIGIN," + Vec({c.x, 0, c.y}) + "/END," +
             Vec(end) + "/ID,0");
  taps_.push_back({c.x, 0.9f, c.y});
  if (Chance(0.7)) {
    Place("Prefabs/Editor/IceCube", c);
  }
}

void RandomStage::FacingArrows() {
  const bool alongX = Chance(0.5);
  const glm::ivec2 a = FreeGround();
  const glm::ivec2 b = alongX ? a + glm::ivec2(2, 0) : a + glm::ivec2(0, 2);
  if (a.x < 0 || b.x >= kWidth || b.y >= kDepth || floor_[b.x][b.y] != Floor::Ground ||
      above_[b.x][b.y] != Above::Free || NearCarrier(a) || NearCarrier(b)) {
    return;
  }
  // Yaw 270 points to +x, 90 to -x, 180 to +z, 0 to -z.
  above_[a.x][a.y] = Above::Taken;
  above_[b.x][b.y] = Above::Taken;
  column_[a.x][a.y] = true;
  column_[b.x][b.y] = true;
  Record("Prefabs/Editor/DirectionalCube", {a.x, 1, a.y},
         alongX ? "/ROTATION,0,270,0" : "/ROTATION,0,180,0");
  Record("Prefabs/Editor/DirectionalCube", {b.x, 1, b.y},
         alongX ? "/ROTATION,0,90,0" : "/ROTATION,0,0,0");
  taps_.push_back({a.x, 1.5f, a.y});
}

void RandomStage::ArrowAtBlockedIce() {
  // An arrow pointing +z at an ice cube with a wall behind it.
  const glm::ivec2 a = FreeGround();
  if (a.x < 0 || a.y + 2 >= kDepth || NearCarrier(a)) {
    return;
  }
  for (int dz = 1; dz <= 2; ++dz) {
    if (floor_[a.x][a.y + dz] != Floor::Ground || above_[a.x][a.y + dz] != Above::Free) {
      return;
    }
  }
  above_[a.x][a.y] = Above::Taken;
  column_[a.x][a.y] = true;
  Record("Prefabs/Editor/DirectionalCube", {a.x, 1, a.y}, "/ROTATION,0,180,0");
  Place("Prefabs/Editor/IceCube", {a.x, a.y + 1});
  above_[a.x][a.y + 2] = Above::Taken;
  Record(kGround, {a.x, 1, a.y + 2}, kGroundParent);
}

void RandomStage::Stalactite() {
  const glm::ivec2 c{Pick(0, kWidth - 1), Pick(0, kDepth - 1)};
  // Not over a door: a door rises into whatever lies on it.
  if (column_[c.x][c.y] || floor_[c.x][c.y] == Floor::Door) {
    return;
  }
  column_[c.x][c.y] = true;
  // Over a gap now and then: nothing below to land on.
  if (Chance(0.35) && floor_[c.x][c.y] == Floor::Ground && above_[c.x][c.y] == Above::Free) {
    floor_[c.x][c.y] = Floor::Hole;
  }
  Record("Prefabs/Editor/StalactiteCube", {c.x, 4, c.y}, kFlat);
  if (Chance(0.5)) {
    Record(kGround, {c.x, 6, c.y}, kGroundParent);
  }
}

void RandomStage::LowerExitTeleport() {
  // A raised strip in front of the stage ends in a teleport that the view lines up with a lower
  // one, and an ice cube may stand right after its exit. The lower side joins the floor.
  for (int x : {0, 1}) {
    Record(kGround, {x, 1, -3}, kGroundParent);
  }
  Record("Prefabs/Editor/Teleport", {2, 1, -3}, kFlat);
  Record("Prefabs/Editor/Teleport", {4, 0, -2}, kFlat);
  for (int x = 5; x < kWidth; ++x) {
    Record(kGround, {x, 0, -2}, kGroundParent);
  }
  for (int x = 4; x < kWidth; ++x) {
    Record(kGround, {x, 0, -1}, kGroundParent);
  }
  if (Chance(0.6)) {
    Record("Prefabs/Editor/IceCube", {5, 1, -2}, kFlat);
  }
  if (Chance(0.6)) {
    playerPlaced_ = true;
    Record("Prefabs/Editor/PlayerContainer", {Pick(0, 1), 2, -3}, "/");
  }
}

void RandomStage::Spikes() {
  for (int n = Pick(2, 4); n > 0; --n) {
    if (const glm::ivec2 c = FreeGround(); c.x >= 0 && !column_[c.x][c.y]) {
      column_[c.x][c.y] = true;
      Place("Prefabs/Editor/SpikesEditor", c);
    }
  }
}

void RandomStage::Player() {
  if (playerPlaced_) {
    return;
  }
  for (int tries = 0; tries < 40; ++tries) {
    const glm::ivec2 c = FreeGround();
    if (c.x >= 0 && !column_[c.x][c.y]) {
      playerPlaced_ = true;
      above_[c.x][c.y] = Above::Taken;
      Record("Prefabs/Editor/PlayerContainer", {c.x, 1, c.y}, "/");
      return;
    }
  }
  // Every cell is taken: the player stands on a corner of its own.
  Record(kGround, {-2, 0, -2}, kGroundParent);
  Record("Prefabs/Editor/PlayerContainer", {-2, 1, -2}, "/");
}

void RandomStage::Build() {
  for (int x = 0; x < kWidth; ++x) {
    for (int z = 0; z < kDepth; ++z) {
      if (floor_[x][z] == Floor::Ground) {
        Record(kGround, {x, 0, z}, kGroundParent);
      }
    }
  }
  // The records of a stage come in any order: restarts must not depend on it.
  std::shuffle(records_.begin(), records_.end(), random_);
  for (const std::string& record : records_) {
    text_ += (text_.empty() ? "" : "$") + record;
  }
}

void RandomStage::Script() {
  static constexpr const char* kSwipes[] = {"swipe F", "swipe R", "swipe B", "swipe L"};
  for (int n = Pick(6, 10); n > 0; --n) {
    const int roll = Pick(0, 19);
    if (roll < 13 || taps_.empty()) {
      script_.emplace_back(kSwipes[Pick(0, 3)]);
    } else if (roll < 17) {
      const glm::vec3 at =
          taps_[static_cast<std::size_t>(Pick(0, static_cast<int>(taps_.size()) - 1))];
      std::ostringstream tap;
      tap << "tap " << at.x << " " << at.y << " " << at.z;
      script_.push_back(tap.str());
    } else if (roll < 19) {
      script_.emplace_back(Chance(0.5) ? "rotate left" : "rotate right");
    } else {
      script_.emplace_back("wait 0.4");
    }
  }
}

}  // namespace jelly::test
