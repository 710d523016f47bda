/*
 * Tells which parts of a level a player could not see properly, as lines of text ready to print.
 * Both checks build the level in a HeadlessRun of their own and use its main camera. Hidden casts
 * rays along the view to find pieces covered by ground or ramps, while Misfits looks for blocks of
 * the start view that fall outside the usable screen. An empty list means nothing was found, and a
 * level that does not build gives a single line with the reason.
 */
#include "leveltool/ScreenFit.h"

#include "core/LevelCamera.h"
#include "core/LevelManager.h"
#include "core/UtilsVorbel.h"
#include "core/ViewFit.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "play/HeadlessRun.h"
#include "play/PlayableLevel.h"

namespace jelly {

namespace {

// The casts drop any fraction, so a height of 2.9 is named 2.
std::string Name(const glm::vec3& p) {
  return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + "," +
         std::to_string(static_cast<int>(p.z));
}

// The pieces a player must see, by the template that makes them, and the height above the
// record's position of the point that has to show.
struct Piece {
  // Ends in '%', the end of the template's name in a record. Without it "Button" would also match
  // the records of "ButtonSwitch".
  std::string_view path;
  std::string_view name;
  float height;
};
// No path here is the start of another, so a record matches at most one entry and is listed once.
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

// The default stands for the turn button alone as long as callers leave out kNone, as Misfits
// does.
const char* Why(ViewFit::Misfit misfit) {
  switch (misfit) {
    case ViewFit::Misfit::kOutsideMargins:
      return "outside the safe margins";
    case ViewFit::Misfit::kTopLeft:
      return "under the top-left display";
    case ViewFit::Misfit::kTopRight:
      return "under the top-right display";
    default:
      return "under the turn button";
  }
}

}  // namespace

// Collects one point and one name for each piece that matters, then looks along the camera's view
// for solid stage in front of each point.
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
        // Only the first cell counts, even for a record that covers several.
        const glm::vec3 cell = PlayableLevel::RecordCells(record).front();
        // A goal at 2,1,3 is tested at the point 2,1.3,3 but named by its cell.
        pieces.emplace_back(cell + glm::vec3(0.0f, piece.height, 0.0f),
                            std::string(piece.name) + " at " + Name(cell));
      }
    }
    begin = end + 1;
  }
  // The gem comes from the stage data and not from a level record, so the loop above cannot find
  // it.
  if (stage && stage->gem) {
    pieces.emplace_back(glm::vec3(*stage->gem) + glm::vec3(0.0f, 0.5f, 0.0f),
                        "the gem at " + Name(glm::vec3(*stage->gem)));
  }
  // A stalactite is seen where it hangs in play, by its tip.
  for (const glm::vec3& hanging : PlayableLevel::HangingStalactites(run.world())) {
    pieces.emplace_back(hanging + glm::vec3(0.0f, 0.1f, 0.0f), "a stalactite at " + Name(hanging));
  }
  const Camera& camera = PlayableLevel::MainCamera(*run.level());
  // One direction serves every point because the view is orthographic: all lines of sight are
  // parallel.
  const glm::vec3 view = camera.transform().forward();
  // Anything solid of the stage nearer than a cell before the point hides it.
  constexpr float kClear = 0.75f;
  // Each ray starts 50 units before the point and runs 49.25, ending 0.75 short of it, so what
  // lies right at the piece does not count as hiding it.
  constexpr float kBack = 50.0f;
  std::vector<std::string> hidden;
  for (const auto& [point, name] : pieces) {
    for (const RayHit& hit :
         run.world().probes().RaycastAll(point - view * kBack, view, kBack - kClear)) {
      // All hits are gone through, not just the first, because an object with another tag may lie
      // in front of the ground or ramp that hides the piece.
      if (hit.object->CompareTag(tags::GroundMesh) || hit.object->CompareTag(tags::RampMesh)) {
        hidden.push_back("hidden: " + name);
        // One blocker is enough. Going on would list the same piece again for each further one.
        break;
      }
    }
  }
  return hidden;
}

// Tests each start-view block on both screen shapes, so a block can be listed twice, once under
// "landscape" and once under "portrait".
std::vector<std::string> ScreenFit::Misfits(std::string_view levelText,
                                            const std::optional<LevelChallenges>& stage) {
  HeadlessRun run;
  std::string error;
  if (!run.Load(levelText, stage, error)) {
    return {"the level does not build: " + error};
  }
  const LevelCamera& rig = *run.level()->GetLevelCamera();
  Camera& camera = PlayableLevel::MainCamera(*run.level());
  // The cells are gathered once, before the loop changes the camera, so both screens are judged on
  // the same blocks.
  const std::vector<glm::vec3> cells =
      PlayableLevel::StartViewCells(run.world(), levelText, stage ? &*stage : nullptr);
  std::vector<std::string> misfits;
  for (const auto& [screen, name] : {std::pair{kLandscape, "landscape"}, {kPortrait, "portrait"}}) {
    camera.SetTargetSize(screen);
    // At the largest size the level allows: the game frames the start view no larger.
    camera.SetOrthographicSize(rig.LargestStartSize());
    for (const glm::vec3& cell : cells) {
      const std::string where = std::string(name) + ": block at " + Name(cell);
      if (const ViewFit::Misfit misfit = ViewFit::Check(camera, cell);
          misfit != ViewFit::Misfit::kNone) {
        misfits.push_back(where + " " + Why(misfit));
      }
    }
  }
  // Clears the screen size forced on the camera by the loop.
  camera.SetTargetSize(std::nullopt);
  return misfits;
}

}  // namespace jelly
