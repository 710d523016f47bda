#include "leveltool/ScreenFit.h"

#include <algorithm>
#include <limits>

#include "core/UtilsVorbel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "objects/StalactiteCube.h"
#include "play/HeadlessRun.h"
#include "play/PlayableLevel.h"

namespace jelly {

namespace {

struct Box {
  glm::vec2 min{std::numeric_limits<float>::max()};
  glm::vec2 max{std::numeric_limits<float>::lowest()};
  bool Overlaps(const Box& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

// Every record's position in a level text: the cells its blocks stand in.
std::vector<glm::vec3> Cells(std::string_view text) {
  std::vector<glm::vec3> cells;
  std::size_t at = 0;
  constexpr std::string_view kKey = "TRANSLATE,";
  while ((at = text.find(kKey, at)) != std::string_view::npos) {
    at += kKey.size();
    glm::vec3 p(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
      const std::size_t end = text.find_first_of(",/$", at);
      p[axis] = std::stof(std::string(text.substr(at, end - at)));
      at = end + 1;
    }
    cells.push_back(p);
  }
  return cells;
}

std::string Name(const glm::vec3& p) {
  return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + "," +
         std::to_string(static_cast<int>(p.z));
}

// The pieces a player must see, by the template that makes them, and the height above the
// record's position of the point that has to show.
struct Piece {
  std::string_view path;
  std::string_view name;
  float height;
};
constexpr Piece kPieces[] = {
    {"Prefabs/Editor/PlayerContainer%", "the player", 0.5f},
    {"Prefabs/Editor/PlayerCoop%", "the second player", 0.5f},
    {"Prefabs/Editor/GoalCube%", "the goal", 0.3f},
    {"Prefabs/Editor/GoalCubeCoop%", "the second goal", 0.3f},
    {"Prefabs/Editor/DirectionalCube%", "an arrow", 0.1f},
    {"Prefabs/Editor/Teleport%", "a teleport", 1.0f},
    {"Prefabs/Editor/MobileCube%", "an elevator", 1.0f},
    {"Prefabs/Editor/StoneDoor%", "a door", 1.0f},
    {"Prefabs/Editor/Button%", "a button", 0.1f},
    {"Prefabs/Editor/ButtonSwitch%", "a switch", 0.1f},
    {"Prefabs/Editor/SandCube%", "a sand cube", 1.0f},
    {"Prefabs/Editor/Laser%", "a laser", 0.6f},
    {"Prefabs/Editor/LaserX2%", "a laser", 0.6f},
    {"Prefabs/Editor/MubbleLaser%", "a laser controller", 0.8f},
    {"Prefabs/Editor/Desert_Button%", "a timer button", 0.1f},
    {"Prefabs/Editor/Desert_Door%", "a desert door", 1.0f},
    {"Prefabs/Editor/Desert_Spikes%", "desert spikes", 0.1f},
};

// Where the stalactites hang in play: the level text's cell when a block is above it, else far
// up out of sight.
std::vector<glm::vec3> Hanging(const World& world) {
  std::vector<glm::vec3> cells;
  for (const StalactiteCube* stalactite : world.FindObjectsOfType<StalactiteCube>()) {
    cells.push_back(stalactite->transform().position());
  }
  return cells;
}

}  // namespace

std::vector<std::string> ScreenFit::Hidden(std::string_view levelText,
                                           const std::optional<LevelChallenges>& stage) {
  HeadlessRun run;
  std::string error;
  if (!run.Load(levelText, stage, error)) {
    return {"the level does not build: " + error};
  }
  std::vector<std::pair<glm::vec3, std::string>> pieces;
  std::size_t begin = 0;
  while (begin < levelText.size()) {
    std::size_t end = levelText.find('$', begin);
    end = end == std::string_view::npos ? levelText.size() : end;
    const std::string_view record = levelText.substr(begin, end - begin);
    for (const Piece& piece : kPieces) {
      if (record.starts_with(piece.path)) {
        const glm::vec3 cell = Cells(record).front();
        pieces.emplace_back(cell + glm::vec3(0.0f, piece.height, 0.0f),
                            std::string(piece.name) + " at " + Name(cell));
      }
    }
    begin = end + 1;
  }
  if (stage && stage->gem) {
    pieces.emplace_back(glm::vec3(*stage->gem) + glm::vec3(0.0f, 0.5f, 0.0f),
                        "the gem at " + Name(glm::vec3(*stage->gem)));
  }
  // A stalactite is seen where it hangs in play, by its tip.
  for (const glm::vec3& hanging : Hanging(run.world())) {
    pieces.emplace_back(hanging + glm::vec3(0.0f, 0.1f, 0.0f), "a stalactite at " + Name(hanging));
  }
  const Camera& camera = PlayableLevel::MainCamera(*run.level());
  const glm::vec3 view = camera.transform().forward();
  // Anything solid of the stage nearer than a cell before the point hides it.
  constexpr float kClear = 0.75f;
  constexpr float kBack = 50.0f;
  std::vector<std::string> hidden;
  for (const auto& [point, name] : pieces) {
    for (const RayHit& hit :
         run.world().probes().RaycastAll(point - view * kBack, view, kBack - kClear)) {
      if (hit.object->CompareTag(tags::GroundMesh) || hit.object->CompareTag(tags::RampMesh)) {
        hidden.push_back("hidden: " + name);
        break;
      }
    }
  }
  return hidden;
}

std::vector<std::string> ScreenFit::Misfits(std::string_view levelText,
                                            const std::optional<LevelChallenges>& stage) {
  HeadlessRun run;
  std::string error;
  if (!run.Load(levelText, stage, error)) {
    return {"the level does not build: " + error};
  }
  Camera& camera = PlayableLevel::MainCamera(*run.level());
  std::vector<glm::vec3> cells = Cells(levelText);
  if (stage && stage->gem) {
    cells.emplace_back(*stage->gem);
  }
  for (const glm::vec3& hanging : Hanging(run.world())) {
    cells.push_back(hanging);
  }
  std::vector<std::string> misfits;
  for (const auto& [screen, name] : {std::pair{kLandscape, "landscape"}, {kPortrait, "portrait"}}) {
    camera.SetTargetSize(screen);
    const glm::vec2 size(screen);
    const Box safe{size * kSafeMargin, size * (1.0f - kSafeMargin)};
    const glm::vec2 hud = size * kHudCorner;
    const Box left{{0.0f, size.y - hud.y}, {hud.x, size.y}};
    const Box right{{size.x - hud.x, size.y - hud.y}, size};
    const Box turn{{size.x - hud.x, 0.0f}, {size.x, hud.y}};
    for (const glm::vec3& cell : cells) {
      Box block;
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p = cell + glm::vec3(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 1.0f : 0.0f,
                                             corner & 4 ? 0.5f : -0.5f);
        const glm::vec2 s(camera.WorldToScreenPoint(p));
        block.min = glm::min(block.min, s);
        block.max = glm::max(block.max, s);
      }
      const std::string where = std::string(name) + ": block at " + Name(cell);
      if (block.min.x < safe.min.x || block.min.y < safe.min.y || block.max.x > safe.max.x ||
          block.max.y > safe.max.y) {
        misfits.push_back(where + " outside the safe margins");
      } else if (block.Overlaps(left) || block.Overlaps(right) || block.Overlaps(turn)) {
        misfits.push_back(where + " under the " +
                          (block.Overlaps(left)    ? "top-left display"
                           : block.Overlaps(right) ? "top-right display"
                                                   : "turn button"));
      }
    }
  }
  camera.SetTargetSize(std::nullopt);
  return misfits;
}

}  // namespace jelly
